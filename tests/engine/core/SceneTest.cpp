// Scenes: the build list, loads by name and index, background loads held at 0.9, survivors.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::Object;

constexpr double kFrame = 1.0 / 60;

// A manager that lives for the whole run; copies that later scenes bring destroy themselves.
struct Holder {
    // The object of the first manager to wake; later managers compare their owner with it to see
    // that they are copies.
    Object* instance = nullptr;
    // Counts the copies too, since it goes up before a manager checks whether it is one.
    int awakes = 0;
    bool destroyAtOnce = false;
    std::vector<std::string> heard;  // the scenes whose loads the managers heard of
};

class SoundManager : public engine::Component {
public:
    // The first manager to wake claims the slot and makes its object persistent. A later one finds
    // the slot taken by another object, destroys its own and returns before it can claim anything.
    void Awake() override {
        ++holder->awakes;
        if (holder->instance && holder->instance != &Owner()) {
            if (holder->destroyAtOnce) {
                // The object is to be treated as gone after this call, so nothing of the component
                // is touched before returning.
                GetEngine().DestroyImmediate(Owner());
            } else {
                GetEngine().Destroy(Owner());
            }
            return;
        }
        holder->instance = &Owner();
        GetEngine().DontDestroyOnLoad(Owner());
    }
    void Start() override { ++starts; }
    void OnSceneLoaded(const std::string& scene, int) override { holder->heard.push_back(scene); }
    // Static because the engine creates the components from the scene builder, which leaves no
    // other way in for the fixture's data. SceneTest sets it before the first load and clears it
    // at the end; Awake and OnSceneLoaded use it unchecked.
    static inline Holder* holder = nullptr;
    int starts = 0;
};

class SceneTest : public JournalTest {
protected:
    SceneTest() {
        SoundManager::holder = &holder;
        engine.SetBuildList(engine::BuildList({"Loading", "MainMenu", "scene_1"}));
        // Each scene brings its own Canvas and its own SoundManager, so each load after the first
        // creates a copy that has to remove itself. The names go into `built` to show which scenes
        // were really constructed.
        engine.SetSceneBuilder([this](Engine& e, const std::string& scene) {
            built.push_back(scene);
            e.CreateObject("Canvas").AddComponent<Recorder>();
            e.CreateObject("SoundManager").AddComponent<SoundManager>();
        });
    }
    ~SceneTest() override { SoundManager::holder = nullptr; }

    int CountRoots(const std::string& name) const {
        int count = 0;
        for (std::size_t i = 0; i < engine.RootCount(); ++i) {
            // The comparison counts as 0 or 1.
            count += engine.RootAt(i).Name() == name;
        }
        return count;
    }

    Holder holder;
    std::vector<std::string> built;
    // Declared last so that it is destroyed first, while the holder and the list its builder
    // writes to still exist.
    Engine engine;
};

TEST_F(SceneTest, BackgroundLoadIsHeldAtNinetyPercentUntilActivationIsAllowed) {
    engine.LoadScene("Loading");
    engine.Step(kFrame);
    auto load = engine.LoadSceneAsync("MainMenu");
    ASSERT_NE(load, nullptr);
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress, 0);
    // The first step already brings progress to 0.9; the others show that it stays there and that
    // the old scene remains active for as long as activation is withheld.
    for (int i = 0; i < 5; ++i) {
        engine.Step(kFrame);
        EXPECT_FLOAT_EQ(load->progress, 0.9f);
        EXPECT_FALSE(load->isDone);
        EXPECT_EQ(engine.ActiveSceneName(), "Loading");
    }
    load->allowSceneActivation = true;
    // Drops what was recorded while waiting, so the count below covers only the step that
    // activates the scene.
    log.Take();
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    EXPECT_EQ(engine.ActiveSceneBuildIndex(), 1);
    // Five steps of waiting did not build the scene repeatedly: each name appears once.
    EXPECT_EQ(built, (std::vector<std::string>{"Loading", "MainMenu"}));
    const auto lines = log.Take();
    // The Canvas of the new scene hears of its own load exactly once, with index 1 because
    // MainMenu is second in the build list.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Canvas.SceneLoaded MainMenu 1"), 1);
}

