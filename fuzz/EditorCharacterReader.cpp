// Any bytes as the avatar catalogue file: colours, hair styles, outfits and accessories.
#include <cstdint>
#include <string>

#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace TemplateStory;
    std::optional<platform::XmlDocument> doc =
        platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                     "EditorCharacter.xml", platform::XmlDocument::Blanks::Keep);
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    if (doc) {
        Parser::ReadEditorCharacter(*doc);
    }
    for (const auto& [id, color] : GlobalVariables::storyBook->dicColorSkin) {
        if (id != color.idCol || color.col.r < 0 || color.col.r > 1) {
            __builtin_trap();  // an entry filed under another id, or a component out of range
        }
    }
    return 0;
}
