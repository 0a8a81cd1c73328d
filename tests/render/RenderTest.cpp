/*
 * Checks the pixels of drawn text, images, sliders, sprites, meshes and particles, along with
 * their stacking, tint and fading. Each test calls Build, which also draws, and then probes single
 * pixels or counts them in rectangles. A change made to a component afterwards needs another Draw
 * before it can be probed. Expected positions follow from the layout: with default anchors and
 * pivot, an object directly on the canvas is centred at 540 + x, 960 - y.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpritePictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Text.h"
#include "render/RenderFixture.h"

namespace rendertest {

namespace {

using RenderTest = RenderFixture;

// The leftmost and rightmost columns of the rectangle that hold ink.
std::pair<int, int> InkColumns(const RenderFixture& f, int x, int y, int width, int height,
                               int (RenderFixture::*ink)(int, int, int, int) const) {
    // Both stay -1 when no column holds ink, so a caller has to check before using the pair.
    int first = -1, last = -1;
    for (int i = x; i < x + width; ++i) {
        if ((f.*ink)(i, y, 1, height) > 0) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    return {first, last};
}

}  // namespace

TEST_F(RenderTest, LabelInksItsRectangleInItsColourAndWrapsInsideIt) {
    Build(R"(<Object name="Label" width="600" height="400">
               <Component type="Text" text="The tower clock has stopped at a quarter to twelve" fontSize="60"
                          color="#ffcc00" alignment="MiddleCenter"/>
             </Object>)");
    // The rectangle is 240..840 x 760..1160.
    EXPECT_GT(Near(0xffcc00, 240, 760, 600, 400), 2000);
    // These four rectangles surround the label and together cover the rest of the frame, so
    // overflow on any side fails.
    EXPECT_EQ(Ink(0, 0, 1080, 760), 0);
    EXPECT_EQ(Ink(0, 1160, 1080, 760), 0);
    EXPECT_EQ(Ink(0, 760, 240, 400), 0);
    EXPECT_EQ(Ink(840, 760, 240, 400), 0);
    // Several lines, centred vertically.
    EXPECT_GT(Ink(240, 760, 600, 130), 0);
    // A single centred line at size 60 would stay around 960 and reach neither the top 130 rows
    // nor the bottom 130.
    EXPECT_GT(Ink(240, 1030, 600, 130), 0);
}

TEST_F(RenderTest, RichTextColoursAndBoldensItsRuns) {
    // The tags are written with entities because the layout is XML; the parser turns them back
    // into angle brackets for the label.
    Build(R"(<Object name="Label" width="1000" height="200">
               <Component type="Text" text="plain &lt;color=#00ff00&gt;green&lt;/color&gt; &lt;b&gt;bold&lt;/b&gt;"
                          fontSize="80" color="#ffffff"/>
             </Object>)");
    // Green and white differ by 510 in Near's measure, far over its limit of 48, so neither count
    // includes the other's pixels.
    EXPECT_GT(Near(0x00ff00, 40, 860, 1000, 200), 500);
    EXPECT_GT(Near(0xffffff, 40, 860, 1000, 200), 500);
}

TEST_F(RenderTest, RightToLeftLabelInkStartsAtItsRightEdge) {
    const std::string shaped = platform::text::Shape("مرحبا يا صديقي", false, false);
    Build(R"(<Object name="Label" width="900" height="200">
               <Component type="Text" fontSize="64" color="#ffffff" alignment="UpperRight"/>
             </Object>)");
    engine.Find("Canvas/Label")->GetComponent<engine::Text>()->SetText(shaped);
    Draw();
    // The rectangle is 90..990 x 860..1060.
    auto [first, last] = InkColumns(*this, 90, 860, 900, 200, &RenderFixture::Ink);
    ASSERT_GE(first, 0);
    // Ink must end within 24 pixels of the right edge at 990 and leave at least 300 free on the
    // left.
    EXPECT_GT(last, 990 - 24);
    EXPECT_GT(first, 90 + 300);
}

TEST_F(RenderTest, StretchedPanelCoversItsParentAndPinnedCornersStayPut) {
    Build(R"(<Object name="Parent" x="-100" y="200" width="600" height="400" pivotX="0" pivotY="1">
               <Object name="Fill" anchorMin="0,0" anchorMax="1,1"><Component type="Image" color="#ff0000"/></Object>
               <Object name="Corner" anchorMin="1,0" anchorMax="1,0" pivotX="1" pivotY="0" width="50" height="50">
                 <Component type="Image" color="#00ff00"/></Object>
             </Object>)");
    // The parent's upper-left corner is its pivot, at 440, 760: it spans 440..1040 x 760..1160.
    EXPECT_EQ(Near(0xff0000, 440, 760, 600, 400), 600 * 400 - 50 * 50);
    // Anchor and pivot are both the lower-right corner, so the square ends at 1040, 1160 and
    // starts 50 earlier on each axis. It accounts for the 50 * 50 missing from the red count
    // above.
    EXPECT_EQ(Near(0x00ff00, 990, 1110, 50, 50), 50 * 50);
    EXPECT_EQ(
        Ink(0, 0, 1080, 760) + Ink(0, 1160, 1080, 760) + Ink(0, 760, 440, 400) + Ink(1040, 760, 40, 400), 0);
}

TEST_F(RenderTest, HiddenObjectsAndTransparentGroupsLeaveTheirAreaUntouched) {
    // Three ways of not being drawn, side by side without overlap: an inactive object, a disabled
    // component and a group with alpha 0 around a visible child.
    Build(R"(<Object name="Hidden" x="-300" width="200" height="200" active="false">
               <Component type="Image" color="#ff0000"/>
             </Object>
             <Object name="Off" width="200" height="200"><Component type="Image" color="#ff0000" enabled="false"/></Object>
             <Object name="Faded" x="300" width="200" height="200">
               <Component type="CanvasGroup" alpha="0"/>
               <Object name="Inner" width="200" height="200"><Component type="Image" color="#ff0000"/></Object>
             </Object>)");
    EXPECT_EQ(Ink(0, 0, 1080, 1920), 0);
}

TEST_F(RenderTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    Build(R"(<Object name="Under" width="400" height="400"><Component type="Image" color="#ff0000"/></Object>
             <Object name="Over" x="200" width="400" height="400">
               <Component type="Image" sprite="TemplateStory/Texture/Squares/White" color="#00ff00"/>
             </Object>)",
          R"(<Object name="Back" width="1080" height="1920">
               <Component type="Canvas" sortingOrder="-1"/>
               <Object name="Wide" y="600" width="1080" height="200"><Component type="Image" color="#0000ff"/></Object>
               <Object name="Behind" width="1080" height="100"><Component type="Image" color="#0000ff"/></Object>
             </Object>)");
    // Under spans 340..740 and Over 540..940, so 400, 600 and 800 fall on the first, on both and
    // on the second. Back comes later in the layout than the fixture's canvas, yet lies below it
    // through its order of -1.
    EXPECT_EQ(Pixel(400, 960), 0xff0000u);  // only the first
    EXPECT_EQ(Pixel(600, 960), 0x00ff00u);  // both: the later one
    EXPECT_EQ(Pixel(800, 960), 0x00ff00u);
    EXPECT_EQ(Pixel(540, 360), 0x0000ffu);  // the lower canvas where nothing covers it
    EXPECT_EQ(Pixel(100, 960), 0x0000ffu);
}

TEST_F(RenderTest, WorldSpritesAndMeshesAreSeenThroughTheCameraBetweenCanvasesBySortingOrder) {
    // The fixture's canvas (order 0, empty) stands behind the world; a canvas of order 1 covers the
    // world's right edge.
    Build("", R"(<Object name="Stage">
                   <Object name="Dot" x="1"><Component type="SpriteRenderer" sprite="TemplateStory/Texture/Squares/White"
                                                       color="#ffff00"/></Object>
                   <Object name="Part" x="-1" y="2"><Component type="SpriteMeshRenderer" mesh="TemplateStory/Texture/Squares"/></Object>
                 </Object>
                 <Object name="Front" width="1080" height="1920"><Component type="Canvas" sortingOrder="1"/>
                   <Object name="Strip" x="232" y="0" width="40" height="40"><Component type="Image" color="#ff00ff"/></Object>
                 </Object>)");
    // Orthographic size 5 over 1920 pixels: 192 pixels a unit; the 64-pixel sprite is 0.64 units.
    EXPECT_EQ(Pixel(732, 960), 0xffff00u);
    // Dot is centred at 540 + 192 = 732 and reaches about 61 pixels to each side: 772 would be
    // yellow without Strip, which covers 752..792, and 802 is past Dot's edge.
    EXPECT_EQ(Pixel(772, 960), 0xff00ffu);
    EXPECT_EQ(Pixel(732 + 70, 960), kBackground);
    // Part is centred at 540 - 192 = 348, 960 - 384 = 576 and is two units wide, so the middles of
    // its red and white halves lie 96 pixels to each side.
    EXPECT_EQ(Pixel(348 - 96, 576), 0xff0000u);
    EXPECT_EQ(Pixel(348 + 96, 576), 0xffffffu);
}

TEST_F(RenderTest, MeshesInsideACanvasSitAtTheirPlaceInItsUnitsMirroredAndFadedWithTheirGroups) {
    // The mesh is 2 x 1 units, red on its left half and white on its right; a canvas unit is a pixel.
    Build(R"(<Object name="Item" y="300" width="400" height="200">
               <Object name="Part" x="200" scale="100"><Component type="SpriteMeshRenderer" mesh="TemplateStory/Texture/Squares"/></Object>
               <Object name="Mirrored" x="-200" scaleX="-100" scaleY="100">
                 <Component type="SpriteMeshRenderer" mesh="TemplateStory/Texture/Squares" color="#00ff00"/></Object>
             </Object>
             <Object name="Faded" y="-300" width="400" height="200"><Component type="CanvasGroup" alpha="0"/>
               <Object name="Part" scale="100"><Component type="SpriteMeshRenderer" mesh="TemplateStory/Texture/Squares"/></Object>
             </Object>)");
    // Part is centred at 540 + 200 = 740, 960 - 300 = 660; scale 100 makes it 200 pixels wide,
    // 640..840, with the colours meeting at 740.
    EXPECT_EQ(Pixel(690, 660), 0xff0000u);
    EXPECT_EQ(Pixel(790, 660), 0xffffffu);
    EXPECT_EQ(Pixel(850, 660), kBackground);
    EXPECT_EQ(Pixel(290, 660), 0x00ff00u);  // white, tinted, now on the left
    // The tint multiplies the colours, so red times green is black; black is not the background,
    // which shows that the mesh was drawn here.
    EXPECT_EQ(Pixel(390, 660), 0x000000u);  // red under a green tint
    EXPECT_EQ(Ink(440, 1210, 200, 100), 0);
}

TEST_F(RenderTest, PlayingParticleEffectsDrawDotsAndStoppedOnesNothing) {
    Build(R"(<Object name="Sparks" width="400" height="400">
               <Component type="ParticleSystem" loop="true" playOnAwake="true"/></Object>)");
    engine.Step(0.5);
    Draw();
    // The rectangle is larger than the 400 x 400 object, so dots that have left it count too.
    EXPECT_GT(Ink(240, 560, 600, 800), 0);
    engine.Find("Canvas/Sparks")->GetComponent<engine::ParticleSystem>()->Stop();
    // No step lies between Stop and this frame, so dots already in the air must vanish at once.
    Draw();
    EXPECT_EQ(Ink(0, 0, 1080, 1920), 0);
}

TEST_F(RenderTest, UndrawablePicturesAreOneErrorEachAndDrawNothing) {
    Build(
        R"(<Object name="Missing" width="200" height="200"><Component type="Image" sprite="TemplateStory/Texture/Nothing"/></Object>
             <Object name="Unnamed" x="300" width="200" height="200">
               <Component type="Image" sprite="TemplateStory/Texture/Squares/Blue"/></Object>
             <Object name="Broken" x="-300" width="200" height="200">
               <Component type="Image" sprite="TemplateStory/Texture/Broken/Any"/></Object>)");
    Draw();  // a second frame adds no lines
    EXPECT_EQ(Ink(0, 0, 1080, 1920), 0);
    const std::vector<std::string> errors = log.Texts(platform::LogChannel::Error);
    // Ends the test when the count is off, since the lines below index the list.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("TemplateStory/Texture/Nothing"), std::string::npos);
    EXPECT_NE(errors[1].find("\"Blue\""), std::string::npos);
    EXPECT_NE(errors[2].find("Broken.png"), std::string::npos);
}

TEST_F(RenderTest, InputFieldShowsWhatWasTypedInIt) {
    Build(R"(<Object name="Field" width="600" height="120">
               <Component type="Image" color="#ffffff"/><Component type="InputField" text="Ada"/></Object>)");
    // The layout gives no text colour, so this is the field's own. It is just 27 + 3 + 16 = 46
    // away from the background, which Near would count as a match, so the rectangle must stay
    // within the white picture.
    EXPECT_GT(Near(0x2b2340, 240, 900, 600, 120), 100);
}

TEST_F(RenderTest, SliderWithoutPicturesFillsItsValuesShare) {
    Build(R"(<Object name="Bar" width="800" height="40"><Component type="Slider" value="0.25"/></Object>)");
    // The track spans 140..940 x 940..980: its first quarter is filled.
    EXPECT_EQ(Near(0xffffff, 140, 940, 200, 40), 200 * 40);
    // A quarter of 800 is 200, so the white ends at 140 + 200 = 340.
    EXPECT_EQ(Near(0xffffff, 340, 940, 600, 40), 0);
}

TEST_F(RenderTest, SpritesMadeAtRunTimeAreDrawnFromTheirPixels) {
    Build(R"(<Object name="Made" width="200" height="200"><Component type="Image"/></Object>)");
    const std::string name = engine::SpritePictures::Of(engine).Add(platform::Picture(4, 4, {0, 0, 1, 1}));
    engine.Find("Canvas/Made")->GetComponent<engine::Image>()->SetSprite(name);
    Draw();
    // The 4 x 4 picture is stretched over the whole 200 x 200 object, and its edges must not blend
    // with the background.
    EXPECT_EQ(Near(0x0000ff, 440, 860, 200, 200), 200 * 200);
}

TEST_F(RenderTest, LabelsAreDrawnAfreshOnlyWhenTheyChange) {
    Build(
        R"(<Object name="Label" width="600" height="200"><Component type="Text" text="Tick" fontSize="60"/></Object>)");
    auto* label = engine.Find("Canvas/Label")->GetComponent<engine::Text>();
    Draw();
    // Build drew one frame and the line above a second, yet the text was rendered once.
    EXPECT_EQ(frame->GetRenderer().Texts().Renders(), 1);
    label->SetAlpha(0.5f);  // a fade does not draw the text again
    Draw();
    EXPECT_EQ(frame->GetRenderer().Texts().Renders(), 1);
    label->SetText("Tock");
    Draw();
    EXPECT_EQ(frame->GetRenderer().Texts().Renders(), 2);
}

}  // namespace rendertest
