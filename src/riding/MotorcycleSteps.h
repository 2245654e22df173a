#pragma once
// The physics and effects both bike controllers share: the player's bike and the computer-driven
// opponent run the same rig with the same assists, drive, brake, flip arming and engine effects.
// Each step is written once here, over any controller that has the rig's fields under their
// usual names (`body`, `frontWheel`, `rearWheel`, `speed`, `boost`, `wheeeleeee`, `accelerate`,
// ...), so the two bikes cannot drift apart. Every torque is about world z; a positive one lifts
// the front wheel.
#include "platform/core/Time.h"
#include "riding/RidingPlatform.h"
#include "riding/WheelieBands.h"
#include "state/SharedStatics.h"

namespace rf::riding::steps {

inline Vec3 aboutZ(float tau) {
    return Vec3(0.0f, 0.0f, tau);
}
inline constexpr float kFrontRayLength = 1.5f;
inline constexpr float kRearRayLength = 0.5f;
inline constexpr float kRearDriveTorque = 1200.0f;

// The body's pitch in degrees as the engine reads it back.
template <class Bike>
float bodyPitch(const Bike& bike) {
    return bike.body->transform().eulerAngles().z;
}

// Sets the body's orientation part of the way (t, clamped) toward 5 degrees nose-up.
template <class Bike>
void rotationStep(Bike& bike, float t) {
    Transform& tr = bike.body->transform();
    tr.setRotation(math::quatLerp(tr.rotation(), math::euler(0.0f, 0.0f, 5.0f), t));
}

template <class Bike>
void setBodyMass(Bike& bike, float mass, float drag, float angularDrag) {
    bike.body->setMass(mass);
    bike.body->setDrag(drag);
    bike.body->setAngularDrag(angularDrag);
}

template <class Bike>
void normalEverything(Bike& bike) {
    setBodyMass(bike, 2.0f, 1.0f, 2.0f);
    bike.body->setConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                              RigidbodyConstraints::FreezeRotationY);
}

// The body may only move vertically (hurdles, a finish that holds the bike).
template <class Bike>
void holdInPlace(Bike& bike) {
    setBodyMass(bike, 2.0f, 1.0f, 2.0f);
    bike.body->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                              RigidbodyConstraints::FreezeRotation);
}

// `layers`: what the rays may hit (groundRayLayersOfPlayer / groundRayLayersOfOpponent).
template <class Bike>
void castGroundRays(Bike& bike, uint32_t layers) {
    const Vec3 down = -bike.body->transform().up();
    if (Rigidbody* w = bike.frontWheel.get())
        bike._is_front_wheel_on_ground =
            rayHitsAnything(w->transform().position(), down, kFrontRayLength, layers);
    if (Rigidbody* w = bike.rearWheel.get())
        bike._is_rear_wheel_on_ground =
            rayHitsAnything(w->transform().position(), down, kRearRayLength, layers);
}

template <class Bike>
void applyWheelieLimiter(Bike& bike, float theta) {
    const float dtp = Time::deltaTime();
    if (theta > 117.0f) {
        bike.wheeeleeee = math::lerp(bike.wheeeleeee, 0.0f, dtp);
        return;
    }
    const WheelieBand* band = wheelieBandFor(theta);
    if (!band) return;
    bike.wheeeleeee = math::lerp(bike.wheeeleeee, band->target, band->rate * dtp);
    const float m = bike.accelerate ? band->multiplier : 1.0f;
    bike.body->addTorque(aboutZ(-bike.groundedWeightFactor * bike.wheeeleeee * m * dtp), ForceMode::Force);
}

// Levels the bike in the air; on the ground with the front wheel up, limits the wheelie.
template <class Bike>
void applyAssists(Bike& bike) {
    const float dtp = Time::deltaTime();
    const float theta = bodyPitch(bike);
    if (bike.inAir) {
        if (theta >= 0.0f && theta <= 30.0f)
            bike.body->addTorque(aboutZ(-bike.groundedWeightFactor * bike.wheelieStrength * 35.0f * dtp),
                                 ForceMode::Force);
        else if (theta >= 300.0f && theta <= 360.0f)
            bike.body->addTorque(aboutZ(bike.groundedWeightFactor * 35.0f * dtp), ForceMode::Force);
        return;
    }
    if (!bike._is_front_wheel_on_ground) applyWheelieLimiter(bike, theta);
}

