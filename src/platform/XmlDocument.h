#pragma once
// An XML resource parsed with pugixml, keeping its text so that errors found later can name a
// node's line.
#include <pugixml.hpp>

#include "platform/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Resources;

class XmlDocument {
public:
    // Text made only of blanks: dropped (markup files), or kept as a text node (files whose
    // elements' text is read as written, such as the story's).
    enum class Blanks { Drop, Keep };

    // Loads the ".xml" resource at `path`. A missing file or a parse error is logged as
    // "<path>:<line>:<column>: <reason>" and gives none.
    static std::optional<XmlDocument> Load(const Resources& resources, std::string_view path,
                                           Blanks blanks = Blanks::Drop);
    // Parses bytes already in memory; `name` stands for the file in messages.
    static std::optional<XmlDocument> Parse(std::string text, std::string name, Blanks blanks = Blanks::Drop);
    // pugixml's options for `blanks`, for readers that compare with a raw parse.
    static unsigned ParseOptions(Blanks blanks);

    XmlDocument(XmlDocument&&) noexcept = default;
    XmlDocument& operator=(XmlDocument&&) noexcept = default;

    pugi::xml_node Root() const { return document_.document_element(); }
    const pugi::xml_document& Document() const { return document_; }
    const std::string& Name() const { return name_; }

    // 1-based line of a node or attribute of this document; 0 if unknown.
    int LineOf(pugi::xml_node node) const;
    int LineOf(pugi::xml_attribute attribute, pugi::xml_node owner) const;
    // "<name>:<line>: <message>", the form every content error takes.
    std::string Where(pugi::xml_node node, std::string_view message) const;
    // Logs Where(node, message) on the error channel, building it only when someone listens.
    template <typename... Args>
    void Report(pugi::xml_node node, fmt::format_string<Args...> format, Args&&... args) const {
        if (Log::Enabled(LogChannel::Error)) {
            Log::Error(Where(node, fmt::format(format, std::forward<Args>(args)...)));
        }
    }

private:
    XmlDocument() = default;
    int LineAt(std::ptrdiff_t offset) const;
    const std::vector<std::size_t>& LineStarts() const;

    std::string name_;
    std::string text_;
    mutable std::vector<std::size_t> lineStarts_;  // see LineStarts
    pugi::xml_document document_;
};

// All text inside `element`, its children's included, concatenated into `text` (replacing it).
void ReadInnerText(pugi::xml_node element, std::string& text);

}  // namespace platform
