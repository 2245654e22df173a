#include "camera/CameraZones.h"

#include "camera/SmoothFollow.h"
#include "level/LevelManager.h"
#include "platform/physics/Collider.h"

namespace rf {

bool isPlayerCollider(const Collider& other) { return other.gameObject().compareTag("Player"); }

void FollowCameraZone::OnTriggerEnter(Collider& other) {
    if (!isPlayerCollider(other)) return;
    if (SmoothFollow* follow = SmoothFollow::ins.get()) onPlayerEntered(*follow);
}

void CameraAngleChanger::onPlayerEntered(SmoothFollow& follow) { follow.ChangeCameraAngleTop(); }
void CameraAngleChangeNormal::onPlayerEntered(SmoothFollow& follow) { follow.ChangeCameraAngleNormal(); }
void MaximizeeDistance::onPlayerEntered(SmoothFollow& follow) { follow.camerasssDisOut(); }
void MinimizeDistance::onPlayerEntered(SmoothFollow& follow) { follow.camerasssDisIN(); }
void ZoomOutDistance::onPlayerEntered(SmoothFollow& follow) { startRoutine(follow.camerasssZoomOut()); }
void zoomInDistance::onPlayerEntered(SmoothFollow& follow) { startRoutine(follow.camerasssZoomIN()); }
void ZoomOutFieldOfViewDistance::onPlayerEntered(SmoothFollow& follow) {
    startRoutine(follow.camerasssZoomOutFieldOfView());
}
void ZoomInFieldOfViewDistance::onPlayerEntered(SmoothFollow& follow) {
    startRoutine(follow.camerasssZoomInFieldOfView());
}

void OnMainCameraObject::OnTriggerEnter(Collider& other) {
    if (!isPlayerCollider(other)) return;
    if (LevelManager* level = LevelManager::inst.get()) level->mainCamera->setActive(true);
}

}  // namespace rf
