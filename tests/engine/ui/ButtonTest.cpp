/*
 * Checks what happens when a button is pressed: which listeners run, what argument they get, and
 * when a player's tap is let through. The fixture builds a canvas holding a group that holds the
 * button, and gives the button two lasting listeners that call a recording component on the canvas
 * with 0 and 1. Tests switch those listeners, add more, or change the state of the button and its
 * group, then press from code or deliver a tap by path and read the record.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/Log.h"

namespace {

// Records each call with its argument, so a test can see which listeners ran and in what order.
class Counter final : public engine::Component {
public:
    static constexpr const char* kTypeName = "Counter";
    std::vector<int> presses;
    std::vector<std::string> named;
    void Count(int which) { presses.push_back(which); }
    // Takes a button only; another kind of component is refused before this runs, so the pointer
    // can be used as it is.
    void Name(engine::Button* button) { named.push_back(button->Owner().Name()); }
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Count", &Counter::Count);
        table.Add("Name", &Counter::Name);
    }
};

// The members are public because the tap cases reach them through a ButtonTest reference, which
// protected access would not allow from the test's derived class.
class ButtonTest : public ::testing::Test {
public:
    // The button sits inside the group, so the group's settings apply to it, while the counter is
    // on the canvas, outside the group. Switching the button's object off therefore leaves the
    // counter active.
    void SetUp() override {
        engine::Object& canvas = engine.CreateObject("Canvas");
        counter = &canvas.AddComponent<Counter>();
        group = &engine.CreateObject("Group", &canvas).AddComponent<engine::CanvasGroup>();
        buttonObject = &engine.CreateObject("Button", &group->Owner());
        button = &buttonObject->AddComponent<engine::Button>();
        for (int which = 0; which < 2; ++which) {
            // The listener's index is also its argument, so the numbers in presses tell which
            // listeners ran.
            button->OnClick().AddPersistent({&canvas, "Counter", "Count", which, false, true});
        }
    }

    engine::Engine engine;
    Counter* counter = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Object* buttonObject = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(ButtonTest, LayoutListenersSwitchOnAndOffAtRunTime) {
    int runtime = 0;
    button->OnClick().AddListener([&](const engine::Argument&) { ++runtime; });
    button->OnClick().SetPersistentEnabled(0, false);
    button->Press();
    button->OnClick().SetPersistentEnabled(0, true);
    button->OnClick().SetPersistentEnabled(1, false);
    button->Press();
    button->OnClick().RemoveAllListeners();  // the layout's listeners stay
    button->OnClick().SetPersistentEnabled(1, true);
    button->Press();
    // The first press runs only listener 1, the second only listener 0, and the third both in
    // order: 1, then 0, then 0 and 1. The listener added at run time hears the first two presses
    // and is removed before the third.
    EXPECT_EQ(counter->presses, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(runtime, 2);
}

// A listener's component argument is typed, and one destroyed since is never passed on.
TEST_F(ButtonTest, ComponentArgumentsAreCheckedAndWatched) {
    platform::LogCapture capture;
    engine::Object& other = engine.CreateObject("Other");
    // The method is found by name on the canvas's counter, and the button on Other is passed to
    // it. The two listeners of the fixture still run on each press, but they write to presses, not
    // to named.
    button->OnClick().AddPersistent(
        {&counter->Owner(), "Counter", "Name", &other.AddComponent<engine::Button>()});
    button->Press();
    EXPECT_EQ(counter->named, (std::vector<std::string>{"Other"}));
    // A direct call by name checks the type in the same way: it returns false, logs why and does
    // not run the method.
    EXPECT_FALSE(counter->CallMethod("Name", &other.AddComponent<engine::CanvasGroup>()));
    EXPECT_TRUE(capture.Contains("takes a Button, got a CanvasGroup"));
    // Once the argument's object is destroyed and a frame has passed, the press leaves this
    // listener out with a log line, so named keeps its single entry.
    engine.Destroy(other);
    engine.Step(1.0 / 60);
    button->Press();
    EXPECT_EQ(counter->named.size(), 1u);
    EXPECT_TRUE(capture.Contains("The argument of the listener \"Name\" on \"Canvas\" is gone"));
}

// A press from code always runs the listeners; a player's tap only gets through to an active,
// interactable button that no group blocks or disables.
TEST_F(ButtonTest, PressFromCodeAgainstAPlayersTap) {
    struct Case {
        const char* name;
        // Makes the one change from the plain state that the case is about.
        std::function<void(ButtonTest&)> arrange;
        // Each refusal has its own outcome, so the test sees the reason and not just that the
        // listeners stayed quiet.
        engine::TapOutcome outcome;
        bool tapRuns;
    };
    // A group that does not take raycasts counts as blocking: its button cannot be hit, and the
    // tap ends as Blocked. A group that is not interactable gives the same outcome as a button
    // that is not.
    const std::vector<Case> cases = {
        {"plain", [](ButtonTest&) {}, engine::TapOutcome::Clicked, true},
        {"not interactable", [](ButtonTest& t) { t.button->SetInteractable(false); },
         engine::TapOutcome::NotInteractable, false},
        {"event system off", [](ButtonTest& t) { t.engine.SetEventSystemEnabled(false); },
         engine::TapOutcome::EventSystemOff, false},
        {"group blocks nothing", [](ButtonTest& t) { t.group->SetBlocksRaycasts(false); },
         engine::TapOutcome::Blocked, false},
        {"group not interactable", [](ButtonTest& t) { t.group->SetInteractable(false); },
         engine::TapOutcome::NotInteractable, false},
        {"inactive", [](ButtonTest& t) { t.buttonObject->SetActive(false); }, engine::TapOutcome::Inactive,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one button, group and engine, so the record and each switch that a case
        // may turn off are put back first.
        counter->presses.clear();
        button->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
        buttonObject->SetActive(true);
        engine.SetEventSystemEnabled(true);
        c.arrange(*this);
        // TakesTaps must predict what the tap delivered next will do.
        EXPECT_EQ(button->TakesTaps(), c.tapRuns);
        EXPECT_EQ(engine.DeliverTap("Canvas/Group/Button"), c.outcome);
        EXPECT_EQ(counter->presses.size(), c.tapRuns ? 2u : 0u);
        button->Press();
        // The press from code adds two calls in each case, one per listener: 2 + 2 = 4 after a tap
        // that ran, 0 + 2 = 2 after one that was refused.
        EXPECT_EQ(counter->presses.size(), c.tapRuns ? 4u : 2u);
    }
}

}  // namespace
