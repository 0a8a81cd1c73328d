#include "shell/SpritePixels.h"

#include <filesystem>

#include "engine/media/SpritePictures.h"
#include "platform/Resources.h"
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
    std::size_t slash = sprite.rfind('/');
    if (resources == nullptr || slash == std::string::npos) {
        return std::nullopt;
    }
    std::string sheet = sprite.substr(0, slash);
    if (resources->HasSpriteSheet(sheet)) {
        return platform::Picture::FromSprite(*resources, sheet, sprite.substr(slash + 1));
    }
    // A picture of its own, such as a moment: drawn (SVG) or a PNG.
    std::optional<std::filesystem::path> image = resources->Locate(sprite, ".svg");
    std::error_code error;
    if (!image || !std::filesystem::is_regular_file(*image, error)) {
        image = resources->LoadImage(sprite);
    }
    return image ? platform::Picture::Load(*image) : std::nullopt;
}

}  // namespace TemplateStory
