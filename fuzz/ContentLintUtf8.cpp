// The checker's UTF-8 scan over any bytes: the place it reports lies inside the text, and the
// text before it is valid.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "story/ContentLintUtf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<std::size_t> offset = TemplateStory::InvalidUtf8(text)) {
        if (*offset >= size || TemplateStory::InvalidUtf8(text.substr(0, *offset))) {
            std::abort();
        }
    }
    return 0;
}
