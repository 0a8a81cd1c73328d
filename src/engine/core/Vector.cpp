/*
 * Writes vectors and rectangles to a stream as short bracketed text; each operator returns the
 * stream, so output can be chained.
 */
#include "engine/core/Vector.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, const Vec2& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

std::ostream& operator<<(std::ostream& out, const Vec3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << '(' << r.x << ", " << r.y << ' ' << r.width << " x " << r.height << ')';
}

}  // namespace engine