template <class Bike>
void applyDriveAndBrake(Bike& bike) {
    const float dtp = Time::deltaTime();
    if (bike.accelerate) {
        for (Rigidbody* w : {bike.frontWheel.get(), bike.rearWheel.get()})
            if (w) w->setConstraints(w->constraints() & ~RigidbodyConstraints::FreezeRotation);
        if (Rigidbody* w = bike.rearWheel.get())
            w->addTorque(aboutZ(-kRearDriveTorque * dtp), ForceMode::Force);
        if (Rigidbody* w = bike.frontWheel.get())
            w->addTorque(aboutZ(-bike.speed * bike.boost * dtp), ForceMode::Impulse);
    }
    Rigidbody* rear = bike.rearWheel.get();
    if (bike.brake) {
        if (rear) rear->setConstraints(rear->constraints() | RigidbodyConstraints::FreezeRotation);
        setCameraBools(bike.mainCameraForSpeed, true, false);
        return;
    }
    if (rear) rear->setConstraints(rear->constraints() & ~RigidbodyConstraints::FreezeRotation);
    if (shared::AnimationSpeedUp::isSpeedUp)
        speedEffectOn(bike.mainCameraForSpeed);
    else
        setCameraBoolIf(bike.mainCameraForSpeed, "breakPressed", true, false);
}

// The two lean buttons' torques (lean back first). `airForwardFactor` is the lean-forward
// strength in the air: 200 on the player's bike, 132 on the opponent's. False when neither is held.
template <class Bike>
bool applyLeanButtonTorques(Bike& bike, float airForwardFactor) {
    const float dtp = Time::deltaTime();
    if (bike.left) {
        bike.body->addTorque(aboutZ(bike.inAir ? bike.inAirRotationSpeed * 145.0f * dtp
                                               : bike.groundedWeightFactor * 150.0f * dtp),
                             ForceMode::Force);
        return true;
    }
    if (!bike.right) return false;
    if (bike.inAir) {
        bike.body->addTorque(aboutZ(-bike.inAirRotationSpeed * airForwardFactor * dtp), ForceMode::Force);
    } else {
        if (Rigidbody* w = bike.frontWheel.get()) w->addTorque(aboutZ(6.0f * dtp), ForceMode::Impulse);
        bike.body->addTorque(aboutZ(-bike.groundedWeightFactor * bike.wheelieStrength * 132.0f * dtp),
                             ForceMode::Force);
    }
    return true;
}

// Exhaust, engine pitch and the camera's speed effect, with and without the throttle.
template <class Bike>
void throttleEffects(Bike& bike) {
    const float dt = Time::deltaTime();
    if (ParticleSystem* p = bike.exhaust.get())
        if (!p->isPlaying()) p->play();
    if (Rigidbody* wheel = bike.rearWheel.get()) {
        const Vec3 w = wheel->angularVelocity();
        bike.pitch = glm::dot(w, w) / bike.speed * 2.0f * dt;
    }
    bike.pitch = math::clamp(bike.pitch + 1.0f, 0.5f, 1.8f);
    speedEffectOn(bike.mainCameraForSpeed);
}

template <class Bike>
void noThrottleEffects(Bike& bike) {
    const float dt = Time::deltaTime();
    bike.pitch = math::clamp(bike.pitch - 2.0f * dt, 0.5f, 1.8f);
    if (shared::AnimationSpeedUp::isSpeedUp)
        speedEffectOn(bike.mainCameraForSpeed);
    else
        setCameraBoolIf(bike.mainCameraForSpeed, "speedIncrease", true, false);
    if (ParticleSystem* p = bike.exhaust.get()) p->stop();
}

template <class Bike>
void engineEffects(Bike& bike) {
    if (bike.accelerate)
        throttleEffects(bike);
    else
        noThrottleEffects(bike);
}

// The engine pitch decays toward idle every frame; the engine sound follows it.
template <class Bike>
void decayEnginePitch(Bike& bike) {
    bike.pitch = math::clamp(bike.pitch - 2.0f * Time::deltaTime(), 0.5f, 1.8f);
    if (AudioSource* a = bike.audioSource.get()) a->setPitch(bike.pitch);
}

// A flip is armed while the bike is upside down and completes when it comes round: `done(true)`
// for a back flip (past 320 degrees), `done(false)` for a front flip (back below 30).
template <class Bike, class Done>
void detectFlips(Bike& bike, Done done) {
    if (float theta = bodyPitch(bike); theta > 210.0f && theta < 220.0f) bike.flip = true;
    if (bodyPitch(bike) > 320.0f && bike.flip)
        done(true);
    else if (bodyPitch(bike) < 30.0f && bike.flip)
        done(false);
}

// The flip pop-ups of the HUD.
inline void setActiveIf(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->setActive(active);
}
inline void playSoundOn(const Ref<GameObject>& o) {
    if (GameObject* g = o.get())
        if (AudioSource* a = g->getComponent<AudioSource>()) a->play();
}
inline void firePlayOnParentOf(const Ref<GameObject>& o) {
    GameObject* g = o.get();
    if (!g || !g->parentObject()) return;
    if (Animator* a = g->parentObject()->getComponent<Animator>()) a->setTrigger("play");
}

}  // namespace rf::riding::steps
