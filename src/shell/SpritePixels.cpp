/*
 * Names of made sprites are answered from SpritePictures alone, with no second try in the sheets;
 * other names are cut at the last slash and read from the platform's resources.
 */
#include "shell/SpritePixels.h"

#include "engine/media/SpritePictures.h"
#include "platform/Services.h"

namespace TemplateStory {

std::optional<platform::Picture> SpritePixels(engine::Engine& engine, const std::string& sprite) {
    if (engine::SpritePictures::IsMadeSpriteName(sprite)) {
        if (const platform::Picture* made = engine::SpritePictures::Of(engine).Find(sprite)) {
            return *made;
        }
        return std::nullopt;
    }
    const platform::Resources* resources = platform::Services::Current().resources;
    // "A/B/C" asks for sprite "C" of sheet "A/B".
    std::size_t slash = sprite.rfind('/');
    if (resources == nullptr || slash == std::string::npos) {
        return std::nullopt;
    }
    return platform::Picture::FromSprite(*resources, sprite.substr(0, slash), sprite.substr(slash + 1));
}

}  // namespace TemplateStory
