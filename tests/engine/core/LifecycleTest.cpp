// Lifecycle orders: what the engine calls, in which order, for the usual ways a component comes and goes.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::Object;
using Lines = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60;

struct LifecycleCase {
    // Also becomes the test's name suffix, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    // Builds the situation (the scene "Test" is loaded with `build` as its builder), then acts.
    std::function<void(Engine&)> build;
    // May be null; then the journal covers one plain frame.
    std::function<void(Engine&)> act;
    Lines expected;  // journal of `act` plus one frame step after it
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* out) {
    *out << c.name;
}

// JournalTest is already a fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second Test base.
class LifecycleTest : public JournalTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, CallsInOrder) {
    const LifecycleCase& c = GetParam();
    Engine engine;
    engine.SetBuildList(engine::BuildList({"Test"}));
    engine.SetSceneBuilder([&c](Engine& e, const std::string&) { c.build(e); });
    engine.LoadScene("Test");
    engine.Step(kFrame);
    // The first step loads the scene and runs its first frame. Taking the journal here drops those
    // lines, so the expected lists begin with what the act causes.
    log.Take();
    if (c.act) {
        c.act(engine);
    }
    engine.Step(kFrame);
    EXPECT_EQ(log.Take(), c.expected);
}

// Inside a scene build the hooks wait until the builder is done, so an object switched off here
// has not woken yet: the ActivatedLater case still sees A.Awake afterwards. Called outside a
// build, as in StartsInCreationOrderNotEnableOrder, Awake and OnEnable run right at AddComponent.
void Make(Engine& engine, const char* name, bool active = true) {
    Object& object = engine.CreateObject(name);
    object.AddComponent<Recorder>();
    object.SetActive(active);
}

void MakeTwo(Engine& engine) {
    Make(engine, "A");
    Make(engine, "B");
}

