#pragma once
// The pixels a picture control shows: a sprite made from pixels at run time, or a sprite of a
// sheet ("Sheet/Sprite"). None when neither has it.
#include <optional>
#include <string>

#include "platform/Picture.h"

namespace engine {
class Engine;
}

namespace TemplateStory {

std::optional<platform::Picture> SpritePixels(engine::Engine& engine, const std::string& sprite);

}  // namespace TemplateStory
