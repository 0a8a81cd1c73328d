#pragma once
// A picture: a sprite by name ("Sheet/Sprite" or a picture's resource path) drawn in a colour.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    static void RegisterSettings(SettingTable& table) {
        Graphic::RegisterSettings(table);
        table.Add("sprite", &Image::sprite_);
    }

private:
    std::string sprite_;
};

}  // namespace engine
