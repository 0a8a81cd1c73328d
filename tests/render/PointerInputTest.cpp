/*
 * Checks which object a tap lands on and what presses, moves and releases do to buttons, scroll
 * views and page lists. Build lays out and draws a scene, and PointerInput then works from the
 * draw list of that frame. Pointer positions count from the top left with y downwards, layouts
 * from the canvas centre with y upwards: x = 540 + layout x, y = 960 - layout y. The tap tests run
 * engine.Step before they look at the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/PointerInput.h"
#include "engine/ui/PageSnapList.h"
#include "engine/ui/ScrollRect.h"
#include "render/RenderFixture.h"

namespace rendertest {

namespace {

// Canvas units are pixels here; the canvas's centre is 540, 960 and y grows upwards in layouts.
constexpr const char* kLayout = R"(
  <Object name="Corner" x="-440" y="860" width="200" height="200">
    <Component type="Image" color="#ffffff"/><Component type="Button"/></Object>
  <Object name="Off" y="600" width="400" height="400">
    <Component type="Image" color="#ffffff"/><Component type="Button" interactable="false"/></Object>
  <Object name="Under" width="400" height="400"><Component type="Image" color="#ffffff"/><Component type="Button"/></Object>
  <Object name="Over" x="150" width="400" height="400"><Component type="Image" color="#ffffff"/><Component type="Button"/></Object>
  <Object name="Behind" y="-500" width="400" height="400"><Component type="Image" color="#ffffff"/><Component type="Button"/></Object>
  <Object name="Glass" y="-500" width="400" height="400">
    <Component type="CanvasGroup" blocksRaycasts="false"/>
    <Object name="Ghost" width="400" height="400"><Component type="Image" color="#ffffff"/><Component type="Button"/></Object>
  </Object>
  <Object name="Captioned" x="-400" y="-100" width="200" height="200">
    <Component type="Button"/>
    <Object name="Caption" width="200" height="80"><Component type="Text" text="Go" fontSize="40"/></Object>
  </Object>
  <Object name="Hidden" x="-440" y="-860" width="200" height="200"><Component type="Button"/></Object>
  <Object name="Shade" x="-440" y="-860" width="200" height="200"><Component type="Image" color="#000000"/></Object>
  <Object name="Clear" x="440" y="-860" width="200" height="200"><Component type="Button"/></Object>
  <Object name="Invisible" x="440" y="-860" width="200" height="200"><Component type="Image" color="#00000000"/></Object>
)";

struct Case {
    const char* label;
    float x, y;
    const char* target;  // empty: nothing takes the tap

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }
};

// Corner is centred at 540 - 440, 960 - 860 = 100, 100 and spans 0..200, so 0 is inside and 200
// already outside. Under spans 340..740 and Over 490..890, which makes 400 a hit on Under alone
// and 600 an overlap. Clear is a button without a picture and still takes the tap, because the
// picture above it has zero alpha; Shade's opaque picture takes it from Hidden although Shade has
// no button.
const Case kCases[] = {
    {"TopLeftCorner", 0, 0, "Canvas/Corner"},
    {"CornerRightEdgeIsOutside", 200, 100, ""},
    {"OnlyTheFirstOfTwo", 400, 960, "Canvas/Under"},
    {"OverlapGoesToTheLaterSibling", 600, 960, "Canvas/Over"},
    {"GroupThatLetsTapsThrough", 540, 1460, "Canvas/Behind"},
    {"NonInteractableButtonStillTakesIt", 540, 360, "Canvas/Off"},
    {"LabelOfAButton", 140, 1060, "Canvas/Captioned/Caption"},
    {"PictureCoversAButton", 100, 1820, "Canvas/Shade"},
    {"InvisiblePictureDoesNot", 980, 1820, "Canvas/Clear"},
    {"EmptyCanvas", 540, 1700, ""},
};

class PointerMapping : public RenderFixture, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(PointerMapping, TapLandsOnTheTopmostObjectThatTakesIt) {
    Build(kLayout);
    const engine::Object* target =
        engine::PointerInput::TapTarget(frame->GetRenderer().LastFrame(), GetParam().x, GetParam().y);
    // A null target turns into an empty string, which is what the rows without a target expect.
    EXPECT_EQ(target ? target->Path() : std::string(), GetParam().target);
}

// The label becomes part of the test's name, so labels must be unique and hold just letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Positions, PointerMapping, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.label; });

using PointerInputTest = RenderFixture;

TEST_F(PointerInputTest, PressAndReleaseTapThroughTheEngineWhoseChecksStillApply) {
    Build(kLayout);
    std::vector<std::string> taps;
    engine.SetTapObserver([&](const std::string& path, engine::TapOutcome outcome) {
        taps.push_back(path + ": " + std::string(engine::TapOutcomeName(outcome)));
    });
    engine::PointerInput pointer(engine);
    const engine::DrawList& frameDrawn = frame->GetRenderer().LastFrame();
    for (auto [x, y] : {std::pair{600.f, 960.f}, {540.f, 360.f}, {140.f, 1060.f}, {100.f, 1820.f}}) {
        pointer.Press(frameDrawn, x, y);
        // Five pixels of drift between press and release still count as a tap.
        pointer.Release(frameDrawn, x + 5, y);
    }
    pointer.Press(frameDrawn, 600, 960);  // moved off before release: no tap
    // The release point lies on Corner, itself a button, which must not get the tap either.
    pointer.Release(frameDrawn, 100, 100);
    engine.Step(1.0 / 60);
    // Caption has no button of its own; its parent's handles the click, while the reported path
    // stays the caption's.
    EXPECT_EQ(taps,
              (std::vector<std::string>{"Canvas/Over: clicked", "Canvas/Off: not interactable",
                                        "Canvas/Captioned/Caption: clicked", "Canvas/Shade: no handler"}));
}

// Both cards have the path Canvas/Card, so a tap passed on by path alone could end at the first
// one. Each card switches on a different object, which shows the card that was really clicked.
TEST_F(PointerInputTest, TapReachesTheSiblingUnderThePointerAmongNamesakes) {
    Build(R"(<Object name="Card" y="300" width="400" height="200"><Component type="Image" color="#ffffff"/>
               <Component type="Button"><Listener event="onClick" target="Canvas/First" method="SetActive" bool="true"/></Component></Object>
             <Object name="Card" y="-300" width="400" height="200"><Component type="Image" color="#ffffff"/>
               <Component type="Button"><Listener event="onClick" target="Canvas/Second" method="SetActive" bool="true"/></Component></Object>
             <Object name="First" active="false"/><Object name="Second" active="false"/>)");
    engine::PointerInput pointer(engine);
    const engine::DrawList& drawn = frame->GetRenderer().LastFrame();
    pointer.Press(drawn, 540, 1260);  // the second card
    pointer.Release(drawn, 540, 1260);
    engine.Step(1.0 / 60);
    EXPECT_FALSE(engine.Find("Canvas/First")->ActiveSelf());
    EXPECT_TRUE(engine.Find("Canvas/Second")->ActiveSelf());
}

TEST_F(PointerInputTest, DragScrollsAScrollViewAndASwipeTurnsAPage) {
    Build(R"(<Object name="Scroll" y="400" width="600" height="400">
               <Component type="ScrollRect" content="Canvas/Scroll/Content"/>
               <Object name="Content" width="600" height="1400"><Component type="Image" color="#ffffff"/></Object>
             </Object>
             <Object name="Pages" y="-500" width="600" height="400">
               <Component type="PageSnapList"/>
               <Object name="List" width="600" height="400">
                 <Object name="P0" width="600" height="400"><Component type="Image" color="#ff0000"/></Object>
                 <Object name="P1" x="600" width="600" height="400"><Component type="Image" color="#00ff00"/></Object>
               </Object>
             </Object>)");
    engine::PointerInput pointer(engine);
    const engine::DrawList& drawn = frame->GetRenderer().LastFrame();
    auto* scroll = engine.Find("Canvas/Scroll")->GetComponent<engine::ScrollRect>();
    pointer.Press(drawn, 540, 700);
    pointer.Move(drawn, 540, 600);
    // The content is 1400 high in a view of 400, hence 1000 units of travel and 1 - 200 / 1000 =
    // 0.8. The second 100 units come with the release itself, so its position must count too:
    // stopping at the move would give 0.9.
    pointer.Release(drawn, 540, 500);  // the finger went up 200 of the 1000 units of travel
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.8f, 0.01f);

    auto* pages = engine.Find("Canvas/Pages")->GetComponent<engine::PageSnapList>();
    pointer.Press(drawn, 700, 1460);
    // A swipe of 300 to the left goes on to the next page in spite of 10 units of vertical drift.
    pointer.Release(drawn, 400, 1470);
    EXPECT_EQ(pages->CurrentPage(), 1);
    // Sixty units to the right would lead back to page 0 if they were enough.
    pointer.Press(drawn, 500, 1460);  // too short for a page
    pointer.Release(drawn, 560, 1460);
    EXPECT_EQ(pages->CurrentPage(), 1);
}

}  // namespace rendertest
