/*
 * Turns the player's bike entering a trigger into a change of camera. For the follow zones, the
 * shared handler filters the collider, looks up the running SmoothFollow and passes it to the
 * zone's override, which picks the effect. OnMainCameraObject goes to the level's course instead.
 */
#include "camera/CameraZones.h"

#include "camera/SmoothFollow.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/LevelCourse.h"

namespace rf {

bool isPlayerCollider(const Collider& other) {
    return other.gameObject().compareTag("Player");
}

void FollowCameraZone::OnTriggerEnter(Collider& other) {
    if (!isPlayerCollider(other)) return;
    if (SmoothFollow* follow = SmoothFollow::ins.get()) onPlayerEntered(*follow);
}

void CameraAngleChanger::onPlayerEntered(SmoothFollow& follow) {
    follow.ChangeCameraAngleTop();
}
void CameraAngleChangeNormal::onPlayerEntered(SmoothFollow& follow) {
    follow.ChangeCameraAngleNormal();
}
// The steps this sets off are timed calls on the camera itself, so they do not depend on the zone
// staying alive.
void MaximizeeDistance::onPlayerEntered(SmoothFollow& follow) {
    follow.camerasssDisOut();
}
void MinimizeDistance::onPlayerEntered(SmoothFollow& follow) {
    follow.camerasssDisIN();
}
void ZoomOutDistance::onPlayerEntered(SmoothFollow& follow) {
    startRoutine(follow.camerasssZoomOut());
}
void zoomInDistance::onPlayerEntered(SmoothFollow& follow) {
    startRoutine(follow.camerasssZoomIN());
}
void ZoomOutFieldOfViewDistance::onPlayerEntered(SmoothFollow& follow) {
    startRoutine(follow.camerasssZoomOutFieldOfView());
}
void ZoomInFieldOfViewDistance::onPlayerEntered(SmoothFollow& follow) {
    startRoutine(follow.camerasssZoomInFieldOfView());
}

void OnMainCameraObject::OnTriggerEnter(Collider& other) {
    if (!isPlayerCollider(other)) return;
    LevelCourse* course = runningCourse();
    if (!course) return;
    GameObject* rig = course->cameraRig();
    // Having no running course is tolerated above, but a course without a rig throws.
    if (!rig) throw NullReferenceError("the level has no camera rig");
    rig->setActive(true);
}

}  // namespace rf
