// Any bytes as the actor names file, with the right-to-left names shaped.
#include <cstdint>
#include <string>

#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<platform::XmlDocument> doc =
        platform::XmlDocument::Parse(std::string(reinterpret_cast<const char*>(data), size), "ActorNames.xml",
                                     platform::XmlDocument::Blanks::Keep);
    if (doc) {
        TemplateStory::Parser::ReadActorNames(*doc);
    }
    return 0;
}
