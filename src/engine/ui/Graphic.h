#pragma once
// Base of everything drawn with a colour (text, images, sprites, sprite meshes): the colour that
// animations fade and tint.
#include "engine/core/Component.h"
#include "engine/core/SettingTable.h"
#include "platform/Color.h"

namespace engine {

class Graphic : public Component {
public:
    const platform::Color& Color() const { return color_; }
    void SetColor(const platform::Color& color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    static void RegisterSettings(SettingTable& table) { table.Add("color", &Graphic::color_); }

private:
    platform::Color color_;
};

}  // namespace engine
