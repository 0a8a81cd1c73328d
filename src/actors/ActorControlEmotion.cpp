// Emotion blends and the single-layer (talk) blends of a rig.
#include <algorithm>

#include "actors/ActorControl.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace TemplateStory {

using platform::Log;

namespace {

constexpr const char* kEmotionBlend = "EmotionBlend";
// Short enough to be kept without an allocation: a talk switch starts one of them.
constexpr const char* kBlendIn = "LayerBlendIn";
constexpr const char* kBlendOut = "LayerBlendOut";

// The single layer of a talk blend, found by name once for each controller the animator plays.
class SingleLayer {
public:
    SingleLayer(std::string_view name, const engine::Animator* animator) : name_(name) { Find(animator); }

    float Weight(const engine::Animator* animator) const {
        return animator && index_ >= 0 ? animator->GetLayerWeight(index_) : 0.0f;
    }
    void Set(engine::Animator* animator, float weight) {
        if (animator == nullptr) {
            return;
        }
        if (animator->Controller() != controller_) {
            Find(animator);
        }
        if (index_ >= 0) {
            animator->SetLayerWeight(index_, weight);
        }
    }

private:
    void Find(const engine::Animator* animator) {
        controller_ = animator ? animator->Controller() : nullptr;
        index_ = animator ? animator->GetLayerIndex(name_) : -1;
    }

    std::string_view name_;
    int index_ = -1;
    const engine::AnimatorController* controller_ = nullptr;
};

// The list the field shows, copied only when it differs, into the storage it already has.
void Show(std::optional<std::vector<std::string>>& field, const std::vector<std::string>* layers) {
    if (layers == nullptr) {
        field.reset();
    } else if (!field) {
        field.emplace(*layers);
    } else if (*field != *layers) {
        *field = *layers;
    }
}

}  // namespace

void ActorControl::SetEmoLayer(std::string_view layer, float weight) {
    if (engine::Animator* animator = anim.Get()) {
        int index = animator->GetLayerIndex(layer);
        if (index >= 0) {
            animator->SetLayerWeight(index, weight);
        }
    }
}

float ActorControl::GetEmoLayer(std::string_view layer) const {
    engine::Animator* animator = anim.Get();
    int index = animator ? animator->GetLayerIndex(layer) : -1;
    return index >= 0 ? animator->GetLayerWeight(index) : 0.0f;
}

void ActorControl::FireTrigger(const std::string& name) {
    if (engine::Animator* animator = anim.Get()) {
        animator->SetTrigger(name);
    }
}

void ActorControl::ChangeEmotion(const std::string& name) {
    if (!anim) {
        Log::Error("ActorControl.ChangeEmotion: the rig \"{}\" has no animator", Owner().Path());
        return;
    }
    int value = GlobalEnum::GetEnumType<GlobalEnum::ActorEmotion>(name);
    if (value >= static_cast<int>(GlobalEnum::Names<GlobalEnum::ActorEmotion>().size())) {
        return;  // not one of the six emotions: logged above
    }
    auto target = static_cast<GlobalEnum::ActorEmotion>(value);
    // The same target, even half-way: the running blend goes on undisturbed.
    if (target == emoToChange) {
        return;
    }
    const bool interrupted = IsSequenceRunning(kEmotionBlend);
    emoCurrent = emoToChange;
    emoToChange = target;
    auto layersOf = [this](GlobalEnum::ActorEmotion emotion) {
        return myActorData ? myActorData->dicEmoParameter.Find(GlobalEnum::Name(emotion)) : nullptr;
    };
    const std::vector<std::string>* current = layersOf(emoCurrent);
    const std::vector<std::string>* toChange = layersOf(emoToChange);
    Show(listEmoCurrent, current);
    Show(listEmoToChange, toChange);
    // What the cut-off blend was fading out keeps fading, from where it stands, so that quick taps
    // never leave two faces showing.
    blend_.Begin(emoCurrent, current, emoToChange, toChange, interrupted, *anim);
    // A running blend starts over where it is, with the new lists: its first pass now, the others
    // from the next frame on, as a blend started afresh would, without a new sequence each tap.
    if (interrupted) {
        EmotionPass();
    } else {
        StartSequence(kEmotionBlend, EmotionBlend());
    }
}

