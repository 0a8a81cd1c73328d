#include "platform/XmlDocument.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/Resources.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Where each line of `text` starts. Lines are short: 16 bytes are looked at a time rather than a
// library call per line.
std::vector<std::uint32_t> LineStarts(std::string_view text) {
    std::vector<std::uint32_t> starts{0};
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    for (; i + 16 <= text.size(); i += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline)));
             bits != 0; bits &= bits - 1) {
            starts.push_back(static_cast<std::uint32_t>(i + std::countr_zero(bits) + 1));
        }
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == '\n') {
            starts.push_back(static_cast<std::uint32_t>(i + 1));
        }
    }
    return starts;
}

}  // namespace

std::optional<XmlDocument> XmlDocument::Load(const Resources& resources, std::string_view path,
                                             Blanks blanks) {
    std::optional<FileBytes> bytes = resources.LoadBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    // The bytes are parsed in place; a parse error's column is counted in the file as it is.
    return Build(std::move(*bytes), std::string(path) + ".xml", blanks, std::nullopt, &resources, path);
}

unsigned XmlDocument::ParseOptions(Blanks blanks) {
    switch (blanks) {
        case Blanks::Keep:
            return pugi::parse_default | pugi::parse_ws_pcdata;
        case Blanks::KeepInElement:
            return pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;
        case Blanks::Drop:
            break;
    }
    return pugi::parse_default;
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text, std::string name, Blanks blanks) {
    FileBytes bytes(text.size());
    std::memcpy(bytes.data.get(), text.data(), text.size());
    return Build(std::move(bytes), std::move(name), blanks, text, nullptr, {});
}

std::optional<XmlDocument> XmlDocument::Build(FileBytes bytes, std::string name, Blanks blanks,
                                              std::optional<std::string_view> original,
                                              const Resources* resources, std::string_view path) {
    XmlDocument document;
    document.name_ = std::move(name);
    document.text_ = std::move(bytes);
    std::string_view text = document.text_.View();
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        Log::Error("{}: too large to read ({} bytes)", document.name_, text.size());
        return std::nullopt;
    }
    // The parse overwrites bytes inside the text, line ends among them: the lines are noted first.
    document.lineStarts_ = LineStarts(text);
    // Names and texts of nodes point into text_, whose buffer stays where it is while this object
    // moves; node offsets count from its start. The NUL after the bytes is parsed too, as pugixml
    // does with a copy it makes, so that errors at the end are placed alike.
    pugi::xml_parse_result result = document.document_.load_buffer_inplace(
        document.text_.data.get(), text.size() + 1, ParseOptions(blanks), pugi::encoding_utf8);
    if (!result) {
        std::optional<FileBytes> reread;
        if (!original && resources != nullptr && (reread = resources->LoadBytes(path))) {
            original = reread->View();
        }
        document.ReportParseError(result, original.value_or(text));
        return std::nullopt;
    }
    return document;
}

void XmlDocument::ReportParseError(const pugi::xml_parse_result& result, std::string_view original) const {
    std::ptrdiff_t offset = std::clamp<std::ptrdiff_t>(result.offset, 0, text_.size);
    int line = LineAt(offset);
    std::size_t lineStart = lineStarts_[line - 1];
    // Columns count characters, not bytes: skip UTF-8 continuation bytes.
    std::string_view before =
        original.substr(std::min(lineStart, original.size()), static_cast<std::size_t>(offset) - lineStart);
    int column = 1 + static_cast<int>(std::count_if(before.begin(), before.end(), [](char c) {
                     return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                 }));
    Log::Error("{}:{}:{}: {}", name_, line, column, result.description());
}

int XmlDocument::LineAt(std::ptrdiff_t offset) const {
    if (offset < 0) {
        return 0;
    }
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::uint64_t>(offset));
    return static_cast<int>(after - lineStarts_.begin());
}

int XmlDocument::LineOf(pugi::xml_node node) const {
    if (!node || node.root() != document_.root()) {
        return 0;
    }
    return LineAt(node.offset_debug());
}

int XmlDocument::LineOf(pugi::xml_attribute attribute, pugi::xml_node owner) const {
    if (!attribute || !owner || owner.root() != document_.root()) {
        return 0;
    }
    // pugixml keeps no offsets for attributes, but a name parsed in place points into the text.
    const char* name = attribute.name();
    const char* text = text_.data.get();
    if (name >= text && name < text + text_.size) {
        return LineAt(name - text);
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
    text += element.value();  // the leading text, when the element holds it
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

// Almost every element holds a single text, which is copied without walking the subtree.
void ReadInnerText(pugi::xml_node element, std::string& text) {
    pugi::xml_node first = element.first_child();
    if (!first) {
        text = element.value();
        return;
    }
    if (IsText(first.type()) && first.next_sibling().type() == pugi::node_null && *element.value() == '\0') {
        text = first.value();
        return;
    }
    text.clear();
    AppendInnerText(element, text);
}

}  // namespace platform
