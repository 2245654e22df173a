/*
 * Moves its object behind the target after the frame's Update calls, handing the distances and
 * dampings to the shared followBehind step.
 */
#include "garage/SmoothFollow_BikeCustom.h"

#include "camera/FollowStep.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void SmoothFollow_BikeCustom::LateUpdate() {
    // The target is looked up every frame, so a newly set one takes over at the next LateUpdate;
    // without one the camera stays put.
    GameObject* followed = target.get();
    if (!followed) return;
    followBehind(transform(), followed->transform(), {distance, height, heightDamping, rotationDamping},
                 Time::deltaTime());
}

void SmoothFollow_BikeCustom::describe(TypeBuilder<SmoothFollow_BikeCustom>& t) {
    t.field("target", &SmoothFollow_BikeCustom::target)
        .field("distance", &SmoothFollow_BikeCustom::distance)
        .field("height", &SmoothFollow_BikeCustom::height)
        .field("heightDamping", &SmoothFollow_BikeCustom::heightDamping)
        .field("rotationDamping", &SmoothFollow_BikeCustom::rotationDamping);
}

}  // namespace rf
