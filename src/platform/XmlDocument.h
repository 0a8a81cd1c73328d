#pragma once
// An XML resource parsed in place with pugixml: the document's names and texts point into the
// file's bytes, which it keeps, and its line starts are noted before the parse so that errors
// found later can name a node's line.
#include <pugixml.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class XmlDocument {
public:
    // Text made only of blanks: dropped (markup files), or kept as a text node (files whose
    // elements' text is read as written). KeepInElement keeps it too, but an element's leading
    // text is stored in the element itself instead of a node of its own (a third fewer nodes in
    // the story's scripts, which are read through ReadInnerText).
    enum class Blanks { Drop, Keep, KeepInElement };

    // Loads the ".xml" resource at `path`. A missing file or a parse error is logged as
    // "<path>:<line>:<column>: <reason>" and gives none.
    static std::optional<XmlDocument> Load(const Resources& resources, std::string_view path,
                                           Blanks blanks = Blanks::Drop);
    // Parses bytes already in memory (a copy of them); `name` stands for the file in messages.
    static std::optional<XmlDocument> Parse(std::string_view text, std::string name,
                                            Blanks blanks = Blanks::Drop);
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
    // Parses `bytes` in place. A parse error's column is counted in `original`, the bytes as they
    // were before the parse, or else in the resource at `path` read again.
    static std::optional<XmlDocument> Build(FileBytes bytes, std::string name, Blanks blanks,
                                            std::optional<std::string_view> original,
                                            const Resources* resources, std::string_view path);
    void ReportParseError(const pugi::xml_parse_result& result, std::string_view original) const;
    int LineAt(std::ptrdiff_t offset) const;

    std::string name_;
    FileBytes text_;  // the parsed bytes: pugixml ends names and values with NULs in them
    std::vector<std::uint32_t> lineStarts_;  // of the bytes as read, before the parse changed them
    pugi::xml_document document_;
};

// All text inside `element`, its children's included, concatenated into `text` (replacing it),
// whichever way blank text was kept.
void ReadInnerText(pugi::xml_node element, std::string& text);

}  // namespace platform
