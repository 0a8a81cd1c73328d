/*
 * Computes the value of one keyframed track at a given time, by finding the neighbouring keys and
 * blending between them.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

TrackValue Track::Sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    // Finds the first key later than `time`, so of several keys at exactly `time` the last one
    // counts.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    const Keyframe& from = *(after - 1);
    if (after == keys.end() || property == TrackProperty::Active) {
        return from.value;
    }
    const Keyframe& to = *after;
    float span = to.time - from.time;
    // Keys 10 at 0 s and 20 at 2 s give 12.5 at 0.5 s (share 0.25).
    float share = span > 0 ? (time - from.time) / span : 1.0f;
    TrackValue value;
    for (std::size_t i = 0; i < value.size(); ++i) {
        value[i] = from.value[i] + (to.value[i] - from.value[i]) * share;
    }
    return value;
}

}  // namespace engine
