/*
 * Ties each camera behaviour to the name that content uses for it. The strings match the class
 * names letter for letter, down to the small first letter of zoomInDistance, so if a class is
 * renamed its string must stay. FollowCameraZone is absent because it is abstract.
 */
#include "camera/CameraTypes.h"

#include "camera/CameraZones.h"
#include "camera/CameraaaaEnabler.h"
#include "camera/LookAtPlane.h"
#include "camera/SmoothFollow.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerCameraTypes() {
    registerType<SmoothFollow>("SmoothFollow");
    registerType<CameraAngleChanger>("CameraAngleChanger");
    registerType<CameraAngleChangeNormal>("CameraAngleChangeNormal");
    registerType<MaximizeeDistance>("MaximizeeDistance");
    registerType<MinimizeDistance>("MinimizeDistance");
    registerType<ZoomOutDistance>("ZoomOutDistance");
    registerType<zoomInDistance>("zoomInDistance");
    registerType<ZoomOutFieldOfViewDistance>("ZoomOutFieldOfViewDistance");
    registerType<ZoomInFieldOfViewDistance>("ZoomInFieldOfViewDistance");
    registerType<OnMainCameraObject>("OnMainCameraObject");
    registerType<CameraaaaEnabler>("CameraaaaEnabler");
    registerType<LookAtPlane>("LookAtPlane");
}

}  // namespace rf
