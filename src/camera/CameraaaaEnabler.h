#pragma once
// The intro camera of a level: holds the main camera rig's rendering camera and an intro
// animator off until the intro sequence ends (the level content calls EnebalerMainCamera).
// A replay from a checkpoint skips the intro at once.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Animator;
template <class T>
class TypeBuilder;

class CameraaaaEnabler : public Behaviour {
  public:
    Ref<GameObject> cameraaaaa;  // the camera rig, found by its "MainCamera" tag at start
    Ref<Animator> animms;        // held off until the intro ends

    void Start() override;
    void EnebalerMainCamera();

    static void describe(TypeBuilder<CameraaaaEnabler>& t);

  private:
    void setRenderingCameraEnabled(bool enabled);
};

// The rendering camera of a rig: child 0 of the rig's child 0.
class Camera;
Camera* rigRenderingCamera(GameObject& rig);

}  // namespace rf
