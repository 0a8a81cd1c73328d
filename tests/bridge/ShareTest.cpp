// Sharing a picture: the copy as it is or turned, the PNG in the data folder, the host call.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "bridge/ShareManager.h"
#include "engine/core/Object.h"
#include "engine/media/SpritePictures.h"
#include "engine/ui/Image.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::ShareManager;

// Half transparent on purpose: a result with alpha 1 and the same red shows that the alpha was
// dropped and not blended into the colour.
constexpr platform::Color kCorner{1, 0, 0, 0.5f};

// Shares a picture from a control and reads back both traces it leaves, the file and the host
// call.
class ShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rate address on Aplikacija is the link that goes out with the picture. Pic and
        // Design differ only in name, and that name decides whether the picture is turned.
        game.WriteLayout("MainMenu", R"(<Layout>
  <Object name="Aplikacija">
    <Component type="TemplateStory.Aplikacija" rateUrlGooglePlay="https://store.example/game"/>
    <Component type="TemplateStory.ShareManager"/>
  </Object>
  <Object name="Pic"><Component type="Image"/></Object>
  <Object name="Design"><Component type="Image"/></Object>
</Layout>)");
        game.Load("MainMenu");
        share = game.engine.FindObjectOfType<ShareManager>();
    }
    // A w x h picture, top-left pixel kCorner, shown by `control`.
    engine::Image* Showing(const char* control, int w, int h) {
        // Blue everywhere but in the corner, so one pixel is enough to follow a turn.
        platform::Picture picture(w, h, {0, 0, 1, 1});
        picture.SetPixel(0, 0, kCorner);
        auto* image = game.engine.Find(control)->GetComponent<engine::Image>();
        image->SetSprite(engine::SpritePictures::Of(game.engine).Add(picture));
        return image;
    }
    std::optional<platform::Picture> Shared(engine::Image* control) {
        share->SetShareDesign(control);
        // The sharing runs over several frames; six are enough for it to finish before the file is
        // read.
        game.Step(6);
        // Read back from disk, so the checks see what was really written. The result is empty if
        // there is no readable picture.
        return platform::Picture::Load(ShareManager::SharePath());
    }
    std::string FileBytes() const {
        std::ifstream in(ShareManager::SharePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testsupport::GameScene game;
    ShareManager* share = nullptr;
};

TEST_F(ShareTest, PicKeepsItsShapeAnyOtherIsTurnedAndTheFileIsOpaqueRgb) {
    std::optional<platform::Picture> pic = Shared(Showing("Pic", 300, 500));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->Width(), 300);
    EXPECT_EQ(pic->Height(), 500);
    EXPECT_EQ(pic->PixelAt(0, 0), (platform::Color{1, 0, 0, 1}));
    // Byte 25 holds the colour type; 2 is RGB without an alpha channel.
    EXPECT_EQ(FileBytes()[25], 2) << "PNG colour type";

    std::optional<platform::Picture> design = Shared(Showing("Design", 300, 500));
    ASSERT_TRUE(design);
    // A quarter turn anticlockwise: 300 x 500 becomes 500 x 300, and the top-left pixel (0, 0)
    // lands at (0, 299), since 299 is the last row of the new height.
    EXPECT_EQ(design->Width(), 500);
    EXPECT_EQ(design->Height(), 300);
    EXPECT_EQ(design->PixelAt(0, 299), (platform::Color{1, 0, 0, 1}));  // bottom-left
    EXPECT_EQ(design->PixelAt(0, 0), (platform::Color{0, 0, 1, 1}));
    std::string link = "ShareToAll(" + ShareManager::SharePath() + ", https://store.example/game)";
    EXPECT_EQ(game.HostCalls(), (std::vector<std::string>{link, link}));  // the same file, overwritten
}

TEST_F(ShareTest, TheSequenceSharesOnlyAfterItsFrames) {
    share->SetShareDesign(Showing("Pic", 4, 4));
    // After two frames nothing may have gone out, and after five exactly one call, so the share is
    // neither early nor repeated.
    game.Step(2);
    EXPECT_TRUE(game.HostCalls().empty());
    game.Step(3);
    EXPECT_EQ(game.HostCalls().size(), 1u);
}

TEST_F(ShareTest, NoControlNoSpriteOrNoApplicationNeverCrash) {
    share->SetShareDesign(nullptr);
    EXPECT_TRUE(game.log.Contains("SetShareDesign get null for Image UI"));
    share->SetShareDesign(game.engine.Find("Design")->GetComponent<engine::Image>());  // no sprite
    // As many frames as a real share gets, so a late host call would show up here.
    game.Step(6);
    EXPECT_TRUE(game.HostCalls().empty());
    // Removes the application object that supplies the store link, together with the scene's own
    // ShareManager, so share must not be used after this line.
    game.engine.DestroyImmediate(*game.engine.Find("Aplikacija"));
    ShareManager other;  // ShareTo needs no scene of its own
    other.ShareTo();
    EXPECT_TRUE(game.log.Contains("no store link"));
    // The call is still made, with an empty link after the comma.
    EXPECT_EQ(game.HostCalls(),
              (std::vector<std::string>{"ShareToAll(" + ShareManager::SharePath() + ", )"}));
}

}  // namespace
