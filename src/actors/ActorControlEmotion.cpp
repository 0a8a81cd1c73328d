// Emotion blends and the single-layer (talk) blends of a rig.
#include <algorithm>

#include "actors/ActorControl.h"
#include "engine/animation/Animator.h"

namespace TemplateStory {

using platform::Log;

namespace {

constexpr const char* kEmotionBlend = "EmotionBlend";
constexpr const char* kBlendIn = "SingleLayerBlendIn";
constexpr const char* kBlendOut = "SingleLayerBlendOut";

// The layers a blend writes, found by name once for each controller the rig's animator plays:
// a blend writes them every frame.
class BlendLayers {
public:
    explicit BlendLayers(const std::vector<std::string>& names) : names_(names) {}

    void Set(engine::Animator* animator, float weight) {
        if (animator == nullptr) {
            return;
        }
        if (animator->Controller() != controller_) {
            controller_ = animator->Controller();
            indices_.clear();
            for (const std::string& name : names_) {
                indices_.push_back(animator->GetLayerIndex(name));
            }
        }
        for (int index : indices_) {
            if (index >= 0) {
                animator->SetLayerWeight(index, weight);
            }
        }
    }
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::vector<int> indices_;
    const engine::AnimatorController* controller_ = nullptr;
};

bool Names(const std::optional<std::vector<std::string>>& list, std::string_view layer) {
    return list && std::find(list->begin(), list->end(), layer) != list->end();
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
    StopSequence(kEmotionBlend);
    emoCurrent = emoToChange;
    emoToChange = target;
    auto layersOf = [this](GlobalEnum::ActorEmotion emotion) -> std::optional<std::vector<std::string>> {
        const std::vector<std::string>* layers =
            myActorData ? myActorData->dicEmoParameter.Find(GlobalEnum::Name(emotion)) : nullptr;
        return layers ? std::optional(*layers) : std::nullopt;
    };
    std::optional<std::vector<std::string>> before = listEmoCurrent;
    listEmoCurrent = layersOf(emoCurrent);
    listEmoToChange = layersOf(emoToChange);
    // What the cut-off blend was fading out keeps fading, from where it stands, so that quick taps
    // never leave two faces showing.
    std::vector<FadingLayer> fading;
    if (interrupted) {
        std::vector<std::string> candidates = before.value_or(std::vector<std::string>());
        for (const FadingLayer& layer : fading_) {
            candidates.push_back(layer.name);
        }
        for (const std::string& layer : candidates) {
            bool taken = std::any_of(fading.begin(), fading.end(),
                                     [&](const FadingLayer& f) { return f.name == layer; });
            if (!taken && !Names(listEmoCurrent, layer) && !Names(listEmoToChange, layer)) {
                fading.push_back({layer, GetEmoLayer(layer)});
            }
        }
    }
    StartSequence(kEmotionBlend, EmotionBlend(listEmoToChange, listEmoCurrent, std::move(fading)));
}

engine::Sequence ActorControl::EmotionBlend(std::optional<std::vector<std::string>> toChange,
                                            std::optional<std::vector<std::string>> current,
                                            std::vector<FadingLayer> fading) {
    fading_ = fading;
    std::optional<BlendLayers> in, out;
    if (toChange) {
        in.emplace(*toChange);
    }
    if (current) {
        out.emplace(*current);
    }
    float wCurrent = 1, wToChange = 0;
    bool firstFrame = true;
    while (wCurrent > -0.01f && wToChange < 1.01f) {
        const float step = static_cast<float>(GetEngine().DeltaTime()) * speed;
        for (auto [layers, weight] : {std::pair{&in, &wToChange}, std::pair{&out, &wCurrent}}) {
            if (!*layers) {
                continue;
            }
            if (layers == &in) {
                wToChange = std::min(wToChange, 1.0f);
            } else if (wCurrent < 0.01f) {
                wCurrent = 0;
            }
            (*layers)->Set(anim.Get(), *weight);
            if (firstFrame) {
                for (const std::string& layer : (*layers)->Names()) {
                    FireTrigger("Trigger_" + layer);
                }
            }
            *weight += layers == &in ? step : -step;
        }
        for (const FadingLayer& layer : fading) {
            SetEmoLayer(layer.name, std::min(layer.from, std::max(wCurrent, 0.0f)));
        }
        firstFrame = false;
        co_await engine::NextFrame();
    }
    if (in) {
        in->Set(anim.Get(), 1);
    }
    if (out) {
        out->Set(anim.Get(), 0);
    }
    for (const FadingLayer& layer : fading) {
        SetEmoLayer(layer.name, 0);
    }
    fading_.clear();
    co_await engine::NextFrame();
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
    BlendLayers single({layer});
    float w = GetEmoLayer(layer);
    while (in ? w < 1.01f : w > -0.01f) {
        single.Set(anim.Get(), w);
        const float step = static_cast<float>(GetEngine().DeltaTime()) * 0.5f * singleLayerSpeed;
        w += in ? step : -step;
        co_await engine::NextFrame();
    }
    single.Set(anim.Get(), in ? 1.0f : 0.0f);
    co_await engine::NextFrame();
}

}  // namespace TemplateStory