TEST_F(SceneTest, SurvivorStaysWhileLaterCopiesDestroyThemselvesAtCreation) {
    engine.LoadScene(0);
    engine.Step(kFrame);
    Object* survivor = holder.instance;
    ASSERT_NE(survivor, nullptr);
    const engine::Ref<SoundManager> manager = *survivor->GetComponent<SoundManager>();
    for (const char* scene : {"MainMenu", "scene_1", "MainMenu"}) {
        engine.LoadScene(scene);
        engine.Step(kFrame);
        // Destroy only marks the copy, but by the time the step returns it has been removed and a
        // single manager is left.
        EXPECT_EQ(CountRoots("SoundManager"), 1) << scene;
        EXPECT_EQ(CountRoots("Canvas"), 1) << scene;
        EXPECT_EQ(engine.Find("SoundManager"), survivor);
    }
    // One for the survivor and one for each of the three later loads.
    EXPECT_EQ(holder.awakes, 4);
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->starts, 1) << "the copies never start";
}

TEST_F(SceneTest, CopyDestroyedAtOnceIsGoneBeforeTheLoadNotice) {
    holder.destroyAtOnce = true;
    engine.LoadScene("Loading");
    engine.Step(kFrame);
    engine.LoadScene("MainMenu");
    engine.Step(kFrame);
    EXPECT_EQ(holder.awakes, 2);
    // The survivor adds one entry per load, including the load that created it. A copy that still
    // got the notice would add a second "MainMenu".
    EXPECT_EQ(holder.heard, (std::vector<std::string>{"Loading", "MainMenu"})) << "only the survivor hears";
    EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(CountRoots("SoundManager"), 1);
}

// Needs the journal for its recorders but no scenes, so the test makes its engine and objects by
// hand.
class FindObjectsTest : public JournalTest {};

TEST_F(FindObjectsTest, FindsEveryComponentOfTheTypeAndDestroysAtOnce) {
    Engine engine;
    Object& a = engine.CreateObject("A");
    Object& b = engine.CreateObject("B", &a);
    Object& c = engine.CreateObject("C");
    Recorder* first = &b.AddComponent<Recorder>();
    Recorder* second = &c.AddComponent<Recorder>();
    Object& off = engine.CreateObject("Off", &c);
    Recorder* inactive = &off.AddComponent<Recorder>();
    off.SetActive(false);
    // Results come in hierarchy order, with B below A before C. The component on the inactive
    // object is left out unless the argument is true.
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, second}));
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{first, second, inactive}));
    const engine::Ref<Object> handle = b;
    // Removes the lines written while the objects were set up, leaving only the destruction to
    // compare.
    log.Take();
    engine.DestroyImmediate(b);
    // Both calls come without a step in between, disabling before destroying.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"B.OnDisable", "B.OnDestroy"}));
    EXPECT_FALSE(handle) << "handles read none at once";
    EXPECT_EQ(engine.Find("A/B"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{second}));
    engine.Step(kFrame);
    // The first step starts C before updating it. B is gone and Off is inactive, so neither leaves
    // a line.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"C.Start", "C.Update", "C.LateUpdate"}));
}

