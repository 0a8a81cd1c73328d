/*
 * Turns a build list document into scene names whose position is their build index. Parse and Load
 * differ only in where the text comes from; both hand the document to FromDocument, which gives
 * nothing for a wrong root element but an empty list for a root without scenes.
 */
#include "engine/core/BuildList.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"

namespace engine {

namespace {

constexpr std::string_view kResource = "TemplateStory/Layouts/BuildList";

}  // namespace

std::optional<BuildList> BuildList::Parse(std::string text, std::string fileName) {
    auto document = platform::XmlDocument::Parse(std::move(text), std::move(fileName));
    return document ? FromDocument(*document) : std::nullopt;
}

std::optional<BuildList> BuildList::Load(const platform::Resources& resources) {
    auto document = platform::XmlDocument::Load(resources, kResource);
    return document ? FromDocument(*document) : std::nullopt;
}

std::optional<BuildList> BuildList::FromDocument(const platform::XmlDocument& document) {
    const pugi::xml_node root = document.Root();
    if (std::string_view(root.name()) != "BuildList") {
        document.Report(root, "expected <BuildList>, found <{}>", root.name());
        return std::nullopt;
    }
    BuildList list;
    for (const pugi::xml_node scene : root.children("Scene")) {
        const std::string name = scene.attribute("name").as_string();
        // A missing attribute reads as an empty string too. Skipped entries take no index:
        // Loading, an unnamed one, Menu, Loading gives Loading 0 and Menu 1.
        if (name.empty()) {
            document.Report(scene, "scene without a name skipped");
        } else if (list.IndexOf(name) >= 0) {
            document.Report(scene, "scene '{}' listed twice; the first one counts", name);
        } else {
            list.names_.push_back(name);
        }
    }
    return list;
}

int BuildList::IndexOf(std::string_view name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

// The pointer refers into the list itself, so it must not outlive the list.
const std::string* BuildList::NameAt(int index) const {
    return index >= 0 && index < static_cast<int>(names_.size()) ? &names_[index] : nullptr;
}

}  // namespace engine
