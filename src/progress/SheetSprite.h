#pragma once
// A sprite together with the sheet image it is cut from: what a picture needs to draw it.
#include <filesystem>

#include "platform/Resources.h"

namespace TemplateStory {

struct SheetSprite {
    std::filesystem::path image;
    platform::Sprite sprite;
};

}  // namespace TemplateStory
