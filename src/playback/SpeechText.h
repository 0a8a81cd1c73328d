#pragma once
// Text rules shared by the speech box and the answer buttons.
#include <string>

namespace TemplateStory {

// The chosen language is written right to left ("_ar", "_ir").
bool IsRightToLeft();
// "****" becomes the player's name, then "++++" the avatar's name.
std::string ReplaceNames(std::string text);
// Leading full stops moved to the end, then Arabic shaping for left-to-right drawing (no vowel
// marks, Western digits).
std::string ShapeRightToLeft(std::string text);

}  // namespace TemplateStory
