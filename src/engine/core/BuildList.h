#pragma once
// The scenes a build holds, in build-index order, read from content
// ("TemplateStory/Layouts/BuildList": <BuildList><Scene name="Loading"/>...</BuildList>).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Resources;
class XmlDocument;
}  // namespace platform

namespace engine {

class BuildList {
public:
    BuildList() = default;
    explicit BuildList(std::vector<std::string> names) : names_(std::move(names)) {}

    // Entries without a name and repeated names are skipped with an error log naming the file and
    // line; an unreadable file gives none.
    static std::optional<BuildList> Parse(std::string text, std::string fileName);
    static std::optional<BuildList> Load(const platform::Resources& resources);

    int IndexOf(std::string_view name) const;    // -1 if absent
    const std::string* NameAt(int index) const;  // null if out of range
    std::size_t Size() const { return names_.size(); }

private:
    static std::optional<BuildList> FromDocument(const platform::XmlDocument& document);

    std::vector<std::string> names_;
};

}  // namespace engine
