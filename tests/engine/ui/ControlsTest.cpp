// Toggle, slider, input field, scroll view and canvas order: each control driven through a script of
// steps, checking its state and what it reported after each.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace {

using engine::Engine;

// Writes down every report a control's listener passes on.
class Reports final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.Reports";
    std::vector<std::string> heard;
    void Bool(bool on) { heard.push_back(on ? "true" : "false"); }
    void Float(float value) { heard.push_back(fmt::format("{}", value)); }
    void Text(std::string text) { heard.push_back(text); }
    void Ended(std::string text) { heard.push_back("end " + text); }
    // Listener elements in the layouts below call these methods by the names added here, so a new
    // report method has to be added before a layout can use it.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Bool", &Reports::Bool);
        table.Add("Float", &Reports::Float);
        table.Add("Text", &Reports::Text);
        table.Add("Ended", &Reports::Ended);
    }
    // Handing the list over also empties it, so a report counts for one step and does not show up
    // again in the next.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

// Builds a canvas with a Reports component and `objects` inside it; the errors it logged.
std::vector<std::string> Build(Engine& engine, const std::string& objects) {
    platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
    // Has to come before the build, because the layout names this component type.
    engine.Registry().Register<Reports>();
    platform::LogCapture log(platform::LogChannel::Error);
    auto document = platform::XmlDocument::Parse(
        R"(<Layout><Object name="Canvas"><Component type="TemplateStory.Reports"/>)" + objects +
            "</Object></Layout>",
        "Controls.xml");
    EXPECT_TRUE(document);
    engine::LayoutLoader(resources).Build(engine, *document);
    return log.Texts(platform::LogChannel::Error);
}

Reports& ReportsOf(Engine& engine) {
    return *engine.Find("Canvas")->GetComponent<Reports>();
}

template <typename Control>
struct Step {
    const char* what;
    // May be empty, for a step that checks what the layout or the earlier steps left behind.
    std::function<void(Engine&, Control&)> act;
    std::function<bool(const Control&)> state;  // true when the control is as expected afterwards
    // The exact reports since the step before, in order; an empty list means that the control has
    // to stay silent.
    std::vector<std::string> reports;
};

// Plays the steps on one control in one engine, so each step starts from the state the previous
// one left. Moving, adding or removing a step changes what the later ones have to expect.
template <typename Control>
void RunSteps(Engine& engine, const char* path, const std::vector<Step<Control>>& steps) {
    Control& control = *engine.Find(path)->GetComponent<Control>();
    for (const Step<Control>& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.act) {
            step.act(engine, control);
        }
        EXPECT_TRUE(step.state(control));
        // The first step also takes what was heard while the layout was built, so its empty list
        // checks that loading a value reports nothing.
        EXPECT_EQ(ReportsOf(engine).Take(), step.reports);
    }
}

TEST(ControlsTest, ToggleReportsEachChangeAndShowsItsGraphicWhileOn) {
    Engine engine;
    // The layout has the graphic inactive while isOn is true, so the first step passes only if the
    // toggle itself switched Check on.
    EXPECT_TRUE(Build(engine, R"(<Object name="Sound">
  <Component type="Toggle" isOn="true" graphic="Canvas/Sound/Check">
    <Listener event="onValueChanged" target="Canvas" method="Bool" pass="true"/>
  </Component>
  <Object name="Check" active="false"/></Object>)")
                    .empty());
    using T = engine::Toggle;
    auto shows = [&engine](bool on) {
        return [&engine, on](const T& t) {
            return t.IsOn() == on && engine.Find("Canvas/Sound/Check")->ActiveSelf() == on;
        };
    };
    auto tap = [](Engine& e, T&) { EXPECT_NE(e.DeliverTap("Canvas/Sound"), engine::TapOutcome::NoHandler); };
    RunSteps<T>(
        engine, "Canvas/Sound",
        {
            {"the layout's state, graphic shown at Awake", nullptr, shows(true), {}},
            {"a tap switches it off", tap, shows(false), {"false"}},
            {"from code", [](Engine&, T& t) { t.SetIsOn(true); }, shows(true), {"true"}},
            {"the same state again is no change", [](Engine&, T& t) { t.SetIsOn(true); }, shows(true), {}},
            {"without a report", [](Engine&, T& t) { t.SetIsOnWithoutNotify(false); }, shows(false), {}},
            {"a tap while not interactable does nothing",
             [](Engine& e, T& t) {
                 // The toggle is already off from the step before; a tap that got through would
                 // turn it on and report "true".
                 t.SetInteractable(false);
                 EXPECT_EQ(e.DeliverTap("Canvas/Sound"), engine::TapOutcome::NotInteractable);
             },
             shows(false),
             {}},
        });
}

