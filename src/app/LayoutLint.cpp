#include "app/LayoutLint.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/BuildList.h"
#include "engine/core/Object.h"
#include "engine/layout/EngineComponents.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"
#include "shell/GameComponents.h"
#include "story/ContentFiles.h"
#include "story/LintLogCollector.h"

namespace app {

namespace {

namespace fs = std::filesystem;

const std::string kLayouts = "TemplateStory/Layouts/";
const std::string kBuildList = kLayouts + "BuildList";
const std::string kBook = "TemplateStory/XML/StoryBook";

// Resource paths (without ".xml") of the files below `folder` whose names end with `suffix`, in
// name order.
std::vector<std::string> ResourcesEndingWith(const fs::path& root, const std::string& folder,
                                             const std::string& suffix) {
    std::vector<std::string> out;
    for (const fs::path& file : TemplateStory::FilesBelow(root / folder)) {
        std::string relative = file.lexically_relative(root).generic_string();
        if (relative.ends_with(suffix)) {
            out.push_back(relative.substr(0, relative.size() - 4));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Builds a layout into an engine of its own, lets `inspect` look at it, and takes the objects down
// again before any of their components wakes: the check reads the layout, it does not run the game.
void BuildLayout(const engine::LayoutLoader& loader, const std::string& path,
                 const std::function<void(const engine::Engine&)>& inspect = {}) {
    engine::Engine engine;
    engine::RegisterEngineComponents(engine.Registry());
    TemplateStory::RegisterGameComponents(engine.Registry());
    engine::Engine::LifecycleHold hold(engine);
    loader.Load(engine, path);
    if (inspect) {
        inspect(engine);
    }
    while (engine.RootCount() > 0) {
        engine.DestroyImmediate(engine.RootAt(0));
    }
}

// Where the stage looks for a catalogue actor in a story scene: its panel under Talk, else the
// first child of its holder under "Actors".
bool HasStageObject(const engine::Engine& engine, const std::string& actor) {
    if (engine.Find("Canvas/Panel/Talk/Actor_" + actor) != nullptr) {
        return true;
    }
    engine::Object* holder = engine.Find("Actors/" + actor);
    return holder != nullptr && holder->ChildCount() > 0;
}

// The book against the layouts: every scene of a chapter is in the build list (the game cannot
// go into one that is not), and every layout a story scene uses has each catalogue actor on its
// stage (a missing one speaks from the common box, without its picture).
void CheckBookAgainstLayouts(const platform::Resources& resources, const engine::LayoutLoader& loader,
                             const engine::BuildList& list, TemplateStory::LintReport& report) {
    std::optional<platform::XmlDocument> book = platform::XmlDocument::Load(resources, kBook);
    if (!book) {
        return;  // the story half of lint reports it
    }
    std::set<std::string> built;
    bool buildsStory = false;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const std::string& scene = *list.NameAt(static_cast<int>(i));
        built.insert(scene);
        buildsStory = buildsStory || scene.starts_with("scene_");
    }
    if (!buildsStory) {
        return;  // a tree of shell scenes only (menus being tried out) plays no story to check
    }
    std::set<std::string> stageLayouts;
    for (pugi::xml_node chapter : book->Root().children("chapter")) {
        std::string_view state = chapter.attribute("state").value();
        if (state == "End" || state == "Promotion") {
            continue;  // cards, never played
        }
        for (pugi::xml_node scene : chapter.children("scene")) {
            std::string name = scene.attribute("name").value();
            if (name.empty()) {
                continue;
            }
            if (!built.contains(name)) {
                report.Error(kBook + ".xml", book->LineOf(scene),
                             fmt::format("scene \"{}\" is not in the build list ({}.xml)", name, kBuildList));
            } else if (std::string layout = loader.LayoutFor(name); !layout.empty()) {
                stageLayouts.insert(layout);
            }
        }
    }
    for (const std::string& layout : stageLayouts) {
        BuildLayout(loader, layout, [&](const engine::Engine& engine) {
            for (pugi::xml_node actor : book->Root().children("actor")) {
                std::string name = actor.attribute("name").value();
                if (!name.empty() && !HasStageObject(engine, name)) {
                    report.Warning(kBook + ".xml", book->LineOf(actor),
                                   fmt::format("actor \"{}\" has no panel \"Canvas/Panel/Talk/Actor_{}\" nor "
                                               "rig \"Actors/{}\" in {}.xml",
                                               name, name, name, layout));
                }
            }
        });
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
    if (list) {
        CheckBookAgainstLayouts(resources, loader, *list, report);
        log.Discard();  // the layouts' own faults are reported above
    }
}

}  // namespace app
