#pragma once
// An orbit for other showroom objects of the menu: circles `target` like the garage camera, with
// the drag turned the other way and the yaw counted from the target's own heading. On desktop "R"
// toggles the self-turning and a held left Shift turns fast. With isLevelSelection the object
// keeps a fixed tilt and only follows the yaw.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

template <class T>
class TypeBuilder;

class BikeRotationScript : public Behaviour {
  public:
    Ref<GameObject> target;
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1.0f;
    float originalAutoRotateSpeed = 0.0f;
    float autoRotateSpeedFast = 5.0f;
    float autoRotateValue = 1.0f;
    float distance = 1.5f;
    float distanceMin = 1.0f;
    float distanceMax = 3.0f;
    float xSpeed = 1.0f;
    float ySpeed = 1.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float smoothTime = 2.0f;
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float autoTimer = 5.0f;
    bool faster = false;
    bool rkeyActive = false;  // the self-turning that "R" asked for, restored when Shift lets go
    bool isLevelSelection = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<BikeRotationScript>& t);
};

}  // namespace rf
