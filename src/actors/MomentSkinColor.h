#pragma once
// A flat moment picture with the avatar in it: its alpha is the skin mask (transparent where the
// skin is, carrying the skin's shading; opaque elsewhere). Each time the object is enabled the
// picture is re-coloured with the avatar's skin colour into a new, fully opaque sprite of the same
// name, which replaces the shown one (and is what a saved moment holds).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "platform/Color.h"
#include "platform/Picture.h"

namespace TemplateStory {

class MomentSkinColor final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.MomentSkinColor";

    engine::Ref<engine::Image> img;

    void OnEnable() override;
    void ChangeSkinColor();

    // Every pixel p tinted by `skin` (t = p x skin), then t + (p - t) x p.alpha, made opaque.
    static platform::Picture Recolour(const platform::Picture& picture, const platform::Color& skin);
};

}  // namespace TemplateStory
