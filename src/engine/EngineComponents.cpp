/*
 * Enters the engine's own component types into the registry it is given, one call per type. It
 * keeps no state of its own and leaves everything in that registry.
 */
#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/PageSnapList.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SpriteMeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace engine {

// A new engine component needs its header included above and a line here, since nothing in this
// function discovers types by itself. No call uses the result of another.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<AudioSource>();
    registry.Register<Button>();
    registry.Register<Camera>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<Image>();
    registry.Register<InputField>();
    registry.Register<PageSnapList>();
    registry.Register<ParticleSystem>();
    registry.Register<ScrollRect>();
    registry.Register<Slider>();
    registry.Register<SpriteMeshRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<Text>();
    registry.Register<Toggle>();
}

}  // namespace engine
