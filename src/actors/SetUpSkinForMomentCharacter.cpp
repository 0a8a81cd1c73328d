/*
 * Colours a character's skin by walking the object tree below the owner once, at start. Start
 * looks up the avatar's skin and, when the catalogue has it, TintSkinBelow visits the descendants
 * and recolours those that are tagged as skin and have a mesh renderer.
 */
#include "actors/SetUpSkinForMomentCharacter.h"

#include "engine/core/Object.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "platform/Log.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

namespace {

// Below `object`, children in order, each before its own descendants.
void TintSkinBelow(engine::Object& object, const platform::Color& skin) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        engine::Object& child = object.Child(i);
        if (child.CompareTag("skin")) {
            if (auto* renderer = child.GetComponent<engine::SpriteMeshRenderer>()) {
                renderer->SetColor({skin.r, skin.g, skin.b, renderer->Color().a});
            }
        }
        // Descends whether or not the child was tinted, so skin pieces under untagged parents are
        // reached too.
        TintSkinBelow(child, skin);
    }
}

}  // namespace

void SetUpSkinForMomentCharacter::Start() {
    const MyColor* skin = GlobalVariables::GetAvatarSkinColor();
    if (!skin) {
        platform::Log::Error(
            "SetUpSkinForMomentCharacter: the avatar setting \"AvatarSkinColor\" holds \"{}\", which the "
            "catalogue lacks; \"{}\" keeps its colours",
            GlobalVariables::GetAvatarSkinColorKey(), Owner().Path());
        return;
    }
    skinColor = skin->col;
    TintSkinBelow(Owner(), skinColor);
}

}  // namespace TemplateStory
