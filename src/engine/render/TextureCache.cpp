/*
 * Makes SDL textures from image files, pictures built at run time and named sprites, each on first
 * request. A failed lookup is stored as an empty entry, so later requests return null without
 * trying or logging again. Sprite resolves a name to part of a sheet's image or to a whole image,
 * and gets the texture through File, so sprites of one sheet share it. Only files_ and dot_ own
 * textures; the entries of sprites_ borrow them.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer, const platform::Resources& resources)
    : renderer_(renderer), resources_(resources) {}

// The sprites' textures are not destroyed here: they are the same pointers as in files_, and would
// be freed twice. This must run before the SDL renderer is destroyed.
TextureCache::~TextureCache() {
    for (auto& [name, picture] : files_) {
        if (picture) {
            SDL_DestroyTexture(picture->texture);
        }
    }
    if (dot_) {
        SDL_DestroyTexture(dot_);
    }
}

const Picture* TextureCache::File(const std::filesystem::path& file) {
    auto [it, added] = files_.try_emplace(file.string());
    if (added) {
        SDL_Surface* surface = IMG_Load(file.string().c_str());
        if (!surface) {
            platform::Log::Error("Cannot decode the image {}: {}", file.string(), IMG_GetError());
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        // The size is read here because the surface is freed before the picture is stored.
        const SDL_Rect whole{0, 0, surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (!texture) {
            platform::Log::Error("Cannot make a texture of {}: {}", file.string(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it->second = Picture{texture, whole};
    }
    return it->second ? &*it->second : nullptr;
}

const Picture* TextureCache::Made(const std::string& name, const platform::Picture& picture) {
    // Shares files_ with the image files, so the destructor frees these textures too, and a name
    // must not equal a file's path. The first picture given under a name is kept; later calls do
    // not read theirs.
    auto [it, added] = files_.try_emplace(name);
    if (added && !picture.Empty()) {
        // RGBA32 means the bytes R, G, B, A in memory order on any machine, four to a pixel, hence
        // the row length of width times 4.
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture.Width(), picture.Height());
        if (texture &&
            SDL_UpdateTexture(texture, nullptr, picture.Bytes().data(), picture.Width() * 4) == 0) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            it->second = Picture{texture, {0, 0, picture.Width(), picture.Height()}};
        } else if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    return it->second ? &*it->second : nullptr;
}

const platform::SpriteSheet* TextureCache::Sheet(const std::string& path) {
    auto [it, added] = sheets_.try_emplace(path);
    if (added) {
        it->second = resources_.LoadSpriteSheet(path);
    }
    return it->second ? &*it->second : nullptr;
}

const Picture* TextureCache::Sprite(const std::string& name) {
    // The iterator stays good through the calls below, as Sheet and File add to other maps.
    auto [it, added] = sprites_.try_emplace(name);
    if (!added) {
        return it->second ? &*it->second : nullptr;
    }
    // "ui/icons/star" is the sprite "star" if "ui/icons" is a sheet; otherwise the whole name is
    // looked up as an image.
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos && resources_.HasSpriteSheet(name.substr(0, slash))) {
        const std::string sheetPath = name.substr(0, slash);
        const platform::SpriteSheet* sheet = Sheet(sheetPath);
        const platform::Sprite* sprite = sheet ? sheet->Find(name.substr(slash + 1)) : nullptr;
        if (sheet && !sprite) {
            platform::Log::Error("The sprite \"{}\" is not in the sheet {}", name.substr(slash + 1),
                                 sheetPath);
        }
        const Picture* image = sprite ? File(sheet->image) : nullptr;
        if (image) {
            // The sheet's rectangle is rounded to whole pixels, as SDL's source rectangles are
            // integers.
            const platform::Rect& r = sprite->rect;
            it->second =
                Picture{image->texture,
                        {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                         static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))}};
        }
    } else {
        std::optional<std::filesystem::path> svg = resources_.Locate(name, ".svg");
        std::error_code error;
        // An SVG that exists as a regular file goes before whatever LoadImage finds. The
        // error_code form keeps a failed file check from throwing.
        std::optional<std::filesystem::path> file =
            svg && std::filesystem::is_regular_file(*svg, error) ? svg : resources_.LoadImage(name);
        if (const Picture* image = file ? File(*file) : nullptr) {
            it->second = *image;
        }
    }
    return it->second ? &*it->second : nullptr;
}

// A white disc that fades towards its edge, white so that a colour modulation can tint it. If
// making it fails, dot_ stays null and the next call tries again.
SDL_Texture* TextureCache::Dot() {
    if (!dot_) {
        constexpr int kSize = 32;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            return nullptr;
        }
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1 around the middle: column 0 gives -0.969 and column
                // 31 gives 0.969.
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float fall = std::max(0.f, 1 - std::sqrt(dx * dx + dy * dy));
                // The factor keeps the dot opaque up to 0.375 of the radius. Halfway out, 0.5 *
                // 1.6 = 0.8 gives an alpha of 204; the corners, beyond the radius, get 0.
                const auto alpha = static_cast<Uint8>(std::lround(255 * std::min(1.f, fall * 1.6f)));
                // The pitch is in bytes and may include padding, so it is divided by 4 to step in
                // pixels.
                pixels[y * surface->pitch / 4 + x] = SDL_MapRGBA(surface->format, 255, 255, 255, alpha);
            }
        }
        dot_ = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (dot_) {
            SDL_SetTextureBlendMode(dot_, SDL_BLENDMODE_BLEND);
        }
    }
    return dot_;
}

}  // namespace engine
