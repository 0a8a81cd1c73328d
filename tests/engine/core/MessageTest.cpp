// Messages by name, host callbacks, taps through the UI event dispatcher, and the back key.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/HostActivity.h"
#include "platform/Log.h"

namespace enginetest {
namespace {

using engine::Argument;
using engine::Engine;
using engine::Object;

// Has one method for each kind of argument a call by name can carry: string, int, float, bool,
// object and none. Each call leaves one line in `calls`, so a test sees the order as well as the
// converted value.
class Bridge : public engine::Component {
public:
    // The parameter type of the member function decides what a call must bring; the "takes int" in
    // the error texts comes from the signatures listed here.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("OnConsentCallback", &Bridge::OnConsentCallback);
        table.Add("SetChapter", &Bridge::SetChapter);
        table.Add("SetVolume", &Bridge::SetVolume);
        table.Add("SetOn", &Bridge::SetOn);
        table.Add("Follow", &Bridge::Follow);
        table.Add("Ping", &Bridge::Ping);
    }
    void OnConsentCallback(const std::string& text) { calls.push_back("consent " + text); }
    void SetChapter(int chapter) { calls.push_back("chapter " + std::to_string(chapter)); }
    // std::to_string prints a float with six decimals, so 0.5 is recorded as "volume 0.500000".
    void SetVolume(float volume) { calls.push_back("volume " + std::to_string(volume)); }
    void SetOn(bool on) { calls.push_back(on ? "on" : "off"); }
    // A null target is a valid argument and is recorded as "none".
    void Follow(Object* target) { calls.push_back("follow " + (target ? target->Name() : "none")); }
    void Ping() { calls.push_back("ping"); }
    std::vector<std::string> calls;
};

// A second component type that shares just the Ping method with Bridge, to show one message
// reaching both.
class Pinger : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table) { table.Add("Ping", &Pinger::Ping); }
    void Ping() { ++pings; }
    int pings = 0;
};

class MessageTest : public ::testing::Test {
protected:
    // Members are initialised in the order of declaration: the object needs the engine, and the
    // bridge needs the object, so these lines cannot be swapped.
    Engine engine;
    Object& object = engine.CreateObject("VantrelCMS");
    Bridge& bridge = object.AddComponent<Bridge>();
    // The level is a lower bound: errors are captured too, as BadCallTest relies on.
    platform::LogCapture log{platform::LogChannel::Warning};
};

TEST_F(MessageTest, MethodsByNameWithEachArgumentKind) {
    EXPECT_TRUE(bridge.CallMethod("SetChapter", 3));
    EXPECT_TRUE(bridge.CallMethod("SetVolume", 0.5f));
    EXPECT_TRUE(bridge.CallMethod("SetOn", true));
    EXPECT_TRUE(bridge.CallMethod("OnConsentCallback", "true"));
    EXPECT_TRUE(bridge.CallMethod("Follow", &object));
    // An argument for a method that takes none is dropped without a warning. The reverse, no
    // argument for a method that wants one, is an error, as the SetOn case below shows.
    EXPECT_TRUE(bridge.CallMethod("Ping", "ignored"));
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"chapter 3", "volume 0.500000", "on", "consent true",
                                                      "follow VantrelCMS", "ping"}));
    EXPECT_TRUE(log.Lines().empty());
}

struct BadCall {
    const char* method;
    // An empty Argument means the call brings none.
    Argument argument;
    const char* error;
};

void PrintTo(const BadCall& c, std::ostream* out) {
    *out << c.method;
}

class BadCallTest : public MessageTest, public ::testing::WithParamInterface<BadCall> {};

// A refused call shows in three ways: the false result, the untouched call list and a single error
// line, so a second report of the same mistake would fail here too.
TEST_P(BadCallTest, IsAnErrorLogAndNoCall) {
    EXPECT_FALSE(bridge.CallMethod(GetParam().method, GetParam().argument));
    EXPECT_TRUE(bridge.calls.empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, platform::LogChannel::Error);
    EXPECT_EQ(log.Lines()[0].text, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Dispatch, BadCallTest,
    ::testing::Values(
        BadCall{"Missing", {}, "Method 'Missing' not found in 'enginetest.Bridge' on 'VantrelCMS'"},
        BadCall{"SetChapter", std::string("3"),
                "Method 'SetChapter' of 'enginetest.Bridge' on 'VantrelCMS' takes int, got string"},
        BadCall{"SetOn", {}, "Method 'SetOn' of 'enginetest.Bridge' on 'VantrelCMS' takes bool, got none"},
        BadCall{"OnConsentCallback", 1.5f,
                "Method 'OnConsentCallback' of 'enginetest.Bridge' on 'VantrelCMS' takes string, got float"}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.method); });

TEST_F(MessageTest, SendMessageReachesEveryComponentThatHasTheMethod) {
    Pinger& pinger = object.AddComponent<Pinger>();
    // The result counts the components that took the message, here the bridge and the pinger. Zero
    // receivers give a warning and no failure.
    EXPECT_EQ(object.SendMessage("Ping"), 2);
    EXPECT_EQ(pinger.pings, 1);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(object.SendMessage("Nothing"), 0);
    EXPECT_TRUE(log.Contains("SendMessage Nothing has no receiver on 'VantrelCMS'"));
}

