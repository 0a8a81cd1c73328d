#pragma once
// The animator layers a rig's emotion blend writes every frame. Each emotion's layers are found by
// name once for each controller the rig's animator plays and kept from one emotion change to the
// next, so that a change copies no list and a frame writes weights by index.
#include <array>
#include <string>
#include <vector>

#include "story/GlobalEnum.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace TemplateStory {

// One layer of an emotion: its name, the trigger a blend fires for it on its first frame, and its
// index in the controller (-1 when the controller lacks it: the blends skip it).
struct BlendLayer {
    std::string name;
    std::string trigger;
    int index = -1;
};
using BlendLayers = std::vector<BlendLayer>;

// A layer that a cut-off blend was taking down and the new one takes on down from `from`.
struct FadingLayer {
    std::string name;
    int index = -1;
    float from = 0;
};

class ActorControlLayers {
public:
    // The layers of `emotion` as the catalogue entry lists them (`names`; none gives none), read
    // again only when that list has changed.
    const BlendLayers* Of(GlobalEnum::ActorEmotion emotion, const std::vector<std::string>* names,
                          const engine::Animator& animator);
    // Finds every layer again when the animator plays another controller than before.
    void Follow(const engine::Animator& animator);

    // A new blend cuts off a running one: what that one was taking down (its `outgoing` layers and
    // those it was fading) fades on from the weights reached, unless the new blend writes it itself.
    // Called before the new lists are read, then `KeepOnlyOutside` with them.
    void TakeOverFading(const BlendLayers* outgoing, const engine::Animator& animator);
    void KeepOnlyOutside(const BlendLayers* in, const BlendLayers* out);

    static void Write(engine::Animator& animator, const BlendLayers& layers, float weight);

    // The running blend's lists: the emotion faded in, the one faded out (none for an emotion the
    // entry does not list), and the layers it also takes down.
    const BlendLayers* in = nullptr;
    const BlendLayers* out = nullptr;
    std::vector<FadingLayer> fading;

private:
    std::array<BlendLayers, detail::kActorEmotionNames.size()> emotions_;
    const engine::AnimatorController* controller_ = nullptr;
};

}  // namespace TemplateStory
