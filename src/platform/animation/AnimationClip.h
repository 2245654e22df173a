#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rf {

// What a curve drives on its target object.
enum class AnimatedProperty { Position, Rotation, Scale, Active };

enum class Interpolation {
    Linear,
    Step,    // holds each key until the next
    Smooth,  // eases in and out of every key
};

struct Keyframe {
    float time = 0;
    Vec3 value{0, 0, 0};  // position, Euler degrees or scale; for the active flag x is 1 or 0
};

// One animated property of the animator's object ("" path) or of a descendant ("Arm/Hand").
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // ascending times, at least one

    Vec3 sample(float time) const;
};

// A named method called on the components of the animator's object when playback passes a time.
struct AnimationEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
};

// The value of one animated property, in the form that blends well.
struct PropertyValue {
    Vec3 vector{0, 0, 0};  // position or scale
    Quat rotation{1, 0, 0, 0};
    bool active = true;
};
PropertyValue toPropertyValue(AnimatedProperty property, const Vec3& sampled);
// a toward b by w in [0, 1]; the active flag switches at w = 0.5.
PropertyValue blendValues(AnimatedProperty property, const PropertyValue& a, const PropertyValue& b, float w);

class AnimationClip {
  public:
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // ascending times

    // Clip time for a play time counted from the start: repeats when looping, else holds the end.
    float localTime(float playTime) const;
    // Events whose times fall in (from, to] of play time (also [from, to] when includeFrom),
    // in order, across loop repeats.
    void eventsBetween(float from, float to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace rf
