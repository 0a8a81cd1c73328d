// Moments with the avatar in them: a flat picture re-coloured through its skin mask, and a moment of
// sprite-mesh pieces whose skin pieces take the avatar's skin colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "actors/MomentSkinColor.h"
#include "actors/SetUpSkinForMomentCharacter.h"
#include "engine/core/Object.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpritePictures.h"
#include "engine/media/SpriteRenderer.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using namespace TemplateStory;
using platform::Color;
using platform::Picture;
using Rgba = std::array<int, 4>;

// Pixels lie row by row with four bytes each, so in a picture two pixels wide (1, 0) starts at
// byte 4. There is no bounds check: x and y must lie inside the picture.
Rgba Bytes(const Picture& picture, int x, int y) {
    const auto& bytes = picture.Bytes();
    const std::size_t at = (static_cast<std::size_t>(y) * picture.Width() + x) * 4;
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

// Blending works in floats and ends in bytes, so each channel may be off by one from rounding. The
// check goes on after a mismatch, so one run reports all the channels that differ.
void ExpectNear(const Rgba& actual, const Rgba& expected, const std::string& label) {
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 1) << label << " channel " << c;
    }
}

// `source` and `expected` are bytes from 0 to 255, while `skin` is a float colour from 0 to 1, the
// form Recolour takes.
struct PixelCase {
    std::string label;
    Rgba source;
    Color skin;
    Rgba expected;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.label; }
};

class RecolourTest : public ::testing::TestWithParam<PixelCase> {};

// Each channel runs from the tinted value (source times skin) at alpha 0 to the source value at
// alpha 255. For HalfAlphaLandsHalfway, red is tinted to 200 * 0.5 = 100, and 100 + (200 - 100) *
// 128 / 255 gives about 150; blue goes from 5 towards 50 and lands on 28.
TEST_P(RecolourTest, BlendsTheTintedPixelIntoItselfByItsAlphaAndMakesItOpaque) {
    const PixelCase& c = GetParam();
    Picture one(1, 1);
    one.SetPixel(
        0, 0, Color{c.source[0] / 255.0f, c.source[1] / 255.0f, c.source[2] / 255.0f, c.source[3] / 255.0f});
    ExpectNear(Bytes(MomentSkinColor::Recolour(one, c.skin), 0, 0), c.expected, c.label);
}

// The label is also the suffix of the test's name, so it must be unique and hold letters and
// digits only. TransparentTakesTheSkin is the pure product: 200 * 0.5, 100 * 0.2 and 50 * 0.1 give
// 100, 20 and 5. A white skin multiplies by one, which leaves the alpha as the sole change.
INSTANTIATE_TEST_SUITE_P(
    Pixels, RecolourTest,
    ::testing::Values(
        PixelCase{"OpaqueKeepsItsColour", {200, 100, 50, 255}, {0.5f, 0.2f, 0.1f, 1}, {200, 100, 50, 255}},
        PixelCase{"TransparentTakesTheSkin", {200, 100, 50, 0}, {0.5f, 0.2f, 0.1f, 1}, {100, 20, 5, 255}},
        PixelCase{"HalfAlphaLandsHalfway", {200, 100, 50, 128}, {0.5f, 0.2f, 0.1f, 1}, {150, 60, 28, 255}},
        PixelCase{"WhiteSkinOnlyLosesTransparency", {200, 100, 50, 0}, {1, 1, 1, 1}, {200, 100, 50, 255}}),
    [](const auto& info) { return info.param.label; });

