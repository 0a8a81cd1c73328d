#pragma once
// Builds scenes from layout files (XML under "TemplateStory/Layouts/"): the object tree, each
// object's components with their settings, the controls' bindings, animator controllers. Every fault
// is logged as "<file>:<line>: <what>" and the rest of the layout still loads. The format is
// written down for story authors in docs/layout-format.md.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace platform {
class Resources;
class XmlDocument;
}  // namespace platform

namespace engine {

class LayoutLoader {
public:
    explicit LayoutLoader(const platform::Resources& resources) : resources_(resources) {}

    // Builds `document` into `engine` as new root objects (lifecycle calls held until it is
    // complete). Returns the number of faults reported.
    int Build(Engine& engine, const platform::XmlDocument& document) const;
    // Loads and builds the layout resource at `path` ("TemplateStory/Layouts/MainMenu"); -1 when
    // the file does not load.
    int Load(Engine& engine, std::string_view path) const;
    // The layout a scene uses: its own file, or for a story scene ("scene_" + number + optional
    // letter) without one the shared "TemplateStory/Layouts/StoryScene"; empty when there is none.
    std::string LayoutFor(std::string_view sceneName) const;
    // For Engine::SetSceneBuilder. The loader must outlive the engine's use of it; an engine without
    // resources of its own keeps the loader's from its first scene on. Story scenes that share
    // "TemplateStory/Layouts/StoryScene" build from one parsed copy of it, read again only when
    // the file changes.
    SceneBuilder Builder() const;

private:
    struct ParsedLayout;
    int BuildStoryScene(Engine& engine) const;

    const platform::Resources& resources_;
    mutable std::shared_ptr<const ParsedLayout> storyScene_;  // the shared layout, once parsed
};

// "scene_" followed by digits and at most one lower-case letter.
bool IsStorySceneName(std::string_view name);

}  // namespace engine
