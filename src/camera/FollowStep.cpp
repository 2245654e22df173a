/*
 * Eases only heading and height; the horizontal place is worked out anew from the heading on each
 * call, so a change of distance shows at once.
 */
#include "camera/FollowStep.h"

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace rf {

void followBehind(Transform& camera, const Transform& target, const FollowSettings& settings,
                  float deltaSeconds) {
    const Vec3 targetPosition = target.position();
    const float wantedRotationAngle = target.eulerAngles().y;
    const float wantedHeight = targetPosition.y + settings.height;

    float currentRotationAngle = camera.eulerAngles().y;
    float currentHeight = camera.position().y;

    // At damping 3 and 0.02 s, one call closes 0.06 of the gap: a heading of 0 wanting 90 becomes
    // 5.4.
    currentRotationAngle =
        math::lerpAngle(currentRotationAngle, wantedRotationAngle, settings.rotationDamping * deltaSeconds);
    currentHeight = math::lerp(currentHeight, wantedHeight, settings.heightDamping * deltaSeconds);

    const Quat currentRotation = math::euler(0.0f, currentRotationAngle, 0.0f);
    // Using heading without pitch keeps the offset level, so distance is purely horizontal; the
    // eased height then replaces y.
    Vec3 position = targetPosition - currentRotation * Vec3(0.0f, 0.0f, 1.0f) * settings.distance;
    position.y = currentHeight;
    camera.setPosition(position);
    camera.lookAt(targetPosition);
}

}  // namespace rf
