#pragma once
// The running engine as the game's static lookups see it (`Aplikacija::Instance()`,
// `VantrelCMS::Instance()`, ...). A front-end or a test installs its engine for as long as it runs;
// each lookup keeps what it found in a handle that reads as none once that object's scene is gone,
// and then looks again.
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace TemplateStory {

class SceneLookup {
public:
    // Null when no engine runs.
    static engine::Engine* Current() { return current_; }

    // Installs `engine` while it lives; the engine installed before comes back afterwards.
    class Scope {
    public:
        explicit Scope(engine::Engine& engine) : previous_(current_) { current_ = &engine; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        engine::Engine* previous_;
    };

    // The first active T of the loaded scenes, cached until it is destroyed.
    template <typename T>
    class Cached {
    public:
        T* Get() {
            T* found = cache_.Get();
            if (found == nullptr || &found->GetEngine() != current_ || found->Owner().IsDestroyMarked()) {
                cache_ = current_ != nullptr ? current_->FindObjectOfType<T>() : nullptr;
            }
            return cache_.Get();
        }

    private:
        engine::Ref<T> cache_;
    };

private:
    static inline engine::Engine* current_ = nullptr;
};

}  // namespace TemplateStory
