#pragma once
// An image in memory: RGBA pixels, 8 bits a channel, rows from the top. Read from an image file or
// from a sprite of a sprite sheet, cut, recoloured pixel by pixel, and encoded as PNG without alpha
// (a saved moment picture). Decoding and encoding go through SDL2_image; nothing else sees SDL.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Color.h"

namespace platform {

class Resources;
class Picture;

// Reads image files into pictures and writes them as PNG.
struct PictureCodec {
    // None, with an error log naming `name`, when the bytes are not an image it reads.
    std::optional<Picture> (*decode)(std::span<const std::uint8_t> bytes, std::string_view name);
    // PNG bytes of a picture that is not empty, alpha left out; none, with an error log, when it fails.
    std::optional<std::vector<std::uint8_t>> (*encodePng)(const Picture& picture);
};

class Picture {
public:
    Picture() = default;
    // A picture of the size, every pixel `fill`; empty (0 x 0) unless both are above 0.
    Picture(int width, int height, Color fill = {0, 0, 0, 0});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Outside the picture: none (transparent black) and no effect.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Four bytes a pixel, R, G, B, A, row after row from the top.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // The same to change in place (a pass over every pixel); the size stays.
    std::span<std::uint8_t> MutableBytes() { return bytes_; }

    // The part inside the rectangle (pixels from the top-left corner), clipped to the picture.
    Picture Copy(int x, int y, int width, int height) const;

    // Any format the codec reads (PNG, SVG, ...); none, with an error log naming the file, if it
    // cannot be read.
    static std::optional<Picture> Load(const std::filesystem::path& file);
    // The same from bytes in memory; `name` is for the error log.
    static std::optional<Picture> Decode(std::span<const std::uint8_t> bytes, std::string_view name);
    // The pixels of sprite `sprite` of the sheet at resource path `sheet`; none (error log) when the
    // sheet, its image or the sprite is missing.
    static std::optional<Picture> FromSprite(const Resources& resources, std::string_view sheet,
                                             std::string_view sprite);

    // PNG bytes of the colours, alpha left out (every pixel opaque); none for an empty picture.
    std::optional<std::vector<std::uint8_t>> EncodePng() const;
    // Writes EncodePng() to `file`; false, with an error log, when it cannot.
    bool SavePng(const std::filesystem::path& file) const;

    // The codec every picture reads and writes with (not owned; it lives as long as the program).
    static void UseCodec(const PictureCodec* codec);
    // Called once, when a picture is first read or written before any codec is in use, to provide
    // one (the program loads its drawing side then). Without a codec every read and write fails with
    // an error log.
    static void WhenCodecNeeded(void (*provide)());

private:
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * 4; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
