#pragma once
// The rig component of a rigged actor. For now it only marks an object as a rig; emotions, talking
// and outfits come later.
#include "engine/core/Component.h"

namespace TemplateStory {

class ActorControl final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.ActorControl";
};

}  // namespace TemplateStory
