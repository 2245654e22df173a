// The bike's physics step: stabilisers, ground rays, air and wheelie assists, drive, brake and
// the lean torques. Every torque is about world z; a positive one lifts the front wheel.
#include "platform/core/Time.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingPlatform.h"
#include "riding/WheelieBands.h"

namespace rf {

namespace {
Vec3 aboutZ(float tau) {
    return Vec3(0.0f, 0.0f, tau);
}
constexpr float kFrontRayLength = 1.5f;
constexpr float kRearRayLength = 0.5f;
constexpr float kRearDriveTorque = 1200.0f;
}  // namespace

void Motorcycle_Controller::FixedUpdate() {
    if (crashed) return;
    const float dtp = Time::deltaTime();
    if (!left && !right) {
        if (is_OverrideControlsLevel9) rotationStep(20.0f * dtp);
        if (inAir && is_OverrideControlPunch) rotationStep(25.0f * dtp);
    }
    castGroundRays();
    if ((!_is_front_wheel_on_ground || !_is_rear_wheel_on_ground) && !left && !right) applyAssists();
    if (isControllable) {
        applyDriveAndBrake();
        applyLeanTorques();
    }
}

void Motorcycle_Controller::castGroundRays() {
    const Vec3 down = -body->transform().up();
    if (Rigidbody* w = frontWheel.get())
        _is_front_wheel_on_ground = riding::rayHitsAnything(w->transform().position(), down, kFrontRayLength);
    if (Rigidbody* w = rearWheel.get())
        _is_rear_wheel_on_ground = riding::rayHitsAnything(w->transform().position(), down, kRearRayLength);
}

void Motorcycle_Controller::applyAssists() {
    const float dtp = Time::deltaTime();
    const float theta = bodyPitch();
    if (inAir) {
        if (theta >= 0.0f && theta <= 30.0f)
            body->addTorque(aboutZ(-groundedWeightFactor * wheelieStrength * 35.0f * dtp), ForceMode::Force);
        else if (theta >= 300.0f && theta <= 360.0f)
            body->addTorque(aboutZ(groundedWeightFactor * 35.0f * dtp), ForceMode::Force);
        return;
    }
    if (!_is_front_wheel_on_ground) applyWheelieLimiter(theta);
}

void Motorcycle_Controller::applyWheelieLimiter(float theta) {
    const float dtp = Time::deltaTime();
    if (theta > 117.0f) {
        wheeeleeee = math::lerp(wheeeleeee, 0.0f, dtp);
        return;
    }
    const WheelieBand* band = wheelieBandFor(theta);
    if (!band) return;
    wheeeleeee = math::lerp(wheeeleeee, band->target, band->rate * dtp);
    const float m = accelerate ? band->multiplier : 1.0f;
    body->addTorque(aboutZ(-groundedWeightFactor * wheeeleeee * m * dtp), ForceMode::Force);
}

void Motorcycle_Controller::applyDriveAndBrake() {
    const float dtp = Time::deltaTime();
    if (accelerate) {
        for (Rigidbody* w : {frontWheel.get(), rearWheel.get()})
            if (w) w->setConstraints(w->constraints() & ~RigidbodyConstraints::FreezeRotation);
        if (Rigidbody* w = rearWheel.get()) w->addTorque(aboutZ(-kRearDriveTorque * dtp), ForceMode::Force);
        if (Rigidbody* w = frontWheel.get()) w->addTorque(aboutZ(-speed * boost * dtp), ForceMode::Impulse);
    }
    Rigidbody* rear = rearWheel.get();
    if (brake) {
        if (rear) rear->setConstraints(rear->constraints() | RigidbodyConstraints::FreezeRotation);
        riding::setCameraBools(mainCameraForSpeed, true, false);
        return;
    }
    if (rear) rear->setConstraints(rear->constraints() & ~RigidbodyConstraints::FreezeRotation);
    if (shared::AnimationSpeedUp::isSpeedUp)
        riding::speedEffectOn(mainCameraForSpeed);
    else
        riding::setCameraBoolIf(mainCameraForSpeed, "breakPressed", true, false);
}

void Motorcycle_Controller::applyLeanTorques() {
    const float dtp = Time::deltaTime();
    if (left) {
        body->addTorque(
            aboutZ(inAir ? inAirRotationSpeed * 145.0f * dtp : groundedWeightFactor * 150.0f * dtp),
            ForceMode::Force);
    } else if (right) {
        if (inAir) {
            body->addTorque(aboutZ(-inAirRotationSpeed * 200.0f * dtp), ForceMode::Force);
        } else {
            if (Rigidbody* w = frontWheel.get()) w->addTorque(aboutZ(6.0f * dtp), ForceMode::Impulse);
            body->addTorque(aboutZ(-groundedWeightFactor * wheelieStrength * 132.0f * dtp), ForceMode::Force);
        }
    } else if (isAccelerometer) {
        const float x = tilt();
        if (inAir) {
            body->addTorque(aboutZ(-x * inAirRotationSpeed * 120.0f * dtp * 2.0f), ForceMode::Force);
            body->setAngularVelocity(Vec3(0.0f));
        } else {
            if (x < 0.0f)
                if (Rigidbody* w = frontWheel.get())
                    w->addTorque(aboutZ(20.0f * x * dtp), ForceMode::Impulse);
            body->addTorque(aboutZ(-x * groundedWeightFactor * wheelieStrength * 50.0f * dtp * 2.0f),
                            ForceMode::Force);
        }
    }
}

}  // namespace rf
