// Pictures come from content files (sprite sheets' images): any bytes must decode to a picture or to
// none without a crash, and a picture must cut and encode.
#include <cstdint>
#include <span>

#include "platform/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<platform::Picture> picture = platform::Picture::Decode(std::span(data, size), "fuzz");
    if (picture && picture->Width() <= 256 && picture->Height() <= 256) {
        picture->Copy(1, 1, picture->Width() / 2, picture->Height() / 2).EncodePng();
    }
    return 0;
}
