// Scene loading: by name or build index, at once (next step) or in the background with activation
// held back, keeping the roots marked to survive loads.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

// The name is passed along only for the error message; the index decides which scene is loaded.
void Engine::LoadScene(std::string_view name) {
    Request(buildList_.IndexOf(name), name);
}

void Engine::LoadScene(int buildIndex) {
    Request(buildIndex, {});
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
    return Request(buildList_.IndexOf(name), name);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    return Request(buildIndex, {});
}

// Only records the request; ActivatePendingScene does the switch. The scene is checked first, so a
// failed request returns null and leaves an earlier pending load in place. A replaced load's
// handle gets no further progress, because only pendingLoad_ is advanced.
std::shared_ptr<SceneLoad> Engine::Request(int index, std::string_view name) {
    const std::string* scene = buildList_.NameAt(index);
    if (!scene) {
        const std::string which =
            name.empty() ? fmt::format("with build index {}", index) : fmt::format("'{}'", name);
        platform::Log::Error("Scene {} couldn't be loaded because it is not in the build list", which);
        return nullptr;
    }
    // A newer request replaces one that has not been activated yet.
    pendingLoad_ = std::make_shared<SceneLoad>();
    pendingLoad_->sceneName = *scene;
    pendingLoad_->buildIndex = index;
    return pendingLoad_;
}

void Engine::ActivatePendingScene() {
    if (!pendingLoad_) {
        return;
    }
    // Preparing a scene takes one step; then it waits for permission to activate.
    pendingLoad_->progress = 0.9f;
    if (!pendingLoad_->allowSceneActivation) {
        return;
    }
    // Moving the load out empties pendingLoad_ before any scene code runs, so a scene requested
    // during the switch is kept for a later step. The local pointer also keeps alive the name that
    // SwitchScene takes by reference.
    std::shared_ptr<SceneLoad> load = std::move(pendingLoad_);
    SwitchScene(load->sceneName, load->buildIndex);
    load->progress = 1;
    // Set after the switch, so OnSceneLoaded handlers still see the load as not done.
    load->isDone = true;
}

void Engine::SwitchScene(const std::string& name, int index) {
    // The roots are gathered as references before any is destroyed, because destruction can change
    // roots_ and may take another gathered root with it.
    std::vector<Ref<Object>> leaving;
    for (const auto& root : roots_) {
        if (!root->persistent_) {
            leaving.emplace_back(*root);
        }
    }
    for (const auto& ref : leaving) {
        if (Object* object = ref.Get()) {
            DestroyNow(*object);
        }
    }
    // Changed after the old roots are gone and before the builder runs, so teardown sees the old
    // scene and building sees the new one.
    activeScene_ = name;
    activeIndex_ = index;
    ++sceneLoads_;
    platform::Log::Debug("Loading scene {} ({})", name, index);
    {
        // The inner scope ends the hold before NotifySceneLoaded, which skips components that are
        // not awoken.
        LifecycleHold hold(*this);
        if (builder_) {
            builder_(*this, name);
        }
    }
    NotifySceneLoaded();
}

// Notifies components under all roots, persistent ones included. They are gathered first, so
// handlers may change the tree; components added by a handler are not notified in this round.
void Engine::NotifySceneLoaded() {
    const std::string name = activeScene_;
    const int index = activeIndex_;
    std::vector<Ref<Component>> notified;
    for (const auto& root : roots_) {
        std::vector<Object*> stack{root.get()};
        while (!stack.empty()) {
            Object* object = stack.back();
            stack.pop_back();
            for (const auto& component : object->components_) {
                notified.emplace_back(*component);
            }
            // Children are pushed in reverse so that the first is popped first. A root R with
            // children A and B, where A has a child A1, gives R, A, A1, B.
            for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) {
                stack.push_back(it->get());
            }
        }
    }
    for (const auto& ref : notified) {
        Component* component = ref.Get();
        if (component && component->awoken_ && !component->dead_) {
            component->OnSceneLoaded(name, index);
        }
    }
}

}  // namespace engine
