#include "actors/ActorControlLayers.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace TemplateStory {

namespace {

bool SameNames(const BlendLayers& layers, const std::vector<std::string>& names) {
    return std::equal(layers.begin(), layers.end(), names.begin(), names.end(),
                      [](const BlendLayer& layer, const std::string& name) { return layer.name == name; });
}

bool Writes(const BlendLayers* layers, int index) {
    return layers && std::any_of(layers->begin(), layers->end(),
                                 [index](const BlendLayer& layer) { return layer.index == index; });
}

}  // namespace

const BlendLayers* ActorControlLayers::Of(GlobalEnum::ActorEmotion emotion,
                                          const std::vector<std::string>* names,
                                          const engine::Animator& animator) {
    Follow(animator);
    auto slot = static_cast<std::size_t>(emotion);
    if (names == nullptr || slot >= emotions_.size()) {
        return nullptr;
    }
    BlendLayers& layers = emotions_[slot];
    if (!SameNames(layers, *names)) {
        layers.resize(names->size());
        for (std::size_t i = 0; i < names->size(); ++i) {
            layers[i].name = (*names)[i];
            layers[i].trigger = "Trigger_" + layers[i].name;
            layers[i].index = animator.GetLayerIndex(layers[i].name);
        }
    }
    return &layers;
}

void ActorControlLayers::Follow(const engine::Animator& animator) {
    if (animator.Controller() == controller_) {
        return;
    }
    controller_ = animator.Controller();
    for (BlendLayers& layers : emotions_) {
        for (BlendLayer& layer : layers) {
            layer.index = animator.GetLayerIndex(layer.name);
        }
    }
    for (FadingLayer& layer : fading) {
        layer.index = animator.GetLayerIndex(layer.name);
    }
}

void ActorControlLayers::TakeOverFading(const BlendLayers* outgoing, const engine::Animator& animator) {
    Follow(animator);
    if (outgoing) {
        for (const BlendLayer& layer : *outgoing) {
            fading.push_back({layer.name, layer.index, 0});
        }
    }
    for (FadingLayer& layer : fading) {
        layer.from = animator.GetLayerWeight(layer.index);
    }
}

void ActorControlLayers::KeepOnlyOutside(const BlendLayers* in, const BlendLayers* out) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < fading.size(); ++i) {
        const int index = fading[i].index;
        bool taken = std::any_of(fading.begin(), fading.begin() + kept,
                                 [index](const FadingLayer& layer) { return layer.index == index; });
        // A layer the controller lacks is never written.
        if (index >= 0 && !taken && !Writes(in, index) && !Writes(out, index)) {
            if (kept != i) {
                fading[kept] = std::move(fading[i]);
            }
            ++kept;
        }
    }
    fading.resize(kept);
}

void ActorControlLayers::Write(engine::Animator& animator, const BlendLayers& layers, float weight) {
    for (const BlendLayer& layer : layers) {
        if (layer.index >= 0) {
            animator.SetLayerWeight(layer.index, weight);
        }
    }
}

}  // namespace TemplateStory
