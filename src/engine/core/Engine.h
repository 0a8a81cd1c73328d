#pragma once
// Owns one running game: the scene tree, the component registry, the frame step, timed sequences and
// delayed calls, scenes, input between frames and the application notices. Two engines share nothing.
//
// Step(dt), in this order: activate a scene whose load completed → Start for new components →
// deliver queued input (taps, back key) and host messages → Update → resume timed sequences, then due
// delayed calls → AnimatorStep → LateUpdate, then end-of-frame sequences → destroy what was marked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/BuildList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Owned.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/Sequence.h"

namespace platform {
class HostCallbackQueue;
class Resources;
struct HostCallback;
}  // namespace platform

namespace engine {

class CloneMap;
class Object;

// Builds the objects of a scene (the layout loader provides one). Lifecycle calls are held while it
// runs, so components see their settings complete in Awake.
using SceneBuilder = std::function<void(Engine&, const std::string& sceneName)>;

// What became of a player's tap.
enum class TapOutcome { Clicked, NoHandler, NotFound, Inactive, Blocked, NotInteractable, EventSystemOff };
std::string_view TapOutcomeName(TapOutcome outcome);

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    ComponentRegistry& Registry() { return registry_; }

    // The content that components read as they are set up (animator controllers, audio clips, sprite
    // meshes). Not owned. A layout build lends its loader's resources while it runs if none is set; a
    // scene builder from a loader gives them for good.
    void SetResources(const platform::Resources* resources) { resources_ = resources; }
    const platform::Resources* GetResources() const { return resources_; }

