#pragma once
// Registers the engine's own component types (controls, media, animator) by their layout names.
namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
