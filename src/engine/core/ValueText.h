#pragma once
// Strict readers for the values content files write as text: a number with trailing junk, an
// empty text or an out-of-range value is none, so loaders can report it instead of guessing 0.
#include <optional>
#include <string_view>

#include "engine/core/Vector.h"
#include "platform/Color.h"
#include "platform/NumberText.h"

namespace engine {

using platform::ParseInt;
// Finite numbers only.
std::optional<float> ParseFloat(std::string_view text);
// "true"/"false", "1"/"0".
std::optional<bool> ParseBool(std::string_view text);
// "#rrggbb" or "#rrggbbaa" (hex), or "r,g,b" / "r,g,b,a" with components in 0..1.
std::optional<platform::Color> ParseColor(std::string_view text);
// "x,y".
std::optional<Vec2> ParseVec2(std::string_view text);

}  // namespace engine