    // Per-engine state of the rooms above the core (the audio output, the controller cache): made on
    // first use, destroyed with the engine, never shared with another engine.
    template <typename T>
    T& Extension() {
        std::shared_ptr<void>& slot = extensions_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    // Objects. A new object is active, a root of the current scene when `parent` is null.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Copies `original` with its subtree and components (copy name + "(Clone)") under `parent`
    // (null: a root). Awake/OnEnable run once the whole copy exists.
    Object& Clone(const Object& original, Object* parent = nullptr);
    // Marks for destruction at the end of the frame (OnDisable, OnDestroy, then gone; handles read
    // none afterwards). Marked components get no Start.
    void Destroy(Object& object);
    void Destroy(Component& component);
    // Destroys at once: the object leaves the tree (Find, handles and notices no longer reach it),
    // OnDisable and OnDestroy run now, its sequences and delayed calls end. Its memory is freed at
    // the end of the step, as code up the stack may still hold it. For a duplicate that must not
    // hear the current load's notice.
    void DestroyImmediate(Object& object);
    // Keeps a root object across scene loads (a warning and nothing else for a non-root).
    void DontDestroyOnLoad(Object& object);

    // "Canvas/Panel/Talk": the first segment names a root object of the loaded scenes (persistent
    // ones included, inactive ones too). A single name not found among the roots is looked for
    // through the whole tree, depth first. Null if absent.
    Object* Find(std::string_view path) const;
    std::size_t RootCount() const { return roots_.size(); }
    Object& RootAt(std::size_t index) const { return *roots_[index]; }
    // The first component of type T in the loaded scenes, depth first.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every component of type T in the loaded scenes, depth first.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Holds Awake/OnEnable of the components created while a hold lasts; when the last hold ends
    // they run in creation order for those whose objects are active.
    class LifecycleHold {
    public:
        explicit LifecycleHold(Engine& engine);
        ~LifecycleHold();
        LifecycleHold(const LifecycleHold&) = delete;
        LifecycleHold& operator=(const LifecycleHold&) = delete;

    private:
        Engine& engine_;
    };

    // Frame step and time.
    void Step(double dt);
    double Time() const { return clock_.time; }  // scaled seconds since start, as of this frame
    double UnscaledTime() const { return unscaledTime_; }
    double DeltaTime() const { return deltaTime_; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }  // from the next step
    std::uint64_t FrameCount() const { return clock_.frame; }

    // Scenes. Loads take effect at the start of the next frame step: the previous scene's objects are
    // destroyed (persistent ones stay), the builder makes the new ones, then every awoken component
    // gets OnSceneLoaded(name, build index). Unknown names and indices are an error log.
    void SetBuildList(BuildList list) { buildList_ = std::move(list); }
    const BuildList& GetBuildList() const { return buildList_; }
    void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Null (with an error log) for an unknown scene. The handle stays valid until the next load.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // How many scenes have been switched to so far.
    std::uint64_t SceneLoadCount() const { return sceneLoads_; }
    int ActiveSceneBuildIndex() const { return activeIndex_; }

    // Application.
    void NotifyApplicationPause(bool paused);  // OnApplicationPause to every awoken component, now
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleep = -2;
    void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    int SleepTimeout() const { return sleepTimeout_; }
    void UnloadUnusedAssets() { ++unloadRequests_; }
    int UnloadUnusedAssetsRequests() const { return unloadRequests_; }

    // Input between frames, delivered by the next step in arrival order. A tap reaches the object's
    // click handler only while the UI event dispatcher is on, the object is active and no group
    // blocks or disables it (see Component's input hooks). The back key is KeyCode::Escape in Input.
    void Tap(std::string path);
    // A tap on this very object (a pointer's: siblings may share its name); none once it is gone.
    void Tap(Object& object);
    // A player's swipe on the object at `path`, checked and reported like a tap (see OnSwipe).
    void Swipe(std::string path, int direction);
    void PressBack();
    void SetEventSystemEnabled(bool enabled) { eventSystemEnabled_ = enabled; }
    bool EventSystemEnabled() const { return eventSystemEnabled_; }
    const Input& GetInput() const { return input_; }
    // Front-ends report the pointer and touches here between steps.
    Input& GetInput() { return input_; }
    // Told of every tap as it is delivered (the headless runner reports them).
    void SetTapObserver(std::function<void(const std::string& path, TapOutcome)> observer);
    // Host callbacks are taken from this queue each step and sent to the named object's method with
    // the text as argument.
    void SetHostCallbacks(platform::HostCallbackQueue* queue) { hostCallbacks_ = queue; }
    void DeliverHostCallback(const platform::HostCallback& callback);
    // Delivers a tap now, bypassing the queue.
    TapOutcome DeliverTap(std::string_view path);
    TapOutcome DeliverTap(Object& target);
    TapOutcome DeliverSwipe(std::string_view path, int direction);

private:
    friend class Object;
    friend class Component;
    friend struct ObjectDeleter;
    friend struct ComponentDeleter;
    friend struct SequencePromise;

    struct Invocation {
        Component* owner;
        std::string method;
        double dueAt;
        double repeat;  // 0: once
        std::uint64_t frame;
    };
    struct PendingInput {
        enum Kind { TapObject, SwipeObject, BackKey } kind;
        std::string path;
        Ref<Object> object;  // with `byObject`: a tap on this object rather than on the path
        bool byObject = false;
        int direction = 0;  // a swipe's
    };
    // Whether a player's input reaches `target` (active, no group in the way): Clicked when it does.
    TapOutcome Reach(Object& target) const;
    // The first usable component from `target` upwards whose `handles` answers true.
    static bool Handled(Object& target, const std::function<bool(Component&)>& handles);
    struct Phase {  // components of one per-frame phase; removal leaves a hole, compacted before use
        static constexpr std::size_t kIdle = static_cast<std::size_t>(-1);
        std::vector<Component*> members;
        bool holes = false;
        std::size_t cursor = kIdle;  // the member running now, while the pass runs
        // Members that left during the running pass, with their places: one that comes back before
        // its turn gets it back.
        std::vector<std::pair<const Component*, std::size_t>> vacated;
    };

    // Lifecycle.
    void OnCreated(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void ReleaseHold();
    void Join(Component& component);
    void Leave(Component& component);
    Object& CopyTree(const Object& original, Object* parent, CloneMap& map, const Object* top);
    // After a move: a subtree is marked for destruction where it was marked itself or its new
    // parent is, no longer because of the parent it left.
    void RefreshDestroyMarks(Object& object);
    static void MarkTree(Object& object);
    void Unlist(Component& component);
    void UnlistTree(Object& object);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void RunDestroyCallbacks(Object& object);
    void DestroyMarked();

    // Sequences and delayed calls.
    SequenceId Start(Component& owner, std::string name, Sequence sequence);
    void Route(SequenceHandle handle);  // after Start or a resume outside the frame pass
    // After a resume: ends a finished or stopped sequence, hands one waiting for the end of the frame
    // to that pass, starts a pause's count; true if it waits in the frame pass. Out of line, so that
    // the frame pass's common path stays short.
    [[gnu::noinline]] bool Settle(SequenceHandle handle);
    void Unlink(SequenceRun& run);  // from its owner's list
    void Finish(SequenceHandle handle);
    void StopRun(SequenceRun& run);
    void ResumeFramePass();
    void ResumeEndOfFramePass();
    void AddInvocation(Component& owner, std::string method, double delay, double repeat);
    void RunInvocations();
    void CancelInvocations(const Component& owner, std::string_view method, bool all);
    bool HasInvocation(const Component& owner, std::string_view method, bool any) const;

    // Scenes and input.
    void RunStarts();
    void NotifySceneLoaded();
    void ActivatePendingScene();
    void SwitchScene(const std::string& name, int index);
    std::shared_ptr<SceneLoad> Request(int index, std::string_view name);
    void DeliverInput();

    BlockPool blocks_;  // first in, last out: everything below may hold its blocks
    ComponentRegistry registry_;
    const platform::Resources* resources_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
    ObjectList roots_;

    int holds_ = 0;
    // Components created under a hold, in creation order. Unlist takes out one that goes before its
    // turn, so plain pointers do (no handle to make for each).
    std::vector<Component*> heldComponents_;
    std::size_t releasing_ = 0;  // where the batch of the release now running ends (0: none running)
    std::vector<Component*> pendingStart_;
    std::uint64_t createdComponents_ = 0;
    Phase update_, lateUpdate_, animator_;
    std::vector<Ref<Object>> markedObjects_;
    std::vector<ObjectPtr> destroyedNow_;  // freed at the end of the step
    std::vector<Ref<Component>> markedComponents_;

    std::vector<SequenceHandle> frameSequences_;
    std::vector<SequenceHandle> frameScratch_;
    std::vector<SequenceHandle> endSequences_;
    std::vector<SequenceHandle> endScratch_;
    SequenceId nextSequenceId_ = 1;
    std::vector<Invocation> invocations_;

    FrameClock clock_;
    double unscaledTime_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;

    BuildList buildList_;
    SceneBuilder builder_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    std::string activeScene_;
    int activeIndex_ = -1;
    std::uint64_t sceneLoads_ = 0;

    bool quitRequested_ = false;
    int sleepTimeout_ = kSystemSleep;
    int unloadRequests_ = 0;

    std::vector<PendingInput> pendingInput_;
    Input input_;
    bool eventSystemEnabled_ = true;
    std::function<void(const std::string&, TapOutcome)> tapObserver_;
    platform::HostCallbackQueue* hostCallbacks_ = nullptr;
};

}  // namespace engine