// A sheet whose sprite "Moment1" is its right half: a half-transparent white pixel and an opaque red one.
class MomentSkinPictureTest : public ::testing::Test {
protected:
    // The left half of the sheet is blue, a colour the sprite doesn't have, so pixels read from
    // the wrong place in the sheet would show up in the checks.
    MomentSkinPictureTest() {
        game.Write("TemplateStory/Texture/Moments.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="1">)"
                   R"(<rect x="0" y="0" width="2" height="1" fill="#0000ff"/>)"
                   R"(<rect x="2" y="0" width="1" height="1" fill="#ffffff" fill-opacity="0.5"/>)"
                   R"(<rect x="3" y="0" width="1" height="1" fill="#ff0000"/></svg>)");
        game.Write("TemplateStory/Texture/Moments.sheet.xml",
                   R"(<sheet image="Moments.svg"><sprite name="Moment1" x="2" y="0" w="2" h="1"/></sheet>)");
        // The component looks the skin up in this book when the scene loads, so the book and its
        // colour "0" have to be there before a test calls Load.
        GlobalVariables::storyBook = std::make_unique<StoryBook>();
        GlobalVariables::storyBook->AddSkinColor(MyColor("0", 128, 64, 255));
        game.WriteLayout("Gallery", R"(<Layout><Object name="Picture">
  <Component type="Image" sprite="TemplateStory/Texture/Moments/Moment1"/>
  <Component type="TemplateStory.MomentSkinColor"/></Object></Layout>)");
    }
    // Both helpers look things up afresh on each call, so they follow the image when it changes to
    // another sprite. Made dereferences the result of Find, so the sprite shown must have pixels
    // at that moment.
    engine::Image& Shown() { return *game.engine.Find("Picture")->GetComponent<engine::Image>(); }
    const Picture& Made() { return *engine::SpritePictures::Of(game.engine).Find(Shown().Sprite()); }

    testsupport::GameScene game;
};

TEST_F(MomentSkinPictureTest, ReColoursTheSpriteCutFromItsSheetIntoANewSpriteOfTheSameName) {
    game.Load("Gallery");
    // Kept as a copy, because the name shown changes further down and the old one is still needed
    // for comparison.
    const std::string made = Shown().Sprite();
    ASSERT_TRUE(engine::SpritePictures::IsMadeSpriteName(made)) << made;
    EXPECT_TRUE(made.ends_with("/Moment1")) << made;
    ASSERT_EQ(Made().Width(), 2);  // the sprite, not the whole sheet
    ASSERT_EQ(Made().Height(), 1);
    // White times the skin gives 128, 64, 255. At half alpha, red lands midway between 128 and
    // 255, about 191, and green midway between 64 and 255, about 159; blue is 255 at both ends.
    ExpectNear(Bytes(Made(), 0, 0), {191, 159, 255, 255}, "half alpha");
    ExpectNear(Bytes(Made(), 1, 0), {255, 0, 0, 255}, "opaque");

    engine::Object& picture = *game.engine.Find("Picture");
    // Switching the object off and on makes the component run again. It must produce a sprite with
    // a new name and release the one before, or pictures would pile up with each showing. The
    // colours hold, since at full alpha the blend returns its source.
    picture.SetActive(false);
    picture.SetActive(true);
    EXPECT_NE(Shown().Sprite(), made);
    EXPECT_FALSE(engine::SpritePictures::Of(game.engine).Find(made)) << "the previous picture is let go";
    ExpectNear(Bytes(Made(), 0, 0), {191, 159, 255, 255}, "an opaque picture stays as it is");
}

// Two separate failures are provoked in turn: first a skin number that the book lacks, then a
// sprite that has no pixels. In both cases the image must keep the sprite name it had.
TEST_F(MomentSkinPictureTest, WithoutASkinColourOrPixelsThePictureStaysAndTheFaultIsNamed) {
    GlobalVariables::SetAvatarSkinColor("7");
    game.Load("Gallery");
    EXPECT_EQ(Shown().Sprite(), "TemplateStory/Texture/Moments/Moment1");
    // The skin is valid again from here, so the second failure can come only from the sprite: the
    // sheet defines no "Gone".
    GlobalVariables::SetAvatarSkinColor("0");
    Shown().SetSprite("TemplateStory/Texture/Moments/Gone");
    Shown().Owner().SetActive(false);
    Shown().Owner().SetActive(true);
    EXPECT_EQ(Shown().Sprite(), "TemplateStory/Texture/Moments/Gone");
    const auto errors = game.log.Texts(platform::LogChannel::Error);
    // An assertion rather than an expectation, because the lines below index into the list and
    // would read past its end if it were shorter.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0],
              "MomentSkinColor: the avatar setting \"AvatarSkinColor\" holds \"7\", which the catalogue "
              "lacks; \"Picture\" keeps its picture");
    EXPECT_EQ(errors[2],
              "MomentSkinColor: no pixels of the sprite \"TemplateStory/Texture/Moments/Gone\" of "
              "\"Picture\"; the picture stays as it is");
}

