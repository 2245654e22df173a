/*
 * Turns a play time into property values and due events. localTime maps play time onto the clip, a
 * curve samples its Vec3 there, and toPropertyValue converts that into the vector, quaternion or
 * flag that blendValues mixes. eventsBetween works on unwrapped play time instead, so it can tell
 * one repeat of a loop from the next. Curve keys and events must be in ascending time order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace rf {

Vec3 AnimationCurve::sample(float time) const {
    if (keys.empty()) return Vec3(0);
    // Written negated so that a NaN time also takes the first key's value.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // next is the first key later than time, so of keys sharing one time the last wins: with keys
    // at 0, 1, 1 and 2, time 1 starts from the second key at 1.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step || property == AnimatedProperty::Active) return a.value;
    float u = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0f;
    // Flattens the slope at both keys: u = 0.25 becomes 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
    if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

PropertyValue toPropertyValue(AnimatedProperty property, const Vec3& sampled) {
    PropertyValue v;
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            v.vector = sampled;
            break;
        case AnimatedProperty::Rotation:
            v.rotation = math::euler(sampled);
            break;
        case AnimatedProperty::Active:
            v.active = sampled.x >= 0.5f;
            break;
    }
    return v;
}

PropertyValue blendValues(AnimatedProperty property, const PropertyValue& a, const PropertyValue& b,
                          float w) {
    if (!(w > 0.0f)) return a;
    if (w >= 1.0f) return b;
    PropertyValue v = a;
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            v.vector = a.vector + (b.vector - a.vector) * w;
            break;
        case AnimatedProperty::Rotation:
            v.rotation = glm::slerp(a.rotation, b.rotation, w);
            break;
        case AnimatedProperty::Active:
            v.active = w >= 0.5f ? b.active : a.active;
            break;
    }
    return v;
}

float AnimationClip::localTime(float playTime) const {
    if (!(playTime > 0.0f) || length <= 0.0f) return 0.0f;
    if (!loop) return std::min(playTime, length);
    // With length 2, play time 5 gives 1, and play time 2 gives 0 rather than the end pose.
    return std::fmod(playTime, length);
}

void AnimationClip::eventsBetween(float from, float to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || !(to >= from)) return;
    // The start is left out unless asked for, so an event on the border of two updates fires once.
    auto inRange = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!loop || length <= 0.0f) {
        // A one-shot clip stops at its end; a loop of no length never repeats.
        if (from > length) return;
        for (const AnimationEvent& e : events)
            if (inRange(e.time)) out.push_back(&e);
        return;
    }
    // Walk the repeats the interval touches; a huge step is cut to its last few repeats.
    long long last = static_cast<long long>(std::floor(to / length));
    // With length 2, the step from 1.5 to 5 covers repeats 0 to 2, so an event at 0.5 comes out
    // twice, for 2.5 and 4.5.
    long long first = std::max(static_cast<long long>(std::floor(from / length)), last - 8);
    for (long long k = first; k <= last; ++k) {
        const float offset = static_cast<float>(k) * length;
        for (const AnimationEvent& e : events)
            if (inRange(e.time + offset)) out.push_back(&e);
    }
}

}  // namespace rf
