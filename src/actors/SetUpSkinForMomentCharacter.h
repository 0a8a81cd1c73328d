#pragma once
// A moment built of skinned sprite-mesh pieces, like a rig: once, when it starts, every piece below
// it tagged "skin" takes the avatar's skin colour, keeping its own alpha.
#include "engine/core/Component.h"
#include "platform/Color.h"

namespace TemplateStory {

class SetUpSkinForMomentCharacter final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.SetUpSkinForMomentCharacter";

    platform::Color skinColor;

    void Start() override;
};

}  // namespace TemplateStory
