#pragma once
// The trailing step shared by the level's follow camera and the garage's close-up camera: keep a
// distance behind and a height above a target, easing heading and height, and look at it.
namespace rf {

class Transform;

struct FollowSettings {
    float distance = 10.0f;  // horizontal distance behind the target
    float height = 5.0f;     // height above the target
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
};

// Moves `camera` one frame of `deltaSeconds` toward its place behind `target` and turns it to face
// the target.
void followBehind(Transform& camera, const Transform& target, const FollowSettings& settings,
                  float deltaSeconds);

}  // namespace rf