// A piece is re-coloured when it is below the root, tagged "skin" and drawn by a sprite-mesh
// renderer. Each object in the layout but Arm, which has no renderer, tests one side of that rule;
// Hand sits under the untagged Arm to show that the search goes deeper than direct children.
TEST(MomentPiecesTest, SkinPiecesBelowTakeTheSkinColourWithTheirOwnAlphaOnce) {
    testsupport::GameScene game;
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    GlobalVariables::storyBook->AddSkinColor(MyColor("0", 255, 0, 0));
    GlobalVariables::storyBook->AddSkinColor(MyColor("1", 0, 255, 0));
    game.WriteLayout("Moment", R"(<Layout><Object name="Moment" tag="skin">
  <Component type="SpriteMeshRenderer" color="0,0,1,1"/><Component type="TemplateStory.SetUpSkinForMomentCharacter"/>
  <Object name="Arm"><Object name="Hand" tag="skin"><Component type="SpriteMeshRenderer" color="1,1,1,0.3"/></Object></Object>
  <Object name="Face" tag="skin"><Component type="SpriteMeshRenderer" color="0,0,1,1"/></Object>
  <Object name="Dress"><Component type="SpriteMeshRenderer" color="0,0,1,1"/></Object>
  <Object name="Shadow" tag="skin"><Component type="SpriteRenderer" color="0,0,1,1"/></Object>
</Object></Layout>)");
    game.Load("Moment");
    // Reads the mesh colour if there is one and the sprite renderer's otherwise, so Shadow can be
    // checked in the same way. The path must exist and the object must have one of the two.
    auto tint = [&](const std::string& path) {
        engine::Object* piece = game.engine.Find(path);
        if (const auto* mesh = piece->GetComponent<engine::SpriteMeshRenderer>()) {
            return mesh->Color();
        }
        return piece->GetComponent<engine::SpriteRenderer>()->Color();
    };
    // Red, green and blue come from the skin, while the 0.3 is the piece's own alpha.
    EXPECT_EQ(tint("Moment/Arm/Hand"), (Color{1, 0, 0, 0.3f}));
    EXPECT_EQ(tint("Moment/Face"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(tint("Moment"), (Color{0, 0, 1, 1})) << "the root is never re-coloured";
    EXPECT_EQ(tint("Moment/Dress"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(tint("Moment/Shadow"), (Color{0, 0, 1, 1})) << "no sprite-mesh renderer";
    // Skin "1" is green, so a second pass would turn Face from red to green. The two steps give
    // work put off to a later frame the chance to run before the check.
    GlobalVariables::SetAvatarSkinColor("1");
    game.engine.Find("Moment")->SetActive(false);
    game.engine.Find("Moment")->SetActive(true);
    game.Step(2);
    EXPECT_EQ(tint("Moment/Face"), (Color{1, 0, 0, 1})) << "once, at start";
}

TEST(MomentPiecesTest, WithoutASkinColourThePiecesKeepTheirsAndTheFaultIsNamed) {
    testsupport::GameScene game;
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    GlobalVariables::SetAvatarSkinColor("7");
    game.WriteLayout(
        "Moment",
        R"(<Layout><Object name="Moment"><Component type="TemplateStory.SetUpSkinForMomentCharacter"/>
  <Object name="Face" tag="skin"><Component type="SpriteMeshRenderer" color="0,0,1,1"/></Object></Object></Layout>)");
    game.Load("Moment");
    EXPECT_EQ(game.engine.Find("Moment/Face")->GetComponent<engine::SpriteMeshRenderer>()->Color(),
              (Color{0, 0, 1, 1}));
    // The whole list is compared, so exactly one message is allowed: the failure is told once for
    // the moment, not per piece.
    EXPECT_EQ(
        game.log.Texts(platform::LogChannel::Error),
        std::vector<std::string>{"SetUpSkinForMomentCharacter: the avatar setting \"AvatarSkinColor\" holds "
                                 "\"7\", which the catalogue lacks; \"Moment\" keeps its colours"});
}

}  // namespace
