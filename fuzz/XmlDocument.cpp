// Content XML is outside input: parsing any bytes must either give a document whose nodes all
// have a line inside the text, or a logged error.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/XmlDocument.h"

namespace {

void Visit(const platform::XmlDocument& document, pugi::xml_node node, int lines) {
    for (pugi::xml_node child : node.children()) {
        int line = document.LineOf(child);
        if (line < 0 || line > lines) {
            std::abort();
        }
        for (pugi::xml_attribute attribute : child.attributes()) {
            int attributeLine = document.LineOf(attribute, child);
            if (attributeLine < 0 || attributeLine > lines) {
                std::abort();
            }
        }
        Visit(document, child, lines);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    // Blank text dropped, as markup files are read, and kept, as the story's files are.
    for (auto blanks : {platform::XmlDocument::Blanks::Drop, platform::XmlDocument::Blanks::Keep}) {
        if (auto document = platform::XmlDocument::Parse(text, "fuzz.xml", blanks)) {
            Visit(*document, document->Document(), lines);
        }
    }
    return 0;
}
