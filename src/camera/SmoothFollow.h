#pragma once
// The follow camera of a level: sits on the camera rig's root object (tagged "MainCamera") and
// trails its target, the player bike's body, from behind and above with damped heading and height.
// Camera zones along the course change its distance, height and field of view.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace rf {

class Camera;
template <class T>
class TypeBuilder;

class SmoothFollow : public Behaviour {
  public:
    Ref<GameObject> target;        // set by the bike controller when it starts
    float distance = 10.0f;        // horizontal distance behind the target
    float height = 5.0f;           // height above the target
    static Ref<SmoothFollow> ins;  // the follow camera of the running level
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    Ref<Camera> childCamera;  // the rendering camera whose field of view the zoom routines change

    // Delays, in seconds, of the nineteen steps of camerasssDisOut / camerasssDisIN.
    static constexpr std::array<float, 19> kStepDelays = {0.0f, 0.1f,  0.2f, 0.25f, 0.3f,  0.35f, 0.4f,
                                                          0.5f, 0.55f, 0.6f, 0.7f,  0.75f, 0.8f,  0.9f,
                                                          1.0f, 1.1f,  1.2f, 1.3f,  1.4f};

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ChangeCameraAngleTop();         // height 10
    void ChangeCameraAngleNormal();      // height 3
    void ChangeCameraDistanceZoomOut();  // distance 22
    void ChangeCameraDistanceZoomIn();   // distance 12
    void camerasssDisOut();
    void camerasssDisIN();
    void zooomOutdissss();
    void zooomdissss();
    void cam();

    // Stepping routines; the caller starts them on its own behaviour, which then owns them.
    Routine camerasssZoomOut();
    Routine camerasssZoomIN();
    Routine camerasssZoomOutFieldOfView();
    Routine camerasssZoomInFieldOfView();

    static void resetStatics();
    static void describe(TypeBuilder<SmoothFollow>& t);

  private:
    void scheduleSteps(const char* step);
};

}  // namespace rf
