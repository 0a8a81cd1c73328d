// Picture's image files through SDL2_image. Built with the drawing side, not the platform library:
// wherever it is linked in or loaded, it becomes the codec pictures use.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"
#include "platform/Picture.h"

namespace platform {

namespace {

// An SDL stream that appends what is written to a byte vector (SDL has no growable memory stream).
struct ByteSink {
    std::vector<std::uint8_t> bytes;
    // Where the next write lands. A seek may put it past the end; the next write then grows the
    // vector, with zeros in the gap.
    std::size_t position = 0;
};

// The stream keeps a pointer to `sink`, which must therefore outlive it. Closing frees the stream
// only; the bytes stay with the caller.
SDL_RWops* OpenSink(ByteSink& sink) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<ByteSink*>(self->hidden.unknown.data1)->bytes.size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto& out = *static_cast<ByteSink*>(self->hidden.unknown.data1);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(out.position)
                                                    : static_cast<Sint64>(out.bytes.size());
        // A target before the start is refused and the position stays where it was.
        if (base + offset < 0) {
            return -1;
        }
        out.position = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(out.position);
    };
    // The stream is for writing only, so a read reports zero objects.
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<ByteSink*>(self->hidden.unknown.data1);
        const std::size_t length = size * count;
        // Grows only when the write passes the end, so data written after seeking back replaces
        // old bytes: 3 bytes at position 4 of 10 leave the size at 10 and the position at 7.
        if (out.bytes.size() < out.position + length) {
            out.bytes.resize(out.position + length);
        }
        std::memcpy(out.bytes.data() + out.position, data, length);
        out.position += length;
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

std::optional<Picture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too, so it is not freed here.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is the layout
    // Picture stores.
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // The conversion made its own copy, so the loaded surface can go now; freeing null does
    // nothing.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot read the picture {}: {}", name, SDL_GetError());
        return std::nullopt;
    }
    Picture picture(rgba->w, rgba->h);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Surface rows are `pitch` bytes apart and may end in padding, while picture rows are
        // packed, so one copy of the whole block could skew the image.
        std::memcpy(
            picture.MutableBytes().data() + static_cast<std::size_t>(y) * row,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const Picture& picture) {
    const int width = picture.Width(), height = picture.Height();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    // Copies three of every four bytes, which drops alpha: pixel 2 moves from offset 8 to offset
    // 6.
    for (std::size_t pixel = 0, count = rgb.size() / 3; pixel < count; ++pixel) {
        std::memcpy(rgb.data() + pixel * 3, picture.Bytes().data() + pixel * 4, 3);
    }
    // The surface borrows `rgb` instead of copying it, so the vector must live until the surface
    // is freed. The pitch is width * 3 because the rows are packed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    ByteSink sink;
    SDL_RWops* stream = surface ? OpenSink(sink) : nullptr;
    // A null surface or stream skips the save and counts as failure. The 1 closes the stream in
    // either case, and `sink` still holds the bytes.
    const bool saved = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::Error("Cannot encode a {}x{} picture as PNG: {}", width, height, SDL_GetError());
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the bytes would be
    // copied.
    return std::move(sink.bytes);
}

constexpr PictureCodec kSdlCodec{Decode, EncodePng};
// The initialiser exists for its side effect, run at program start or when the library is loaded.
// Picture keeps only the address, so the codec needs static storage.
[[maybe_unused]] const bool installed = (Picture::UseCodec(&kSdlCodec), true);

}  // namespace

}  // namespace platform
