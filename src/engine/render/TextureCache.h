#pragma once
// The pictures a frame draws, loaded once per asset and kept until the cache goes. A sprite is named
// "Sheet/Sprite" (a sprite of the sheet at the resource path "Sheet") or by a picture's own resource
// path; a picture is a PNG or an SVG file. What cannot be loaded is one error line naming the file
// or sprite, and is then drawn as nothing.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/Picture.h"
#include "platform/Resources.h"

namespace engine {

struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const platform::Resources& resources);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when the sprite cannot be drawn.
    const Picture* Sprite(const std::string& name);
    // A sprite made at run time from pixels (its name is unique to its picture).
    const Picture* Made(const std::string& name, const platform::Picture& picture);
    // The whole of an image file.
    const Picture* File(const std::filesystem::path& file);
    // A soft round dot for particles.
    SDL_Texture* Dot();

private:
    const platform::SpriteSheet* Sheet(const std::string& path);

    SDL_Renderer* renderer_;
    const platform::Resources& resources_;
    std::unordered_map<std::string, std::optional<Picture>> sprites_;
    std::unordered_map<std::string, std::optional<Picture>> files_;
    std::unordered_map<std::string, std::optional<platform::SpriteSheet>> sheets_;
    SDL_Texture* dot_ = nullptr;
};

}  // namespace engine
