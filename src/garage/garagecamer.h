#pragma once
// The garage's orbit camera: circles the shown bike at `distance`, turns by itself while the
// garage logic asks it to (after opening and after each browse step) and follows drags of the
// mouse or a finger, coasting out after the drag ends.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Camera;
template <class T>
class TypeBuilder;

class garagecamer : public Behaviour {
  public:
    Ref<GameObject> target;      // the point the camera circles
    Ref<GameObject> Garage_Cam;  // the camera object; its own object when unset
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1.0f;  // degrees per second added to the turning velocity
    float autoRotateSpeedFast = 5.0f;
    float autoRotateValue = 1.0f;  // +1, or -1 while autoRotateReverse
    float distance = 1.5f;
    float currentHeight = 1.5f;
    float distanceMin = 1.0f;
    float distanceMax = 3.0f;
    float xSpeed = 1.0f;
    float ySpeed = 1.0f;
    float yMinLimit = -20.0f;  // pitch limits, degrees
    float yMaxLimit = 80.0f;
    float smoothTime = 2.0f;  // decay rate of the turning velocities, per second
    float rotationYAxis = -44.281f;
    float rotationXAxis = 15.505f;
    float rotationZAxis = 0.0f;
    float velocityX = 0.0f;  // turning velocities, degrees per frame
    float velocityY = 0.0f;
    float autoTimer = 5.0f;
    float perspectiveZoomSpeed = 0.5f;
    float orthoZoomSpeed = 0.5f;
    Ref<Camera> camera;  // its own camera when unset
    static Ref<garagecamer> ins;

    static constexpr float kStartYaw = -44.281f;
    static constexpr float kStartPitch = 15.505f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void resetStatics();
    static void describe(TypeBuilder<garagecamer>& t);

  private:
    Transform& cameraTransform();
};

}  // namespace rf
