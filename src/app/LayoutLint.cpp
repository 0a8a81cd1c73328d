#include "app/LayoutLint.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/BuildList.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"
#include "shell/GameComponents.h"
#include "story/LintLogCollector.h"

namespace app {

namespace {

namespace fs = std::filesystem;

const std::string kLayouts = "TemplateStory/Layouts/";
const std::string kBuildList = kLayouts + "BuildList";

// Resource paths (without ".xml") of the files below `folder` whose names end with `suffix`, in
// name order.
std::vector<std::string> ResourcesEndingWith(const fs::path& root, const std::string& folder,
                                             const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string relative = it->path().lexically_relative(root).generic_string();
        if (it->is_regular_file(ec) && relative.ends_with(suffix)) {
            out.push_back(relative.substr(0, relative.size() - 4));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Builds a layout into an engine of its own and takes the objects down again before any of
// their components wakes: the check reads the layout, it does not run the game.
void BuildLayout(const engine::LayoutLoader& loader, const std::string& path) {
    engine::Engine engine;
    engine::RegisterEngineComponents(engine.Registry());
    TemplateStory::RegisterGameComponents(engine.Registry());
    engine::Engine::LifecycleHold hold(engine);
    loader.Load(engine, path);
    while (engine.RootCount() > 0) {
        engine.DestroyImmediate(engine.RootAt(0));
    }
}

}  // namespace

void LayoutLint::Run(TemplateStory::LintReport& report) const {
    std::error_code ec;
    if (!fs::is_directory(root_ / kLayouts, ec)) {
        return;
    }
    platform::Resources resources(root_);
    // Settings that load assets (an animator's controller) find them through the services.
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::InMemory();
    platform::Services previous = platform::Services::Current();
    platform::Services services;
    services.resources = &resources;
    services.store = store.get();
    platform::Services::Install(services);
    struct Restore {
        platform::Services services;
        ~Restore() { platform::Services::Install(services); }
    } restore{previous};
    TemplateStory::LintLogCollector log(root_);
    engine::LayoutLoader loader(resources);

    report.CountFile();
    std::optional<platform::XmlDocument> listDocument = platform::XmlDocument::Load(resources, kBuildList);
    std::optional<engine::BuildList> list = engine::BuildList::Load(resources);
    log.Collect(report, kBuildList + ".xml");
    for (std::size_t i = 0; list && listDocument && i < list->Size(); ++i) {
        const std::string& scene = *list->NameAt(static_cast<int>(i));
        if (loader.LayoutFor(scene).empty()) {
            pugi::xml_node entry =
                listDocument->Root().find_child_by_attribute("Scene", "name", scene.c_str());
            report.Error(kBuildList + ".xml", std::max(1, entry ? listDocument->LineOf(entry) : 1),
                         fmt::format("scene \"{}\" has no layout ({}{}.xml)", scene, kLayouts, scene));
        }
    }

    for (const std::string& layout : ResourcesEndingWith(root_, kLayouts, ".xml")) {
        // Layouts in subfolders (Rigs/Me) are pieces that scenes include; their paths hold only in
        // place, where the scenes that include them check them.
        if (layout == kBuildList || layout.find('/', kLayouts.size()) != std::string::npos) {
            continue;
        }
        report.CountFile();
        BuildLayout(loader, layout);
        log.Collect(report, layout + ".xml");
    }
    for (const std::string& controller : ResourcesEndingWith(root_, "TemplateStory", ".controller.xml")) {
        report.CountFile();
        // Read afresh: the layouts' loads share one reading per file and report it once.
        if (std::optional<platform::XmlDocument> document =
                platform::XmlDocument::Load(resources, controller)) {
            engine::ReadController(*document);
        }
        log.Collect(report, controller + ".xml");
    }
}

}  // namespace app