TEST(ControlsTest, SliderKeepsItsValueInRangeAndReportsChanges) {
    Engine engine;
    EXPECT_TRUE(Build(engine, R"(<Object name="Volume">
  <Component type="Slider" minValue="0" maxValue="10" wholeNumbers="true" value="3">
    <Listener event="onValueChanged" target="Canvas" method="Float" pass="true"/>
  </Component></Object>)")
                    .empty());
    using S = engine::Slider;
    auto is = [](float value, float normalized) {
        return [value, normalized](const S& s) {
            return s.Value() == value && s.NormalizedValue() == normalized;
        };
    };
    // A value is rounded and clamped before it is compared with the one held. 7.6 becomes 8 and is
    // reported as "8"; 20 becomes 10; 10.2 also ends as 10, which the slider already holds, so
    // nothing is reported although a different number was passed; -5 becomes 0.
    RunSteps<S>(
        engine, "Canvas/Volume",
        {
            {"the layout's value", nullptr, is(3, 0.3f), {}},
            {"rounded to a whole number", [](Engine&, S& s) { s.SetValue(7.6f); }, is(8, 0.8f), {"8"}},
            {"clamped to the maximum", [](Engine&, S& s) { s.SetValue(20); }, is(10, 1), {"10"}},
            {"no change, no report", [](Engine&, S& s) { s.SetValue(10.2f); }, is(10, 1), {}},
            {"clamped to the minimum", [](Engine&, S& s) { s.SetValue(-5); }, is(0, 0), {"0"}},
        });
    // The refused layout gets an engine of its own. Its maximum of 1 lies below its minimum of 5,
    // and that gives one error naming the attribute and the value.
    Engine other;
    const auto errors =
        Build(other, R"(<Object name="Bad"><Component type="Slider" minValue="5" maxValue="1"/></Object>)");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"maxValue\" refused the value \"1\""), std::string::npos) << errors[0];
}

TEST(ControlsTest, InputFieldCutsToItsLimitInUtf16UnitsAndReportsTheEndOfAnEdit) {
    Engine engine;
    EXPECT_TRUE(Build(engine, R"(<Object name="Name">
  <Component type="InputField" characterLimit="5">
    <Listener event="onValueChanged" target="Canvas" method="Text" pass="true"/>
    <Listener event="onEndEdit" target="Canvas" method="Ended" pass="true"/>
  </Component></Object>)")
                    .empty());
    using F = engine::InputField;
    auto reads = [](std::string text) { return [text](const F& f) { return f.GetText() == text; }; };
    // The limit of 5 counts UTF-16 units. "Marijana" has 8 and is cut to "Marij". A face takes a
    // surrogate pair, so three need 6 units; two are kept with 4, since half a pair would not be a
    // character. Type replaces the old text and ends the edit, reporting the change first and the
    // end second, while SetText reports the change alone.
    RunSteps<F>(engine, "Canvas/Name",
                {
                    {"from code", [](Engine&, F& f) { f.SetText("Ana"); }, reads("Ana"), {"Ana"}},
                    {"the same text is no change", [](Engine&, F& f) { f.SetText("Ana"); }, reads("Ana"), {}},
                    {"typed and cut",
                     [](Engine&, F& f) { f.Type("Marijana"); },
                     reads("Marij"),
                     {"Marij", "end Marij"}},
                    {"a face counts two units",
                     [](Engine&, F& f) { f.Type("\U0001F600\U0001F600\U0001F600"); },
                     reads("\U0001F600\U0001F600"),
                     {"\U0001F600\U0001F600", "end \U0001F600\U0001F600"}},
                    {"typing into a field switched off does nothing",
                     [](Engine& e, F& f) {
                         // The field is off from here on, so a step that types successfully has to
                         // come before this one.
                         e.Find("Canvas/Name")->SetActive(false);
                         f.Type("Bo");
                     },
                     reads("\U0001F600\U0001F600"),
                     {}},
                });
}

