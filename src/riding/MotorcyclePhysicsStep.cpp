// The bike's physics step: stabilisers, ground rays, air and wheelie assists, drive, brake and
// the lean torques. Every torque is about world z; a positive one lifts the front wheel.
#include "platform/core/Time.h"
#include "riding/MotorcycleSteps.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingPlatform.h"

namespace rf {

using riding::steps::aboutZ;

void Motorcycle_Controller::FixedUpdate() {
    if (crashed) return;
    const float dtp = Time::deltaTime();
    if (!left && !right) {
        if (is_OverrideControlsLevel9) rotationStep(20.0f * dtp);
        if (inAir && is_OverrideControlPunch) rotationStep(25.0f * dtp);
    }
    riding::steps::castGroundRays(*this, riding::groundRayLayersOfPlayer());
    if ((!_is_front_wheel_on_ground || !_is_rear_wheel_on_ground) && !left && !right)
        riding::steps::applyAssists(*this);
    if (isControllable) {
        riding::steps::applyDriveAndBrake(*this);
        applyLeanTorques();
    }
}

void Motorcycle_Controller::applyLeanTorques() {
    if (riding::steps::applyLeanButtonTorques(*this, 200.0f)) return;
    if (!isAccelerometer) return;
    const float dtp = Time::deltaTime();
    const float x = tilt();
    if (inAir) {
        body->addTorque(aboutZ(-x * inAirRotationSpeed * 120.0f * dtp * 2.0f), ForceMode::Force);
        body->setAngularVelocity(Vec3(0.0f));
    } else {
        if (x < 0.0f)
            if (Rigidbody* w = frontWheel.get()) w->addTorque(aboutZ(20.0f * x * dtp), ForceMode::Impulse);
        body->addTorque(aboutZ(-x * groundedWeightFactor * wheelieStrength * 50.0f * dtp * 2.0f),
                        ForceMode::Force);
    }
}

}  // namespace rf