// During its next Update, `updater` switches the object `switched` off and on again.
std::function<void(Engine&)> SwitchOffAndOnDuringUpdate(const char* updater, const char* switched) {
    return [updater, switched](Engine& e) {
        // The act just plants this callback; it runs in the Update pass of the next step. With A
        // switching B, B has not had its turn and still updates after being enabled again. With B
        // switching A, A has had its turn and gets no second Update, and its return puts it behind
        // B, so B.LateUpdate comes before A.LateUpdate.
        e.Find(updater)->GetComponent<Recorder>()->onUpdate = [switched](Recorder& r) {
            r.onUpdate = nullptr;
            r.GetEngine().Find(switched)->SetActive(false);
            r.GetEngine().Find(switched)->SetActive(true);
        };
    };
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"SecondFrameOfActiveObject",
                      [](Engine& e) { Make(e, "A"); },
                      nullptr,
                      {"A.Update", "A.LateUpdate"}},
        LifecycleCase{"InactiveAtLoadStaysSilent", [](Engine& e) { Make(e, "A", false); }, nullptr, {}},
        LifecycleCase{"ActivatedLater",
                      [](Engine& e) { Make(e, "A", false); },
                      [](Engine& e) { e.Find("A")->SetActive(true); },
                      {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        LifecycleCase{"ChildOfInactiveParentActivated",
                      [](Engine& e) {
                          Object& parent = e.CreateObject("P");
                          // The recorder sits on the child alone, so the journal shows activation
                          // passing down from the parent.
                          e.CreateObject("C", &parent).AddComponent<Recorder>();
                          parent.SetActive(false);
                      },
                      [](Engine& e) { e.Find("P")->SetActive(true); },
                      {"C.Awake", "C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}},
        LifecycleCase{"DeactivatedAndBackAgain",
                      [](Engine& e) { Make(e, "A"); },
                      [](Engine& e) {
                          // Both switches take effect at once, between frames. Awake and Start
                          // belong to a component's first activation and are not repeated.
                          e.Find("A")->SetActive(false);
                          e.Find("A")->SetActive(true);
                      },
                      {"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}},
        LifecycleCase{"DisabledComponentAwakesButWaits",
                      [](Engine& e) {
                          Object& object = e.CreateObject("A");
                          // The expected list has no Awake: a disabled component on an active
                          // object wakes during the load, and that part of the journal was dropped
                          // before the act. OnEnable and Start are what it was still waiting for.
                          object.AddComponent<Recorder>().SetEnabled(false);
                      },
                      [](Engine& e) { e.Find("A")->GetComponent<Recorder>()->SetEnabled(true); },
                      {"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        LifecycleCase{"CloneAwakesWhenComplete",
                      [](Engine& e) { Make(e, "A"); },
                      [](Engine& e) { e.Clone(*e.Find("A")); },
                      {"A(Clone).Awake", "A(Clone).OnEnable", "A(Clone).Start", "A.Update", "A(Clone).Update",
                       "A.LateUpdate", "A(Clone).LateUpdate"}},
        LifecycleCase{"CloneOfInactiveStaysSilent",
                      [](Engine& e) { Make(e, "A", false); },
                      [](Engine& e) { e.Clone(*e.Find("A")); },
                      {}},
        LifecycleCase{"DestroyDuringUpdateHappensAtFrameEnd",
                      [](Engine& e) {
                          Make(e, "A");
                          Make(e, "B");
                      },
                      [](Engine& e) {
                          e.Find("A")->GetComponent<Recorder>()->onUpdate = [](Recorder& r) {
                              r.onUpdate = nullptr;
                              // Destroy marks B and leaves it in place: B still gets its Update
                              // and LateUpdate in this frame, and OnDisable and OnDestroy follow
                              // after the LateUpdate pass.
                              r.GetEngine().Destroy(*r.GetEngine().Find("B"));
                          };
                      },
                      {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"}},
        LifecycleCase{"ComponentAddedDuringUpdateStartsNextFrame",
                      [](Engine& e) { Make(e, "A"); },
                      [](Engine& e) {
                          e.Find("A")->GetComponent<Recorder>()->onUpdate = [](Recorder& r) {
                              r.onUpdate = nullptr;
                              // N wakes inside A's Update, but it has not started, so it is left
                              // out of this frame's LateUpdate as well.
                              r.GetEngine().CreateObject("N").AddComponent<Recorder>();
                          };
                      },
                      {"A.Update", "N.Awake", "N.OnEnable", "A.LateUpdate"}},
        LifecycleCase{"StartsInCreationOrderNotEnableOrder",
                      [](Engine& e) { Make(e, "A", false); },
                      [](Engine& e) {
                          // B is enabled first, yet A was created first, during the load. Start,
                          // Update and LateUpdate follow creation, so A leads in all three.
                          Make(e, "B");
                          e.Find("A")->SetActive(true);
                      },
                      {"B.Awake", "B.OnEnable", "A.Awake", "A.OnEnable", "A.Start", "B.Start", "A.Update",
                       "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        // Switched off and on during the Update pass: Update that frame only if its turn had not come.
        LifecycleCase{"OffAndOnBeforeItsTurnKeepsItsUpdate",
                      MakeTwo,
                      SwitchOffAndOnDuringUpdate("A", "B"),
                      {"A.Update", "B.OnDisable", "B.OnEnable", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
        LifecycleCase{"OffAndOnAfterItsTurnWaitsForTheNextFrame",
                      MakeTwo,
                      SwitchOffAndOnDuringUpdate("B", "A"),
                      {"A.Update", "B.Update", "A.OnDisable", "A.OnEnable", "B.LateUpdate", "A.LateUpdate"}},
        LifecycleCase{"DestroyedBeforeStartNeverStarts",
                      [](Engine& e) { Make(e, "A", false); },
                      [](Engine& e) {
                          e.Find("A")->SetActive(true);
                          // Activation has already woken A, so it is owed OnDisable and OnDestroy.
                          // Since it is marked before its first frame, Start, Update and
                          // LateUpdate are all left out, unlike B in the destroy case above, which
                          // had started.
                          e.Destroy(*e.Find("A"));
                      },
                      {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

TEST_F(JournalTest, SceneLoadRunsAwakeOfAllThenNoticeThenStartInCreationOrder) {
    Engine engine;
    engine.SetBuildList(engine::BuildList({"Loading", "Menu"}));
    // The builder ignores the scene name, so Menu and Loading get the same two objects.
    engine.SetSceneBuilder([](Engine& e, const std::string&) {
        Object& a = e.CreateObject("A");
        a.AddComponent<Recorder>();
        e.CreateObject("B", &a).AddComponent<Recorder>();
    });
    // The index counts from 0 in the build list, so 1 is Menu.
    engine.LoadScene(1);
    EXPECT_TRUE(log.Take().empty()) << "a load takes effect at the next step";
    engine.Step(kFrame);
    // Awake and OnEnable run as a pair, A's both before B's, while the scene notice and Start each
    // wait until the previous round has reached both components.
    EXPECT_EQ(log.Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.SceneLoaded Menu 1",
                                 "B.SceneLoaded Menu 1", "A.Start", "B.Start", "A.Update", "B.Update",
                                 "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_EQ(engine.ActiveSceneName(), "Menu");
    EXPECT_EQ(engine.ActiveSceneBuildIndex(), 1);

    // Pause and resume are delivered inside the call; no step is needed.
    engine.NotifyApplicationPause(true);
    engine.NotifyApplicationPause(false);
    EXPECT_EQ(log.Take(), (Lines{"A.Pause", "B.Pause", "A.Resume", "B.Resume"}));

    engine.LoadScene("Loading");
    engine.Step(kFrame);
    const Lines lines = log.Take();
    // The old objects are torn down before the new scene's are woken, component by component and
    // parent first. The lines after these four belong to the newly built A and B, so they are cut
    // off here.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(JournalTest, AddingToActiveObjectAwakesAtOnceUnlessHeld) {
    Engine engine;
    Object& object = engine.CreateObject("A");
    object.AddComponent<Recorder>();
    EXPECT_EQ(log.Take(), (Lines{"A.Awake", "A.OnEnable"}));
    {
        // The hold ends with this scope, and its destructor runs the waiting hooks. The braces are
        // what puts B's Awake between the two checks.
        Engine::LifecycleHold hold(engine);
        engine.CreateObject("B").AddComponent<Recorder>();
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_EQ(log.Take(), (Lines{"B.Awake", "B.OnEnable"}));
}

// Held components that are gone before their turn never wake; a clone made by an Awake of the
// batch wakes inside it.
TEST_F(JournalTest, HeldComponentsGoneBeforeTheirTurnNeverWake) {
    Engine engine;
    {
        Engine::LifecycleHold hold(engine);
        Recorder& first = engine.CreateObject("A").AddComponent<Recorder>();
        engine.CreateObject("B").AddComponent<Recorder>();
        engine.CreateObject("C").AddComponent<Recorder>();
        // C goes while the batch is still held, so it leaves no line at all: without an Awake
        // there is no OnDisable or OnDestroy either.
        engine.DestroyImmediate(*engine.Find("C"));
        // The clone takes a copy of this callback with it, flag included. On A's Awake the
        // exchange returns false and sets the flag; the clone then copies true and returns early.
        // If the flag were set after the Clone call, each clone would make another.
        first.onAwake = [&engine, done = false](Recorder&) mutable {
            if (std::exchange(done, true)) {
                return;  // the clone's copy
            }
            // Here the batch is already running and B is next in it, so the release must cope with
            // entries that vanish while it works through them.
            engine.DestroyImmediate(*engine.Find("B"));
            engine.Clone(*engine.Find("A"));
        };
    }
    // The clone's Awake and OnEnable both run inside A's Awake, hence before A.OnEnable.
    EXPECT_EQ(log.Take(), (Lines{"A.Awake", "A(Clone).Awake", "A(Clone).OnEnable", "A.OnEnable"}));
    engine.Step(kFrame);
    // The clone was enabled before A, but A was created first and so starts first.
    EXPECT_EQ(log.Take(), (Lines{"A.Start", "A(Clone).Start", "A.Update", "A(Clone).Update", "A.LateUpdate",
                                 "A(Clone).LateUpdate"}));
}

}  // namespace
}  // namespace enginetest
