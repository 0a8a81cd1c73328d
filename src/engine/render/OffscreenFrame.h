#pragma once
// The renderer drawing into a surface in memory with SDL's software renderer: no display needed.
// The runner's shots and the render tests use it, at the canvases' reference resolution.
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"
#include "platform/Picture.h"

namespace engine {

class OffscreenFrame {
public:
    explicit OffscreenFrame(const platform::Resources& resources, int width = 1080, int height = 1920);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // Draws the engine's frame; the pixels stay in Surface() until the next draw.
    const DrawList& Draw(const Engine& engine);
    SDL_Surface* Surface() const { return surface_; }
    // The pixel at (x, y) as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const;
    // The last frame's pixels.
    platform::Picture ToPicture() const;
    // Writes the last frame as a PNG; false with an error log when it cannot.
    bool Save(const std::filesystem::path& file) const;
    Renderer& GetRenderer() { return *renderer_; }
    SDL_Renderer* Sdl() const { return sdl_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
