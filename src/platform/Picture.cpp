/*
 * Holds pixels in one tightly packed byte vector and leaves image formats to a codec reached
 * through a file-level pointer. Loading reads the whole file and hands the bytes to that codec;
 * cutting a sprite reads the sheet's description, loads its image and copies the rectangle out.
 * Saving encodes first and writes afterwards. Colours are floats from 0 to 1 at the interface and
 * bytes in storage.
 */
#include "platform/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

namespace {

// Clamping first makes out-of-range channels saturate instead of wrapping; 0.5 becomes 127.5 and
// rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Both pointers are null before any dynamic initialiser runs, so a codec installed from another
// file's static initialiser is not overwritten later.
const PictureCodec* codec = nullptr;
void (*provideCodec)() = nullptr;

// The codec in use, provided on first need; null when there is none.
const PictureCodec* Codec() {
    if (codec == nullptr && provideCodec != nullptr) {
        // The hook is cleared before it is called, so it runs once per registration and cannot
        // re-enter itself if it touches pictures. It has to call UseCodec; otherwise the codec
        // stays null and later calls skip this branch.
        std::exchange(provideCodec, nullptr)();
    }
    return codec;
}

}  // namespace

Picture::Picture(int width, int height, Color fill) {
    // A picture without pixels has no size either way.
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
    }
    // The cast widens the product to size_t before multiplying, so large sizes are not computed in
    // int.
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
    // The far edges are taken from the unclamped corner, so a part hanging over the left side
    // loses columns instead of shifting: x = -2 with width 5 gives columns 0 to 2. A negative
    // width counts as 0, which keeps right from falling below left.
    const int right = std::clamp(x + std::max(0, width), 0, width_);
    const int bottom = std::clamp(y + std::max(0, height), 0, height_);
    Picture part(right - left, bottom - top);
    for (int row = 0; row < part.height_; ++row) {
        // Rows are copied one at a time because the two pictures have different row lengths. An
        // empty part has height 0, so nothing is copied.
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
    if (const PictureCodec* in = Codec()) {
        return in->decode(bytes, name);
    }
    Log::Error("Cannot read the picture {}: this program has no image codec", name);
    return std::nullopt;
}

std::optional<Picture> Picture::FromSprite(const Resources& resources, std::string_view sheet,
                                           std::string_view sprite) {
    std::optional<SpriteSheet> loaded = resources.LoadSpriteSheet(sheet);
    if (!loaded) {
        return std::nullopt;
    }
    // Points into `loaded`, which must stay alive until the rectangle has been used. Looking the
    // name up before loading the image spares a decode when the sprite is unknown.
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
    // Sheet rectangles are floats; rounding turns 15.999 into 16, where a plain cast would lose a
    // pixel.
    return image->Copy(static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                       static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height)));
}

std::optional<std::vector<std::uint8_t>> Picture::EncodePng() const {
    // The codec is promised a picture with pixels, so an empty one stops here.
    if (Empty()) {
        return std::nullopt;
    }
    if (const PictureCodec* out = Codec()) {
        return out->encodePng(*this);
    }
    Log::Error("Cannot encode a {}x{} picture as PNG: this program has no image codec", width_, height_);
    return std::nullopt;
}

bool Picture::SavePng(const std::filesystem::path& file) const {
    // Encoding comes before opening the file, because opening truncates it: a failed encode leaves
    // an existing file as it was.
    std::optional<std::vector<std::uint8_t>> png = EncodePng();
    if (!png) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing flushes the buffer, so the test below also catches errors that show up only then,
    // such as a full disk, as well as a failed open.
    out.close();
    if (!out) {
        Log::Error("Cannot write the picture {}", file.string());
        return false;
    }
    return true;
}

void Picture::UseCodec(const PictureCodec* use) {
    codec = use;
}

void Picture::WhenCodecNeeded(void (*provide)()) {
    provideCodec = provide;
}

}  // namespace platform