// Passes until both weights are through, then the final weights and one more frame. Each change
// while it runs begins the fade again (ChangeEmotion makes the first pass itself).
engine::Sequence ActorControl::EmotionBlend() {
    const engine::Engine& engine = GetEngine();
    for (;;) {
        // A change made earlier in this frame has made this frame's pass.
        while (blend_.passFrame == engine.FrameCount() || EmotionPass()) {
            co_await engine::NextFrame();
        }
        if (engine::Animator* animator = anim.Get()) {
            blend_.Follow(*animator);
            if (blend_.in) {
                ActorControlLayers::Write(*animator, *blend_.in, 1);
            }
            if (blend_.out) {
                ActorControlLayers::Write(*animator, *blend_.out, 0);
            }
            for (const FadingLayer& layer : blend_.fading) {
                if (layer.index >= 0) {
                    animator->SetLayerWeight(layer.index, 0);
                }
            }
        }
        blend_.fading.clear();
        const unsigned begun = blend_.begun;
        co_await engine::NextFrame();
        if (blend_.begun == begun) {
            break;  // no change in the closing frame
        }
    }
}

bool ActorControl::EmotionPass() {
    float& wCurrent = blend_.wCurrent;
    float& wToChange = blend_.wToChange;
    if (!(wCurrent > -0.01f && wToChange < 1.01f)) {
        return false;
    }
    const engine::Engine& engine = GetEngine();
    const float step = static_cast<float>(engine.DeltaTime()) * speed;
    engine::Animator* animator = anim.Get();
    if (animator) {
        blend_.Follow(*animator);
    }
    if (blend_.in) {
        wToChange = std::min(wToChange, 1.0f);
        if (animator) {
            ActorControlLayers::Write(*animator, *blend_.in, wToChange, blend_.firstFrame);
        }
        wToChange += step;
    }
    if (blend_.out) {
        if (wCurrent < 0.01f) {
            wCurrent = 0;
        }
        if (animator) {
            ActorControlLayers::Write(*animator, *blend_.out, wCurrent, blend_.firstFrame);
        }
        wCurrent -= step;
    }
    if (animator) {
        const float down = std::max(wCurrent, 0.0f);
        for (const FadingLayer& layer : blend_.fading) {
            if (layer.index >= 0) {
                animator->SetLayerWeight(layer.index, std::min(layer.from, down));
            }
        }
    }
    blend_.firstFrame = false;
    blend_.passFrame = engine.FrameCount();
    return true;
}

void ActorControl::SetTriggerAfter() {
    std::string_view emotion = GlobalEnum::Name(emoToChange);
    FireTrigger(std::string(emotion));
    Log::Debug("3. {} -> {}", GlobalEnum::Name(emoCurrent), emotion);
}

void ActorControl::Talk(bool on) {
    singleLayerSpeed = 4;
    singleLayer = "Talk";
    StopSequence(kBlendIn);
    StopSequence(kBlendOut);
    if (!Owner().ActiveInHierarchy()) {
        return;  // a hidden rig's animator starts afresh when it is shown again
    }
    StartSequence(on ? kBlendIn : kBlendOut, SingleLayerBlend(singleLayer, on));
}

void ActorControl::HandInPocket() {
    if (!isMan) {
        return;
    }
    singleLayer = "HandInPocket";
    StopSequence(kBlendIn);
    StopSequence(kBlendOut);
    StartSequence(kBlendIn, SingleLayerBlend(singleLayer, true));
}

engine::Sequence ActorControl::SingleLayerBlend(std::string layer, bool in) {
    const engine::Engine& engine = GetEngine();
    SingleLayer single(layer, anim.Get());
    float w = single.Weight(anim.Get());
    while (in ? w < 1.01f : w > -0.01f) {
        single.Set(anim.Get(), w);
        const float step = static_cast<float>(engine.DeltaTime()) * 0.5f * singleLayerSpeed;
        w += in ? step : -step;
        co_await engine::NextFrame();
    }
    single.Set(anim.Get(), in ? 1.0f : 0.0f);
    co_await engine::NextFrame();
}

}  // namespace TemplateStory
