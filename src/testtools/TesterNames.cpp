/*
 * Builds the tester names in three stages: Current gets the running platform's resources, Load
 * finds and reads the setting file, and Parse takes the attributes. A stage that cannot go on
 * returns default names, so callers always receive a complete object. Nothing is cached, so each
 * call of Current looks the file up again.
 */
#include "testtools/TesterNames.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/XmlDocument.h"

namespace TemplateStory {

using platform::Log;

TesterNames TesterNames::Parse(std::string text, std::string name) {
    TesterNames names;
    auto document = platform::XmlDocument::Parse(std::move(text), std::move(name));
    if (!document) {
        return names;
    }
    pugi::xml_node root = document->Root();
    if (std::string_view(root.name()) != "testTools") {
        document->Report(root, "expected <testTools>, the tester names keep their defaults");
        return names;
    }
    // In pugixml an attribute that is present but empty still tests true, so it replaces the
    // default with an empty string, which Matches treats as switched off.
    if (pugi::xml_attribute panel = root.attribute("panelName")) {
        names.panelName = panel.value();
    }
    if (pugi::xml_attribute gate = root.attribute("chapterGateName")) {
        names.chapterGateName = gate.value();
    }
    return names;
}

TesterNames TesterNames::Load(const platform::Resources& resources) {
    // Quiet when absent: the defaults are the normal case.
    std::optional<std::filesystem::path> file = resources.Locate(kPath, ".xml");
    if (!file || !std::filesystem::exists(*file)) {
        return {};
    }
    std::optional<std::string> text = resources.LoadText(kPath);
    return text ? Parse(std::move(*text), std::string(kPath) + ".xml") : TesterNames{};
}

TesterNames TesterNames::Current() {
    const platform::Resources* resources = platform::Services::Current().resources;
    return resources != nullptr ? Load(*resources) : TesterNames{};
}

}  // namespace TemplateStory
