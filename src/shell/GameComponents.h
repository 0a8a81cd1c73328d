#pragma once
// The one registration of the game's component types, by their layout names; every front-end
// and the test support call it next to the engine's own.
namespace engine {
class ComponentRegistry;
}  // namespace engine

namespace TemplateStory {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace TemplateStory
