#include "garage/OrbitDrag.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace rf {

namespace {
// Drag rates: degrees of turning velocity per pixel of movement.
constexpr float kYawPerPixel = 0.05f;
constexpr float kPitchPerPixel = 0.02f;

const Touch* firstFinger(const Input& input) {
    for (const Touch& t : input.touches())
        if (t.id != kMousePointerId) return &t;
    return nullptr;
}
}  // namespace

OrbitDrag readOrbitDrag(const Input& input, float pointerScale, float touchScale) {
    OrbitDrag drag;
    for (const Touch& t : input.touches())
        if (t.phase != Touch::Phase::Ended) drag.pressed = true;
    // Window y grows downward; a drag upward is positive.
    if (const Touch* finger = firstFinger(input)) {
        drag.delta = Vec2(finger->deltaPosition.x, -finger->deltaPosition.y) * touchScale;
    } else {
        const Vec2 mouse = input.mouseDelta();
        drag.delta = Vec2(mouse.x, -mouse.y) * pointerScale;
    }
    return drag;
}

void addDragToVelocity(const OrbitDrag& drag, float xSpeed, float ySpeed, float& velocityX,
                       float& velocityY) {
    if (!drag.pressed) return;
    velocityX += drag.delta.x * xSpeed * kYawPerPixel;
    velocityY += drag.delta.y * ySpeed * kPitchPerPixel;
}

void coastVelocity(float deltaSeconds, float smoothTime, float& velocityX, float& velocityY) {
    velocityX = math::lerp(velocityX, 0.0f, deltaSeconds * smoothTime);
    velocityY = math::lerp(velocityY, 0.0f, deltaSeconds * smoothTime);
}

float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    // Not std::clamp: content may give limits the wrong way round, which must not be undefined.
    return std::max(min, std::min(angle, max));
}

}  // namespace rf
