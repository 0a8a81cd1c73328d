#pragma once
// The runner's `expect-prop PATH PROPERTY VALUE`: reads one property of a scene object as text and
// compares it with what the script expects, within the tolerance of its kind.
#include <string>
#include <string_view>

namespace engine {

class Object;

// Empty when `object`'s `property` reads as `expected`; otherwise why not. Properties: sprite, mesh,
// material, tint (#rrggbbaa), pixel:X,Y (#rrggbbaa of an Image's picture, from its top-left), position
// (x,y,z), rotation (degrees modulo 360), weight:LAYER, state:N, bool:NAME, int:NAME.
std::string CheckProperty(const Object& object, std::string_view property, std::string_view expected);

}  // namespace engine