TEST_F(MessageTest, HostCallbacksArriveBetweenFramesAndBadOnesAreLogged) {
    platform::HostCallbackQueue queue;
    engine.SetHostCallbacks(&queue);
    // One good entry and three bad ones: an unknown method, a method that wants an int while host
    // callbacks bring text, and an unknown object. The last is still reported after the two before
    // it failed, so one bad entry does not hold up the rest of the queue.
    queue.Push({"VantrelCMS", "OnConsentCallback", "true"});
    queue.Push({"VantrelCMS", "NoSuchMethod", "x"});
    queue.Push({"VantrelCMS", "SetChapter", "2"});
    queue.Push({"Nobody", "OnConsentCallback", "true"});
    EXPECT_TRUE(bridge.calls.empty());
    engine.Step(1.0 / 60);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"consent true"}));
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(log.Contains("SendMessage NoSuchMethod has no receiver on 'VantrelCMS'"));
    EXPECT_TRUE(
        log.Contains("Method 'SetChapter' of 'enginetest.Bridge' on 'VantrelCMS' takes int, got string"));
    EXPECT_TRUE(log.Contains("Host callback OnConsentCallback: no object 'Nobody'"));
}

TEST_F(MessageTest, InvokeOfAMethodThatIsNotThereIsRefused) {
    bridge.Invoke("Nothing", 0.1);
    // SetChapter exists but takes an int, and Invoke has no argument to give it, so it is refused
    // like the unknown name and leaves nothing pending.
    bridge.Invoke("SetChapter", 0.1);
    EXPECT_FALSE(bridge.IsInvoking());
    EXPECT_TRUE(log.Contains(
        "Trying to Invoke method: enginetest.Bridge.Nothing on 'VantrelCMS' couldn't be called."));
}

// A button and a group, as the UI controls implement the input hooks.
class Clickable : public engine::Component {
public:
    // Returns true whether or not the click counted, so the return value alone does not tell if
    // the button acted; `clicks` does.
    bool OnPointerClick() override {
        if (interactable) {
            ++clicks;
        }
        return true;
    }
    bool Interactable() const override { return interactable; }
    bool interactable = true;
    int clicks = 0;
};

class Group : public engine::Component {
public:
    bool BlocksRaycasts() const override { return blocks; }
    bool Interactable() const override { return interactable; }
    bool IgnoresParentGroups() const override { return ignoreParents; }
    // The defaults let a tap through, so a case changes just the flag it is about.
    bool blocks = true, interactable = true, ignoreParents = false;
};

struct TapCase {
    const char* name;
    const char* path;
    // Null leaves the tree as the test builds it.
    std::function<void(Engine&)> arrange;
    engine::TapOutcome outcome;
    int clicks;
};

void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

class TapTest : public ::testing::TestWithParam<TapCase> {};

// The tree is Canvas, Panel, ButtonNext, Label, with a group on each of the first two, so a tap on
// the button has an inner and an outer group to pass.
TEST_P(TapTest, ReachesTheButtonOnlyWhenThePlayerCouldTapIt) {
    Engine engine;
    Object& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Group>();
    Object& panel = engine.CreateObject("Panel", &canvas);
    panel.AddComponent<Group>();
    Object& button = engine.CreateObject("ButtonNext", &panel);
    Clickable& clickable = button.AddComponent<Clickable>();
    // Label has no component of its own; a tap on it has to climb to the button to be clicked.
    engine.CreateObject("Label", &button);
    if (GetParam().arrange) {
        GetParam().arrange(engine);
    }
    std::vector<engine::TapOutcome> seen;
    engine.SetTapObserver(
        [&seen](const std::string&, engine::TapOutcome outcome) { seen.push_back(outcome); });
    engine.Tap(GetParam().path);
    // Tap just queues the request; the dispatcher deals with it in the next step, so nothing has
    // been reported yet.
    EXPECT_TRUE(seen.empty());
    engine.Step(1.0 / 60);
    // Comparing the whole vector also checks that the observer hears of a tap exactly once.
    EXPECT_EQ(seen, std::vector<engine::TapOutcome>{GetParam().outcome});
    EXPECT_EQ(clickable.clicks, GetParam().clicks);
}

Group& PanelGroup(Engine& e) {
    return *e.Find("Canvas/Panel")->GetComponent<Group>();
}
Group& CanvasGroup(Engine& e) {
    return *e.Find("Canvas")->GetComponent<Group>();
}

