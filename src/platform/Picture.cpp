#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// An SDL stream that appends what is written to a byte vector (SDL has no growable memory stream).
struct ByteSink {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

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
        if (base + offset < 0) {
            return -1;
        }
        out.position = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(out.position);
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& out = *static_cast<ByteSink*>(self->hidden.unknown.data1);
        const std::size_t length = size * count;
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

}  // namespace

Picture::Picture(int width, int height, Color fill) {
    // A picture without pixels has no size either way.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
    bytes_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = ToByte(fill.r);
        bytes_[i + 1] = ToByte(fill.g);
        bytes_[i + 2] = ToByte(fill.b);
        bytes_[i + 3] = ToByte(fill.a);
    }
}

Color Picture::PixelAt(int x, int y) const {
    if (!Inside(x, y)) {
        return {0, 0, 0, 0};
    }
    const std::uint8_t* pixel = bytes_.data() + Offset(x, y);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Picture::SetPixel(int x, int y, Color color) {
    if (!Inside(x, y)) {
        return;
    }
    std::uint8_t* pixel = bytes_.data() + Offset(x, y);
    pixel[0] = ToByte(color.r);
    pixel[1] = ToByte(color.g);
    pixel[2] = ToByte(color.b);
    pixel[3] = ToByte(color.a);
}

Picture Picture::Copy(int x, int y, int width, int height) const {
    const int left = std::clamp(x, 0, width_), top = std::clamp(y, 0, height_);
    const int right = std::clamp(x + std::max(0, width), 0, width_);
    const int bottom = std::clamp(y + std::max(0, height), 0, height_);
    Picture part(right - left, bottom - top);
    for (int row = 0; row < part.height_; ++row) {
        std::memcpy(part.bytes_.data() + part.Offset(0, row), bytes_.data() + Offset(left, top + row),
                    static_cast<std::size_t>(part.width_) * 4);
    }
    return part;
}

std::optional<Picture> Picture::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("Cannot read the picture {}: no such file", file.string());
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) {
        Log::Error("Cannot read the picture {}: the file cannot be read", file.string());
        return std::nullopt;
    }
    return Decode(bytes, file.string());
}

std::optional<Picture> Picture::Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Cannot read the picture {}: {}", name, SDL_GetError());
        return std::nullopt;
    }
    Picture picture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(
            picture.bytes_.data() + picture.Offset(0, row),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

std::optional<Picture> Picture::FromSprite(const Resources& resources, std::string_view sheet,
                                           std::string_view sprite) {
    std::optional<SpriteSheet> loaded = resources.LoadSpriteSheet(sheet);
    if (!loaded) {
        return std::nullopt;
    }
    const Sprite* found = loaded->Find(sprite);
    if (!found) {
        Log::Error("The sprite sheet {} has no sprite \"{}\"", sheet, sprite);
        return std::nullopt;
    }
    std::optional<Picture> image = Load(loaded->image);
    if (!image) {
        return std::nullopt;
    }
    const Rect& rect = found->rect;
    return image->Copy(static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                       static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height)));
}

std::optional<std::vector<std::uint8_t>> Picture::EncodePng() const {
    if (Empty()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    for (std::size_t pixel = 0, count = rgb.size() / 3; pixel < count; ++pixel) {
        std::memcpy(rgb.data() + pixel * 3, bytes_.data() + pixel * 4, 3);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width_, height_, 24, width_ * 3,
                                                              SDL_PIXELFORMAT_RGB24);
    ByteSink sink;
    SDL_RWops* stream = surface ? OpenSink(sink) : nullptr;
    const bool saved = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::Error("Cannot encode a {}x{} picture as PNG: {}", width_, height_, SDL_GetError());
        return std::nullopt;
    }
    return std::move(sink.bytes);
}

bool Picture::SavePng(const std::filesystem::path& file) const {
    std::optional<std::vector<std::uint8_t>> png = EncodePng();
    if (!png) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    out.close();
    if (!out) {
        Log::Error("Cannot write the picture {}", file.string());
        return false;
    }
    return true;
}

}  // namespace platform
