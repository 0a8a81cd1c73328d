// Pictures in memory: sprite pixels from a sheet, cutting, PNG without alpha; sprites made from them.
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/media/SpritePictures.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/Paths.h"

namespace {

using platform::Color;
using platform::Picture;

// The channels are red, green, blue and alpha from 0 to 1. The colour channels are all 0 or 1,
// which PNG stores without rounding, so the tests can compare for equality.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kHalfWhite{1, 1, 1, 0.4f};

// 4 x 2: the left half red, the right half green above and blue (half transparent white in the
// corner) below.
Picture Sample() {
    // Fills everything with red and then overwrites the right half. Row 0 is the top one.
    Picture picture(4, 2, kRed);
    picture.SetPixel(2, 0, kGreen);
    picture.SetPixel(3, 0, kGreen);
    picture.SetPixel(2, 1, kBlue);
    picture.SetPixel(3, 1, kHalfWhite);
    return picture;
}

TEST(PictureTest, PngKeepsTheColoursAndDropsAlpha) {
    testsupport::TempDir folder;
    const Picture sample = Sample();
    std::optional<std::vector<std::uint8_t>> png = sample.EncodePng();
    ASSERT_TRUE(png);
    ASSERT_GT(png->size(), 8u);
    // A PNG begins with an eight-byte signature whose second byte is the letter P.
    EXPECT_EQ((*png)[1], 'P');
    ASSERT_TRUE(sample.SavePng(folder.Path() / "sample.png"));
    std::optional<Picture> read = Picture::Load(folder.Path() / "sample.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width(), 4);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(read->PixelAt(0, 1), kRed);
    EXPECT_EQ(read->PixelAt(2, 1), kBlue);
    // The corner went in with alpha 0.4. It comes back opaque and still pure white, so the colour
    // was not darkened by its alpha.
    EXPECT_EQ(read->PixelAt(3, 1), (Color{1, 1, 1, 1})) << "saved without alpha";
}

TEST(PictureTest, SpritePixelsComeFromTheirRectangleOfTheSheet) {
    testsupport::TempDir content;
    std::filesystem::create_directories(content.Path() / "TemplateStory/Texture");
    ASSERT_TRUE(Sample().SavePng(content.Path() / "TemplateStory/Texture/Skin.png"));
    // The stream is a temporary that closes at the end of this statement, so the sheet is complete
    // on disk before it is read.
    std::ofstream(content.Path() / "TemplateStory/Texture/Skin.sheet.xml")
        << R"(<sheet image="Skin.png"><sprite name="Right" x="2" y="0" w="2" h="2"/></sheet>)";
    platform::Resources resources(content.Path());
    std::optional<Picture> right = Picture::FromSprite(resources, "TemplateStory/Texture/Skin", "Right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->Width(), 2);
    // The sprite starts at x = 2, so its pixel (0, 0) is pixel (2, 0) of the sheet.
    EXPECT_EQ(right->PixelAt(0, 0), kGreen);
    EXPECT_EQ(right->PixelAt(0, 1), kBlue);

    platform::LogCapture log;
    // An unknown sprite gives an empty result and a log line that names the sheet and the sprite.
    EXPECT_FALSE(Picture::FromSprite(resources, "TemplateStory/Texture/Skin", "Left"));
    EXPECT_TRUE(log.Contains("The sprite sheet TemplateStory/Texture/Skin has no sprite \"Left\""));
    EXPECT_FALSE(Picture::Load(content.Path() / "none.png"));
    EXPECT_TRUE(log.Contains("Cannot read the picture"));
}

TEST(PictureTest, SvgSheetImagesDecodeToo) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2">)"
                            R"(<rect width="2" height="2" fill="#ff0000"/></svg>)";
    // Decode reads the bytes of svg in place, so the string must outlive the call. The second
    // argument is the name that appears in the error message.
    std::optional<Picture> picture = Picture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()), "Sheet.svg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 4);
    EXPECT_EQ(picture->PixelAt(0, 1), kRed);
    // The rectangle covers columns 0 and 1, so column 3 stays fully transparent.
    EXPECT_EQ(picture->PixelAt(3, 0).a, 0) << "nothing drawn there";
    platform::LogCapture log;
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_FALSE(Picture::Decode(junk, "junk.png"));
    EXPECT_TRUE(log.Contains("Cannot read the picture junk.png"));
}

TEST(PictureTest, CopyIsClippedToThePicture) {
    // Columns 1 to 5 are cut to 1 to 3, and rows -1 to 0 are cut to row 0, which leaves 3 x 1.
    // Pixel (0, 0) of the part is therefore (1, 0) of the sample, which is red.
    const Picture part = Sample().Copy(1, -1, 5, 2);
    EXPECT_EQ(part.Width(), 3);
    EXPECT_EQ(part.Height(), 1);
    EXPECT_EQ(part.PixelAt(0, 0), kRed);
    EXPECT_EQ(part.PixelAt(1, 0), kGreen);
    // Reading outside the picture gives transparent black and does not fail.
    EXPECT_EQ(part.PixelAt(3, 0), (Color{0, 0, 0, 0})) << "outside";
    EXPECT_TRUE(Sample().Copy(9, 9, 2, 2).Empty());
    EXPECT_EQ(Sample().Copy(1, 0, 0, 2).Height(), 0) << "no width, no pixels";
    // An empty picture has nothing to encode, so the result is empty too.
    EXPECT_FALSE(Picture().EncodePng());
}

TEST(PictureTest, MadeSpritesAndTheScreenCaptureBelongToOneEngine) {
    engine::Engine first, second;
    auto& made = engine::SpritePictures::Of(first);
    // Add chooses the name and returns it, and the picture can then be found under that name until
    // Remove. The second engine does not know it.
    const std::string name = made.Add(Sample());
    EXPECT_TRUE(engine::SpritePictures::IsMadeSpriteName(name));
    ASSERT_TRUE(made.Find(name));
    EXPECT_EQ(made.Find(name)->PixelAt(2, 0), kGreen);
    EXPECT_FALSE(engine::SpritePictures::Of(second).Find(name));
    made.Remove(name);
    EXPECT_FALSE(made.Find(name));

    platform::LogCapture log;
    // With no capture function set, the result is empty and the reason is logged.
    EXPECT_FALSE(made.CaptureScreen());
    EXPECT_TRUE(log.Contains("No screen to capture"));
    // The function supplies the picture, so the test needs no real screen.
    made.SetScreenCapture([] { return Picture(8, 6, kBlue); });
    ASSERT_TRUE(made.CaptureScreen());
    EXPECT_EQ(made.CaptureScreen()->Width(), 8);
}

}  // namespace
