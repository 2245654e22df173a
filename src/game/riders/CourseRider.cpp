/*
 * Turns one view of the bike into the controls to hold, keeping nothing between calls but the
 * marks. Ground heights come from rays cast straight down, and slopes from two such heights. The
 * slope below guides the lean on the ground, the slope ahead in the air.
 */
#include "game/riders/CourseRider.h"

#include <cmath>

#include "platform/physics/Physics.h"

namespace rf {

bool CourseRider::groundHeightAt(float x, float& y) {
    static const uint32_t notBike =
        ~LayerMask::getMask({"Motorcycle", "Ragdoll", "AI_Motorcycle", "AI_Ragdoll"});
    RaycastHit hit;
    if (!Physics::raycast(Vec3(x, 300.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit, 1000.0f, notBike,
                          QueryTriggerInteraction::Ignore))
        return false;
    y = hit.point.y;
    return true;
}

float CourseRider::groundSlopeAt(float x) {
    float a = 0.0f, b = 0.0f;
    if (!groundHeightAt(x - 0.6f, a) || !groundHeightAt(x + 0.6f, b)) return 0.0f;
    // A rise of 0.3 over the 1.2 between the samples gives about 14 degrees.
    return std::atan2(b - a, 1.2f) * 57.2957795f;
}

const CourseRider::Mark& CourseRider::markAt(float x) const {
    static const Mark kFree{-1e9f, 30.0f};
    const Mark* at = &kFree;
    // The last passed mark in list order wins, so marks belong in ascending fromX.
    for (const Mark& m : marks)
        if (x >= m.fromX) at = &m;
    return *at;
}

RiderControls CourseRider::decide(const BikeView& v) {
    RiderControls c;
    if (!v.spawned) return c;
    const float x = v.position.x;
    const float speed = v.velocity.x;
    const Mark& mark = markAt(x);
    if (!v.inAir) {
        const float slope = groundSlopeAt(x);
        const float rel = v.pitch - slope;  // nose above the ground's line
        c.throttle = speed < mark.speed && rel < 25.0f;
        c.forward = rel > 12.0f;
        c.back = rel < -25.0f;
        c.brake = speed > mark.speed + 6.0f;
        return c;
    }
    // In the air: meet the ground where the bike will come down, a little nose-up.
    const float ahead = x + std::max(0.0f, speed) * 0.35f;
    // At 20 m/s the slope is read 7 m ahead. On flat ground with airPitch 4, back is held below -3
    // degrees and forward above 11.
    const float target = groundSlopeAt(ahead) + mark.airPitch;
    c.back = v.pitch < target - 7.0f;
    c.forward = v.pitch > target + 7.0f;
    c.throttle = speed < mark.speed;
    return c;
}

}  // namespace rf
