// Pictures come from content files (sprite sheets' images): any bytes must decode to a picture or to
// none without a crash, and a picture must cut and encode.
#include <cstdint>
#include <span>

#include "platform/Picture.h"

// SDL2_image's SVG reader leaks on some malformed files (inside IMG_LoadSizedSVG_RW): the library's
// fault, kept out of the findings. Full malloc stacks, so that the suppression sees that frame.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:IMG_LoadSizedSVG_RW\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<platform::Picture> picture = platform::Picture::Decode(std::span(data, size), "fuzz");
    if (picture && picture->Width() <= 256 && picture->Height() <= 256) {
        picture->Copy(1, 1, picture->Width() / 2, picture->Height() / 2).EncodePng();
    }
    return 0;
}
