/*
 * Owns a memory surface, the SDL software renderer bound to it and the Renderer that draws through
 * that. Drawing composes a frame and presents it; the pixel, picture and PNG readers then take
 * their data straight from the surface.
 */
#include "engine/render/OffscreenFrame.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <stdexcept>

#include "platform/Log.h"

namespace engine {

OffscreenFrame::OffscreenFrame(const platform::Resources& resources, int width, int height) {
    // Pixel() reads each pixel as one 32-bit value and relies on this format.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) {
        throw std::runtime_error(fmt::format("Cannot make an offscreen renderer: {}", SDL_GetError()));
    }
    renderer_ = std::make_unique<Renderer>(sdl_, resources);
}

OffscreenFrame::~OffscreenFrame() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

const DrawList& OffscreenFrame::Draw(const Engine& engine) {
    const DrawList& list = renderer_->Draw(engine);
    // SDL may queue drawing commands; presenting flushes them into the surface, so it must come
    // before any reading.
    SDL_RenderPresent(sdl_);
    return list;
}

std::uint32_t OffscreenFrame::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return 0;
    }
    // The pitch counts bytes and may include padding, so the row is found before the cast. The
    // mask drops alpha; points outside give 0, the same as black.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

platform::Picture OffscreenFrame::ToPicture() const {
    platform::Picture picture(surface_->w, surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        for (int x = 0; x < surface_->w; ++x) {
            const std::uint32_t p = Pixel(x, y);
            picture.SetPixel(x, y,
                             {((p >> 16) & 0xff) / 255.f, ((p >> 8) & 0xff) / 255.f, (p & 0xff) / 255.f, 1});
        }
    }
    return picture;
}

bool OffscreenFrame::Save(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        platform::Log::Error("Cannot write the shot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