using engine::TapOutcome;
// The outcomes keep apart reasons that all end in zero clicks. ButtonBack is not in the tree, so
// it is NotFound, while Panel exists but neither it nor Canvas handles clicks, so that tap ends as
// NoHandler.
INSTANTIATE_TEST_SUITE_P(
    Input, TapTest,
    ::testing::Values(
        TapCase{"Plain", "Canvas/Panel/ButtonNext", nullptr, TapOutcome::Clicked, 1},
        TapCase{"ChildBubblesToButton", "Canvas/Panel/ButtonNext/Label", nullptr, TapOutcome::Clicked, 1},
        TapCase{"EventSystemOff", "Canvas/Panel/ButtonNext",
                [](Engine& e) { e.SetEventSystemEnabled(false); }, TapOutcome::EventSystemOff, 0},
        TapCase{"Inactive", "Canvas/Panel/ButtonNext",
                [](Engine& e) { e.Find("Canvas/Panel")->SetActive(false); }, TapOutcome::Inactive, 0},
        TapCase{"Missing", "Canvas/Panel/ButtonBack", nullptr, TapOutcome::NotFound, 0},
        TapCase{"NotInteractable", "Canvas/Panel/ButtonNext",
                [](Engine& e) {
                    e.Find("Canvas/Panel/ButtonNext")->GetComponent<Clickable>()->interactable = false;
                },
                TapOutcome::NotInteractable, 0},
        TapCase{"GroupBlocks", "Canvas/Panel/ButtonNext", [](Engine& e) { CanvasGroup(e).blocks = false; },
                TapOutcome::Blocked, 0},
        TapCase{"GroupNotInteractable", "Canvas/Panel/ButtonNext",
                [](Engine& e) { CanvasGroup(e).interactable = false; }, TapOutcome::NotInteractable, 0},
        TapCase{"InnerGroupIgnoresParent", "Canvas/Panel/ButtonNext",
                [](Engine& e) {
                    // Canvas refuses, but Panel is nearer to the button and ignores its parents,
                    // so the search ends at Panel, whose own flag is still true.
                    CanvasGroup(e).interactable = false;
                    PanelGroup(e).ignoreParents = true;
                },
                TapOutcome::Clicked, 1},
        TapCase{"DisabledGroupDoesNotCount", "Canvas/Panel/ButtonNext",
                [](Engine& e) {
                    PanelGroup(e).blocks = false;
                    // Without this line the blocking Panel would stop the tap; a disabled group is
                    // passed over as if it were absent.
                    PanelGroup(e).SetEnabled(false);
                },
                TapOutcome::Clicked, 1},
        TapCase{"NoHandler", "Canvas/Panel", nullptr, TapOutcome::NoHandler, 0}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST(InputTest, BackKeyIsDownForOneFrame) {
    Engine engine;
    // Like a tap, the key press is held back until the next step. No release is reported anywhere
    // in this test: the key is down and held for one frame, up in the second and quiet in the
    // third.
    engine.PressBack();
    EXPECT_FALSE(engine.GetInput().GetKeyDown(engine::KeyCode::Escape));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(engine.GetInput().GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(engine.GetInput().GetKey(engine::KeyCode::Escape));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(engine.GetInput().GetKeyDown(engine::KeyCode::Escape));
    EXPECT_FALSE(engine.GetInput().GetKey(engine::KeyCode::Escape));
    EXPECT_TRUE(engine.GetInput().GetKeyUp(engine::KeyCode::Escape));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(engine.GetInput().GetKeyUp(engine::KeyCode::Escape));
}

// What the front-end reports before each step, and what the game reads during it.
TEST(InputTest, PointerPressAndReleaseLastOneFrameEach) {
    struct Frame {
        const char* report;  // "p": press, "r": release, "pr": both before the step, "": nothing
        const char* seen;    // "D": down, "H": held, "U": up
    };
    // The "pr" row is a tap shorter than a frame: down and held show first, and the up is put off
    // to the following frame, so the game sees both. In the last row a release without a press
    // reports nothing.
    const Frame frames[] = {{"", ""}, {"p", "DH"},  {"", "H"}, {"r", "U"},
                            {"", ""}, {"pr", "DH"}, {"", "U"}, {"r", ""}};
    Engine engine;
    engine::Input& input = engine.GetInput();
    float x = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.report + std::string(" / ") + frame.seen);
        const std::string report = frame.report;
        // A new position in each frame, 10 up to 80, so a stale one could not pass the check
        // below.
        x += 10;
        input.MovePointer({x, 5});
        if (report.find('p') != std::string::npos) {
            input.PressPointer({x, 5});
            input.SetTouchCount(1);
        }
        if (report.find('r') != std::string::npos) {
            input.ReleasePointer({x, 5});
            input.SetTouchCount(0);
        }
        engine.Step(1.0 / 60);
        const std::string seen = frame.seen;
        EXPECT_EQ(input.GetPointerDown(), seen.find('D') != std::string::npos);
        EXPECT_EQ(input.GetPointer(), seen.find('H') != std::string::npos);
        EXPECT_EQ(input.GetPointerUp(), seen.find('U') != std::string::npos);
        EXPECT_EQ(input.PointerPosition(), (engine::Vec2{x, 5}));
    }
    input.SetTouchCount(2);
    // The last row's release set the count to 0, and the new value waits for a step like the other
    // input.
    EXPECT_EQ(input.TouchCount(), 0) << "seen from the next step";
    engine.Step(1.0 / 60);
    EXPECT_EQ(input.TouchCount(), 2);
}

}  // namespace
}  // namespace enginetest