struct MoveCase {
    const char* name;
    bool fromSurvivor;  // the moved object starts as the child of a survivor, else of a scene root
    bool toRoots;       // moved out to the roots, else under the other one
    bool survives;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class SurvivorMoveTest : public ::testing::TestWithParam<MoveCase> {};

// An object belongs to the scene of its root: moving it out to the roots keeps that scene.
TEST_P(SurvivorMoveTest, ObjectKeepsTheSceneOfItsRoot) {
    Engine engine;
    engine.SetBuildList(engine::BuildList({"One", "Two"}));
    // No scene builder is set; the load only provides an active scene for the objects below to
    // belong to, which the load of "Two" then replaces.
    engine.LoadScene("One");
    engine.Step(kFrame);
    Object& survivor = engine.CreateObject("Survivor");
    engine.DontDestroyOnLoad(survivor);
    Object& sceneRoot = engine.CreateObject("Canvas");
    Object& moved = engine.CreateObject("Moved", GetParam().fromSurvivor ? &survivor : &sceneRoot);
    // Goes to the roots or to whichever parent the object did not start under. UnderSurvivor, for
    // example, starts below the Canvas and ends below the survivor, so it outlives the load, while
    // OutOfSceneRoot becomes a root of the old scene and goes with it.
    moved.SetParent(GetParam().toRoots ? nullptr : GetParam().fromSurvivor ? &sceneRoot : &survivor);
    const engine::Ref<Object> ref = moved;
    engine.LoadScene("Two");
    engine.Step(kFrame);
    EXPECT_EQ(static_cast<bool>(ref), GetParam().survives);
}

INSTANTIATE_TEST_SUITE_P(Moves, SurvivorMoveTest,
                         ::testing::Values(MoveCase{"OutOfSurvivor", true, true, true},
                                           MoveCase{"OutOfSceneRoot", false, true, false},
                                           MoveCase{"UnderSurvivor", false, false, true},
                                           MoveCase{"UnderSceneRoot", true, false, false}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SceneTest, UnknownScenesAreAnErrorAndChangeNothing) {
    platform::LogCapture capture;
    engine.LoadScene("MainMenu");
    // The valid request made just before must stay in force, which is why MainMenu is active after
    // the step.
    engine.LoadScene("Nowhere");
    // The list holds three scenes, so valid indices are 0 to 2. A background load that cannot
    // begin returns null instead of an operation.
    EXPECT_EQ(engine.LoadSceneAsync(7), nullptr);
    engine.Step(kFrame);
    EXPECT_EQ(engine.ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(capture.Contains("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
    EXPECT_TRUE(capture.Contains("build index 7"));
}

TEST_F(SceneTest, ApplicationSettingsAreKept) {
    EXPECT_EQ(engine.SleepTimeout(), Engine::kSystemSleep);
    engine.SetSleepTimeout(Engine::kNeverSleep);
    EXPECT_EQ(engine.SleepTimeout(), Engine::kNeverSleep);
    engine.UnloadUnusedAssets();
    // Unloading is observed only as a count of requests.
    EXPECT_EQ(engine.UnloadUnusedAssetsRequests(), 1);
    EXPECT_FALSE(engine.QuitRequested());
    // Sets a flag that can be read back; the test itself runs on.
    engine.Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST(BuildListTest, ReadsNamesInOrderAndSkipsBadEntries) {
    platform::LogCapture capture;
    // The third line has no name and the fifth repeats "Loading"; both are reported with their
    // line in the text and take up no index. MainMenu therefore gets index 1, and index 2 is
    // already past the end.
    auto list = engine::BuildList::Parse(
        "<BuildList>\n<Scene name=\"Loading\"/>\n<Scene/>\n<Scene name=\"MainMenu\"/>\n<Scene "
        "name=\"Loading\"/>\n"
        "</BuildList>",
        "BuildList.xml");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Size(), 2u);
    EXPECT_EQ(list->IndexOf("MainMenu"), 1);
    EXPECT_EQ(*list->NameAt(0), "Loading");
    EXPECT_EQ(list->NameAt(2), nullptr);
    EXPECT_EQ(list->IndexOf("scene_1"), -1);
    EXPECT_TRUE(capture.Contains("BuildList.xml:3: scene without a name skipped"));
    EXPECT_TRUE(capture.Contains("BuildList.xml:5: scene 'Loading' listed twice"));

    // Bad entries are only skipped, but a different root element or an unclosed document yields no
    // list at all.
    EXPECT_FALSE(engine::BuildList::Parse("<Scenes/>", "Other.xml"));
    EXPECT_FALSE(engine::BuildList::Parse("<BuildList>", "Broken.xml"));
}

}  // namespace
}  // namespace enginetest
