#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/Paths.h"

namespace {

// The runner's `shot` draws the frame with the window's renderer into a PNG at 1080 x 1920.
TEST(ShotTest, RunnerSavesTheFrameAsTheWindowDrawsIt) {
    testsupport::TempDir folder;
    const std::filesystem::path script = folder.Path() / "probe.run";
    std::ofstream(script) << "shot " << (folder.Path() / "probe.png").string() << "\ntap Canvas/Next\n";
    std::string output;
    const std::string command = testsupport::Binary().string() + " run --content " +
                                testsupport::Fixture("fixtures/render/content").string() + " --script " +
                                script.string() + " --shots " + (folder.Path() / "shots").string();
    ASSERT_EQ(testsupport::RunCommand(command, output), 0) << output;
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "shots" / "0001-tap.png")) << output;

    SDL_Surface* loaded = IMG_Load((folder.Path() / "probe.png").string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xffffff;
    };
    EXPECT_EQ(pixel(5, 5), 0x102030u);       // the camera's background
    EXPECT_EQ(pixel(150, 420), 0xf4e6c8u);   // the card
    EXPECT_EQ(pixel(300, 1300), 0xe67e22u);  // the tinted button
    // The title's rectangle (190..890 x 450..570) holds its dark ink, and only there.
    int dark = 0;
    for (int y = 450; y < 570; ++y) {
        for (int x = 190; x < 890; ++x) {
            dark += pixel(x, y) == 0x2c3e50u;
        }
    }
    EXPECT_GT(dark, 300);
    SDL_FreeSurface(shot);
}

// The bundled story's first line, reached from the main menu, drawn offscreen: the town's sky above,
// the narrator's box with its white text.
TEST(ShotTest, BundledStoryLineShowsItsSceneAndText) {
    testsupport::TempDir folder;
    const std::filesystem::path script = folder.Path() / "line.run";
    const std::filesystem::path file = folder.Path() / "line.png";
    std::ofstream(script) << "tap Canvas/MainMenu/ButtonContinue\nwait 5\nshot " << file.string() << "\n";
    std::string output;
    const std::string command = testsupport::Binary().string() + " run --content " +
                                (testsupport::SourceDir() / "content").string() + " --data " +
                                (folder.Path() / "data").string() +
                                " --log-level off --scene MainMenu --script " + script.string();
    ASSERT_EQ(testsupport::RunCommand(command, output), 0) << output;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << output;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xffffff;
    };
    const Uint32 sky = pixel(120, 300);
    EXPECT_GT(sky & 0xff, 150u);  // blue
    EXPECT_LT(sky >> 16, 200u);
    // The narrator's box (700 x 300 around 540, 1320) holds white text.
    int white = 0;
    for (int y = 1180; y < 1460; ++y) {
        for (int x = 200; x < 880; ++x) {
            white += pixel(x, y) == 0xffffffu;
        }
    }
    EXPECT_GT(white, 200) << output;
    SDL_FreeSurface(shot);
}

}  // namespace
