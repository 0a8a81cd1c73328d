/*
 * Stores pictures under generated names and resolves any sprite name to pixels. The name's prefix
 * decides the route: made sprites come from the map, others from the engine's resources.
 */
#include "engine/media/SpritePictures.h"

#include "engine/core/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <fmt/format.h>

namespace engine {

SpritePictures& SpritePictures::Of(Engine& engine) {
    return engine.Extension<SpritePictures>();
}

std::string SpritePictures::Add(platform::Picture picture, std::string_view spriteName) {
    // The counter only goes up, so a removed sprite's name is not handed out again and a stale
    // name cannot show a different picture.
    std::string name = std::string(kPrefix) + std::to_string(++made_);
    if (!spriteName.empty()) {
        name += "/" + std::string(spriteName);
    }
    pictures_.emplace(name, std::move(picture));
    return name;
}

const platform::Picture* SpritePictures::Find(std::string_view sprite) const {
    auto found = pictures_.find(sprite);
    return found == pictures_.end() ? nullptr : &found->second;
}

void SpritePictures::Remove(std::string_view sprite) {
    // The lookup goes through find because the map's transparent ordering accepts a string_view
    // there, without building a string.
    if (auto found = pictures_.find(sprite); found != pictures_.end()) {
        pictures_.erase(found);
    }
}

std::optional<platform::Picture> SpritePictures::Pixels(const Engine& engine, std::string_view sprite) const {
    // A made name that is no longer kept ends here and never falls through to the resources.
    if (IsMadeSpriteName(sprite)) {
        if (const platform::Picture* made = Find(sprite)) {
            return *made;
        }
        platform::Log::Error("No made sprite \"{}\" (removed since)", sprite);
        return std::nullopt;
    }
    const platform::Resources* resources = engine.GetResources();
    if (!resources || sprite.empty()) {
        platform::Log::Error("No pixels for the sprite \"{}\": {}", sprite,
                             resources ? "no sprite named" : "no content to read them from");
        return std::nullopt;
    }
    const std::size_t slash = sprite.rfind('/');
    // The last slash splits sheet from sprite: "A/B/C" means sprite "C" of sheet "A/B" if that
    // sheet exists, otherwise the whole name is tried as an image path.
    if (slash != std::string_view::npos && resources->HasSpriteSheet(sprite.substr(0, slash))) {
        return platform::Picture::FromSprite(*resources, sprite.substr(0, slash), sprite.substr(slash + 1));
    }
    if (std::optional<std::filesystem::path> file = resources->LoadImage(sprite)) {
        return platform::Picture::Load(*file);
    }
    return std::nullopt;
}

std::optional<platform::Picture> SpritePictures::CaptureScreen() const {
    if (!capture_) {
        platform::Log::Warning("No screen to capture: this front-end does not draw one");
        return std::nullopt;
    }
    return capture_();
}

}  // namespace engine
