// The bundled moments through `templatestory run`: the gallery and a story scene show them in the
// avatar's skin colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/Picture.h"
#include "support/Paths.h"

namespace {

class MomentScenarioTest : public ::testing::Test {
protected:
    // Each setting is "KEY VALUE" or "KEY VALUE --int".
    void Store(const std::vector<std::string>& settings) {
        std::string output;
        for (const std::string& setting : settings) {
            ASSERT_EQ(testsupport::RunTool("prefs set " + setting, data.Path(), output), 0) << output;
        }
    }
    // Runs the scenario; an error logged on the way fails it too.
    void Run(const std::string& scenario) {
        std::string output;
        EXPECT_EQ(testsupport::RunTool("run --content " + (testsupport::SourceDir() / "content").string() +
                                           " --log-level error --scene MainMenu --script " +
                                           testsupport::Fixture("scenarios/" + scenario).string(),
                                       data.Path(), output),
                  0)
            << output;
        EXPECT_EQ(output.find("error"), std::string::npos) << output;
    }

    using Bytes = std::array<long, 3>;
    // A pixel of a picture the run wrote into its data folder; zeros when there is none.
    Bytes Rgb(const std::string& file, int x, int y) const {
        std::optional<platform::Picture> picture = platform::Picture::Load(data.Path() / file);
        if (!picture || x >= picture->Width() || y >= picture->Height()) {
            ADD_FAILURE() << "no pixel " << x << "," << y << " in " << file;
            return {};
        }
        const platform::Color c = picture->PixelAt(x, y);
        return {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)};
    }

    testsupport::TempDir data;
};

TEST_F(MomentScenarioTest, TheGalleryShowsTheMomentsInTheAvatarsSkinColour) {
    Store({"AvatarSkinColor 4", "isAppStarted 1 --int"});
    Run("moments.run");
}

TEST_F(MomentScenarioTest,
       TheGalleryFollowsTheBranchesAndSavesAndSharesWhatItShowsAndAStorySceneShowsItsMoment) {
    Store({"AvatarSkinColor 4", "isAppStarted 1 --int", "NextScene_scene_6 7b", "NextScene_scene_16 17",
           "currentChapter 3 --int", "currentScene 3 --int", "currentStoryItem 0 --int",
           "currentLine 0 --int", "currentAnswer -1 --int"});
    Run("story-moment.run");
    // The saved and the shared moment are the re-coloured one: a skin pixel (the files keep colours
    // only; the shared copy is turned a quarter, so (300, 100) lands on (100, 599)).
    EXPECT_EQ(Rgb("MomentAvatar_1.png", 300, 100), (Bytes{0x70, 0x44, 0x2b}));
    EXPECT_EQ(Rgb("ShareScreenShoot.png", 100, 599), (Bytes{0x70, 0x44, 0x2b}));
}

}  // namespace
