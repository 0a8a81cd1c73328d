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

    testsupport::TempDir data;
};

TEST_F(MomentScenarioTest, TheGalleryShowsTheMomentsInTheAvatarsSkinColour) {
    Store({"AvatarSkinColor 4", "isAppStarted 1 --int"});
    Run("moments.run");
}

TEST_F(MomentScenarioTest, TheGalleryFollowsTheBranchesTakenAndAStorySceneShowsItsMomentInTheSkinColour) {
    Store({"AvatarSkinColor 4", "isAppStarted 1 --int", "NextScene_scene_6 7b", "NextScene_scene_16 17",
           "currentChapter 3 --int", "currentScene 3 --int", "currentStoryItem 0 --int",
           "currentLine 0 --int", "currentAnswer -1 --int"});
    Run("story-moment.run");
    // The saved moment is the re-coloured one (a skin pixel; the file keeps colours only).
    std::optional<platform::Picture> saved = platform::Picture::Load(data.Path() / "MomentAvatar_1.png");
    ASSERT_TRUE(saved);
    const platform::Color skin = saved->PixelAt(300, 100);
    EXPECT_EQ((std::array<long, 3>{std::lround(skin.r * 255), std::lround(skin.g * 255),
                                   std::lround(skin.b * 255)}),
              (std::array<long, 3>{0x70, 0x44, 0x2b}));
}

}  // namespace
