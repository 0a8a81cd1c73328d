/*
 * Prepares the layer lists for a rig's emotion blend: which layers rise, which fall, and which
 * leftovers of a cut-off blend keep falling. Begin first lets Follow bring cached indices in line
 * with the animator's controller, then saves reached weights, then points `in` and `out` at cached
 * lists through Read. Names are resolved through Known, so a leftover layer can be found again
 * after a controller change without storing its text.
 */
#include "actors/ActorControlLayers.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace TemplateStory {

void BlendLayers::Find(const engine::Animator& animator) {
    indices.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        indices[i] = animator.GetLayerIndex(names[i]);
    }
}

// Begin tests for a negative index before calling this; otherwise -1 would match a list in which
// some layer is missing.
bool BlendLayers::Writes(int index) const {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

void ActorControlLayers::Begin(GlobalEnum::ActorEmotion current, const std::vector<std::string>* currentNames,
                               GlobalEnum::ActorEmotion toChange,
                               const std::vector<std::string>* toChangeNames, bool interrupted,
                               const engine::Animator& animator) {
    wCurrent = 1;
    wToChange = 0;
    firstFrame = true;
    passFrame = kNoFrame;
    ++begun;
    Follow(animator);
    if (!interrupted) {
        fading.clear();
    } else {
        // Weights are saved before Read runs, because Read may rewrite the very list `out` still
        // points at.
        for (FadingLayer& layer : fading) {
            layer.from = animator.GetLayerWeight(layer.index);
        }
        if (out) {
            for (std::size_t i = 0; i < out->names.size(); ++i) {
                if (out->indices[i] >= 0) {  // a layer the controller lacks is never written
                    fading.push_back(
                        {out->known[i], out->indices[i], animator.GetLayerWeight(out->indices[i])});
                }
            }
        }
    }
    out = Read(current, currentNames, animator);
    in = Read(toChange, toChangeNames, animator);
    std::size_t kept = 0;
    // Compacts in place, keeping the first entry for an index: with indices 3, 5, 3 and a new
    // blend that writes 5, only the first 3 stays.
    for (std::size_t i = 0; i < fading.size(); ++i) {
        const int index = fading[i].index;
        bool drop = index < 0 || (in && in->Writes(index)) || (out && out->Writes(index));
        for (std::size_t j = 0; j < kept && !drop; ++j) {
            drop = fading[j].index == index;
        }
        if (!drop) {
            fading[kept++] = fading[i];
        }
    }
    fading.resize(kept);
}

const BlendLayers* ActorControlLayers::Read(GlobalEnum::ActorEmotion emotion,
                                            const std::vector<std::string>* names,
                                            const engine::Animator& animator) {
    auto slot = static_cast<std::size_t>(emotion);
    // A negative enum value turns into a huge slot and is refused here too.
    if (names == nullptr || slot >= emotions_.size()) {
        return nullptr;
    }
    BlendLayers& layers = emotions_[slot];
    // An unchanged list keeps its indices, which is why Follow must have run first.
    if (layers.names != *names) {
        layers.names = *names;
        layers.triggers.resize(names->size());
        layers.known.resize(names->size());
        for (std::size_t i = 0; i < names->size(); ++i) {
            layers.triggers[i] = "Trigger_" + (*names)[i];
            layers.known[i] = Known((*names)[i]);
        }
        layers.Find(animator);
    }
    return &layers;
}

void ActorControlLayers::FindAgain(const engine::Animator& animator) {
    controller_ = animator.Controller();
    for (BlendLayers& layers : emotions_) {
        layers.Find(animator);
    }
    for (FadingLayer& layer : fading) {
        layer.index = animator.GetLayerIndex(known_[layer.known]);
    }
}

// Returns a position, not a pointer, since push_back may move the strings.
int ActorControlLayers::Known(const std::string& name) {
    auto found = std::find(known_.begin(), known_.end(), name);
    if (found == known_.end()) {
        known_.push_back(name);
        return static_cast<int>(known_.size() - 1);
    }
    return static_cast<int>(found - known_.begin());
}

}  // namespace TemplateStory
