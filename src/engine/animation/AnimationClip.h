#pragma once
// A clip: keyframed tracks on the animated object or a child, and events that call a method by
// name on the animated object at given times.
#include <array>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class TrackProperty { Active, Position, Scale, Rotation, Alpha, Color };

// Position (x, y, z), scale (x, y, z), rotation (degrees, first slot), alpha (first slot),
// colour (r, g, b, a), active (first slot, 0 or 1).
using TrackValue = std::array<float, 4>;

struct Keyframe {
    float time = 0;
    TrackValue value{};
};

struct Track {
    std::string path;  // below the animated object; empty for the object itself
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // by time

    // Linear between keys and held beyond them; "active" steps at each key.
    TrackValue Sample(float time) const;
};

using EventArgument = std::variant<std::monostate, int, float, std::string>;

struct AnimationEvent {
    float time = 0;
    std::string method;
    EventArgument argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;  // by time; equal times keep their file order
};

}  // namespace engine
