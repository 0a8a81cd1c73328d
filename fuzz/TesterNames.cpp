// Any bytes as the testers' setting file.
#include <cstdint>
#include <string>

#include "testtools/TesterNames.h"

// Whatever strings the parser yields go straight into the matcher, so both the parsing and the
// comparison run on arbitrary names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TemplateStory::TesterNames names = TemplateStory::TesterNames::Parse(
        std::string(reinterpret_cast<const char*>(data), size), "TestTools.xml");
    TemplateStory::TesterNames::Matches(names.panelName, names.chapterGateName);
    return 0;
}
