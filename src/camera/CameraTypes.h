#pragma once
namespace rf {
// Registers the follow camera, the camera zones, the intro camera and LookAtPlane for content.
void registerCameraTypes();
}  // namespace rf
