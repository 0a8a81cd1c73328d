/*
 * Fills a component registry with the engine's built-in types, the lookup the layout loader relies
 * on to turn a type name into a component.
 */
#include "engine/layout/EngineComponents.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteMeshRenderer.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageSnapList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// LayoutBuilder runs this at the start of a build, so the same engine's registry gets these calls
// again with each layout and Register has to cope with repeats. A type neither listed here nor
// registered elsewhere is reported by the loader as an unknown component type, and its element is
// left out.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<AudioSource>();
    registry.Register<Button>();
    registry.Register<Camera>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<ContentSizeFitter>();
    registry.Register<HorizontalLayoutGroup>();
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
    registry.Register<VerticalLayoutGroup>();
}

}  // namespace engine
