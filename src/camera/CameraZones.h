#pragma once
// Trigger volumes along a course that reshape the follow camera when the player's bike enters
// them. They keep no state, fire on every entry and reach the camera through SmoothFollow::ins;
// with no follow camera running they do nothing.
#include "platform/core/Component.h"

namespace rf {

class SmoothFollow;
template <class T>
class TypeBuilder;

class FollowCameraZone : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;

  protected:
    virtual void onPlayerEntered(SmoothFollow& follow) = 0;
};

class CameraAngleChanger : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};
class CameraAngleChangeNormal : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};
class MaximizeeDistance : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};
class MinimizeDistance : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};

// The routine zones start the camera's routine on themselves: it stops with the zone.
class ZoomOutDistance : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};
class zoomInDistance : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};
class ZoomOutFieldOfViewDistance : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};
class ZoomInFieldOfViewDistance : public FollowCameraZone {
    void onPlayerEntered(SmoothFollow& follow) override;
};

// Switches the level's camera rig (LevelManager's mainCamera) on.
class OnMainCameraObject : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override;
};

// True when the collider's own object is tagged "Player" (the player's bike).
bool isPlayerCollider(const Collider& other);

}  // namespace rf