TEST(ControlsTest, ScrollViewMapsNormalizedPositionsToTheContentsOffset) {
    Engine engine;
    EXPECT_TRUE(Build(engine, R"(<Object name="List" width="100" height="100">
  <Component type="ScrollRect" content="Canvas/List/Content" horizontal="true"/>
  <Object name="Content" width="400" height="300"/></Object>
<Object name="Short" width="100" height="100">
  <Component type="ScrollRect" content="Canvas/Short/Content"/><Object name="Content" width="100" height="50"/></Object>)")
                    .empty());
    using R = engine::ScrollRect;
    auto at = [](float x, float y) {
        return [x, y](const R& r) { return r.Content()->AnchoredPosition() == engine::Vec2{x, y}; };
    };
    // The view is 100 by 100 and the content 400 by 300, which leaves 300 to scroll across and 200
    // down. Vertically 1 is the top and 0 the bottom, so the offset is (1 - position) * 200: 0
    // gives 200, 0.5 gives 100, and 2 is clamped to 1 and gives 0. Horizontally 1 is the right
    // edge, with the content moved 300 to the left.
    RunSteps<R>(
        engine, "Canvas/List",
        {
            {"bottom", [](Engine&, R& r) { r.SetVerticalNormalizedPosition(0); }, at(0, 200), {}},
            {"halfway", [](Engine&, R& r) { r.SetVerticalNormalizedPosition(0.5f); }, at(0, 100), {}},
            {"past the top is the top",
             [](Engine&, R& r) { r.SetVerticalNormalizedPosition(2); },
             at(0, 0),
             {}},
            {"right edge", [](Engine&, R& r) { r.SetHorizontalNormalizedPosition(1); }, at(-300, 0), {}},
            {"read back",
             nullptr,
             [](const R& r) {
                 // Nothing moves in this step: the vertical 1 is the clamped 2 from two steps
                 // back, and the horizontal 1 comes from the step before.
                 return r.HorizontalNormalizedPosition() == 1 && r.VerticalNormalizedPosition() == 1;
             },
             {}},
        });
    // The content is 50 high in a view of 100, so there is no distance to scroll. Asking for the
    // bottom leaves the offset at 0, and the position reads back as 1, the top, not the 0 that was
    // set.
    RunSteps<R>(engine, "Canvas/Short",
                {
                    {"content that fits never moves",
                     [](Engine&, R& r) { r.SetVerticalNormalizedPosition(0); },
                     [](const R& r) {
                         return r.Content()->AnchoredPosition().y == 0 && r.VerticalNormalizedPosition() == 1;
                     },
                     {}},
                });
}

TEST(ControlsTest, CanvasesDrawBackToFrontBySortingOrderThenTreeOrder) {
    Engine engine;
    // The outer object is named Canvas but carries just the Reports component, so it is not in the
    // list. Hidden and Off have the highest order, 9, and would come last if an inactive object or
    // a disabled component were not left out.
    EXPECT_TRUE(Build(engine, R"(<Object name="Back"><Component type="Canvas" sortingOrder="0"/></Object>
<Object name="Popup"><Component type="Canvas" sortingOrder="5"/></Object>
<Object name="Hidden" active="false"><Component type="Canvas" sortingOrder="9"/></Object>
<Object name="Off"><Component type="Canvas" sortingOrder="9" enabled="false"/></Object>
<Object name="Front"><Component type="Canvas" sortingOrder="0"/></Object>)")
                    .empty());
    std::vector<std::string> order;
    for (const engine::Canvas* canvas : engine::CanvasesInDrawOrder(engine)) {
        order.push_back(canvas->Owner().Name());
    }
    // Back and Front share order 0, so their place in the tree decides; Popup with 5 is drawn over
    // both.
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Front", "Popup"}));
    // 7 lifts Back over Popup's 5, so the list has to be asked for again.
    engine.Find("Canvas/Back")->GetComponent<engine::Canvas>()->SetSortingOrder(7);
    order.clear();
    for (const engine::Canvas* canvas : engine::CanvasesInDrawOrder(engine)) {
        order.push_back(canvas->Owner().Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Front", "Popup", "Back"}));
}

}  // namespace
