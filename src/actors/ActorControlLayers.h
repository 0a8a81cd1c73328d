#pragma once
// The animator layers a rig's emotion blend writes every frame. Each emotion's layers are found by
// name once for each controller the rig's animator plays and kept from one emotion change to the
// next, so that a change copies no list and a frame writes weights by index.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "story/GlobalEnum.h"

namespace TemplateStory {

// One emotion's layers as the catalogue entry lists them, the trigger a blend fires for each on its
// first frame ("Trigger_" + layer), each one's place among the rig's known layer names, and its index
// in the controller (-1 when the controller lacks it: the blends skip it).
struct BlendLayers {
    std::vector<std::string> names;
    std::vector<std::string> triggers;
    std::vector<int> known;
    std::vector<int> indices;

    void Find(const engine::Animator& animator);
    bool Writes(int index) const;
};

// A layer that a cut-off blend was taking down and the new one takes on down from `from`; by its
// place among the known names, so that a change copies no text.
struct FadingLayer {
    int known = 0;
    int index = -1;
    float from = 0;
};

class ActorControlLayers {
public:
    // Points the blend at the layers of `current` (faded out) and `toChange` (faded in), as the
    // catalogue entry lists them (`...Names`; none gives none). When it cuts off a running blend
    // (`interrupted`), what that one was taking down (its outgoing layers and those it was fading)
    // fades on from the weights reached, unless the new blend writes it itself.
    void Begin(GlobalEnum::ActorEmotion current, const std::vector<std::string>* currentNames,
               GlobalEnum::ActorEmotion toChange, const std::vector<std::string>* toChangeNames,
               bool interrupted, const engine::Animator& animator);
    // Finds every layer again when the animator plays another controller than before.
    void Follow(const engine::Animator& animator) {
        if (animator.Controller() != controller_) {
            FindAgain(animator);
        }
    }

    // One list's weights, and on a blend's first frame (`fire`) its triggers. Inline: a blend writes
    // every frame.
    static void Write(engine::Animator& animator, const BlendLayers& layers, float weight,
                      bool fire = false) {
        for (int index : layers.indices) {
            if (index >= 0) {
                animator.SetLayerWeight(index, weight);
            }
        }
        if (fire) {
            for (const std::string& trigger : layers.triggers) {
                animator.SetTrigger(trigger);
            }
        }
    }

    // The running blend's lists: the emotion faded in, the one faded out (none for an emotion the
    // entry does not list), and the layers it also takes down.
    const BlendLayers* in = nullptr;
    const BlendLayers* out = nullptr;
    std::vector<FadingLayer> fading;
    // Where it stands: its two weights, whether its first pass is still to come, the frame of its
    // last pass and how many times it has begun.
    float wCurrent = 1, wToChange = 0;
    bool firstFrame = true;
    std::uint64_t passFrame = kNoFrame;
    unsigned begun = 0;
    static constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};

private:
    // An emotion's layers, read again only when the catalogue's list has changed.
    const BlendLayers* Read(GlobalEnum::ActorEmotion emotion, const std::vector<std::string>* names,
                            const engine::Animator& animator);
    void FindAgain(const engine::Animator& animator);
    int Known(const std::string& name);

    std::array<BlendLayers, detail::kActorEmotionNames.size()> emotions_;
    std::vector<std::string> known_;  // every layer name read so far; only grows
    const engine::AnimatorController* controller_ = nullptr;
};

}  // namespace TemplateStory
