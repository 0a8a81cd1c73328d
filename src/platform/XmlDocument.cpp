#include "platform/XmlDocument.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

std::optional<XmlDocument> XmlDocument::Load(const Resources& resources, std::string_view path,
                                             Blanks blanks) {
    std::optional<std::string> text = resources.LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    return Parse(std::move(*text), std::string(path) + ".xml", blanks);
}

unsigned XmlDocument::ParseOptions(Blanks blanks) {
    return blanks == Blanks::Keep ? pugi::parse_default | pugi::parse_ws_pcdata : pugi::parse_default;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string text, std::string name, Blanks blanks) {
    XmlDocument document;
    document.name_ = std::move(name);
    document.text_ = std::move(text);
    // load_buffer parses a private copy of the bytes, so node offsets stay valid while this object
    // moves; they count from the start of `text_`.
    pugi::xml_parse_result result = document.document_.load_buffer(
        document.text_.data(), document.text_.size(), ParseOptions(blanks), pugi::encoding_utf8);
    if (!result) {
        std::ptrdiff_t offset = std::clamp<std::ptrdiff_t>(result.offset, 0, document.text_.size());
        int line = document.LineAt(offset);
        std::size_t lineStart = document.LineStarts()[line - 1];
        // Columns count characters, not bytes: skip UTF-8 continuation bytes.
        int column = 1 + static_cast<int>(std::count_if(
                             document.text_.begin() + lineStart, document.text_.begin() + offset,
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        Log::Error("{}:{}:{}: {}", document.name_, line, column, result.description());
        return std::nullopt;
    }
    return document;
}

// Built on the first report: most documents never need a line number.
const std::vector<std::size_t>& XmlDocument::LineStarts() const {
    if (lineStarts_.empty()) {
        lineStarts_.push_back(0);
        for (std::size_t i = text_.find('\n'); i != std::string::npos; i = text_.find('\n', i + 1)) {
            lineStarts_.push_back(i + 1);
        }
    }
    return lineStarts_;
}

int XmlDocument::LineAt(std::ptrdiff_t offset) const {
    if (offset < 0) {
        return 0;
    }
    const std::vector<std::size_t>& starts = LineStarts();
    auto after = std::upper_bound(starts.begin(), starts.end(), static_cast<std::size_t>(offset));
    return static_cast<int>(after - starts.begin());
}

int XmlDocument::LineOf(pugi::xml_node node) const {
    if (!node || node.root() != document_.root()) {
        return 0;
    }
    return LineAt(node.offset_debug());
}

int XmlDocument::LineOf(pugi::xml_attribute attribute, pugi::xml_node owner) const {
    std::ptrdiff_t start = owner ? owner.offset_debug() : -1;
    if (!attribute || start < 0 || owner.root() != document_.root()) {
        return 0;
    }
    // pugixml keeps no offsets for attributes: find the name inside the owner's start tag.
    std::string_view text(text_);
    std::size_t tagEnd = std::min(text.find('>', start), text.size());
    std::string_view tag = text.substr(start, tagEnd - start);
    std::string_view name = attribute.name();
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t after = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (startsWord && after != std::string_view::npos && tag[after] == '=') {
            return LineAt(start + static_cast<std::ptrdiff_t>(at));
        }
    }
    return LineOf(owner);
}

std::string XmlDocument::Where(pugi::xml_node node, std::string_view message) const {
    return fmt::format("{}:{}: {}", name_, LineOf(node), message);
}

namespace {

bool IsText(pugi::xml_node_type type) {
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

void AppendInnerText(pugi::xml_node element, std::string& text) {
    for (pugi::xml_node node = element.first_child(); node; node = node.next_sibling()) {
        pugi::xml_node_type type = node.type();
        if (IsText(type)) {
            text += node.value();
        } else if (type == pugi::node_element) {
            AppendInnerText(node, text);
        }
    }
}

}  // namespace

// Almost every element holds a single text node, which is copied without walking the subtree.
void ReadInnerText(pugi::xml_node element, std::string& text) {
    pugi::xml_node first = element.first_child();
    if (IsText(first.type()) && first.next_sibling().type() == pugi::node_null) {
        text = first.value();
        return;
    }
    text.clear();
    AppendInnerText(element, text);
}

}  // namespace platform
