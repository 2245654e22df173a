#pragma once
// The player's motorbike: turns throttle, brake and the two lean controls (or the phone's tilt)
// into torques on a rig of five rigid bodies, moves the rider's hips to show the lean, keeps the
// bike steady in the air and on one wheel, counts flips and drives the engine sound.
//
// The bike moves in the x-y plane and turns only about world z. Its pitch is the body's z Euler
// angle in [0, 360): small positive values are nose-up.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "riding/BikeControls.h"
#include "state/SharedStatics.h"

namespace rf {

class Rigidbody;
class HingeJoint;
class ConfigurableJoint;
class ParticleSystem;
class AudioSource;
class Animator;
template <class T>
class TypeBuilder;

class Motorcycle_Controller : public Behaviour, public shared::Motorcycle_Controller {
  public:
    // ---- tuning and rig (content) ----
    bool forMobile = false;
    Ref<Rigidbody> body;
    Ref<Rigidbody> frontFork;
    Ref<Rigidbody> rearFork;
    Ref<Rigidbody> frontWheel;
    Ref<Rigidbody> rearWheel;
    float speed = 88.0f;
    float groundedWeightFactor = 20.0f;
    float inAirRotationSpeed = 150.0f;
    float wheelieStrength = 15.0f;
    Ref<HingeJoint> leftHand;
    Ref<HingeJoint> rightHand;
    Ref<HingeJoint> leftFoot;
    Ref<HingeJoint> rightFoot;
    Ref<ConfigurableJoint> hips;
    Vec3 leanBackwardTargetPosition{0.0f};
    Vec3 leanForwardTargetPosition{0.0f};
    Vec3 leanNormalTargetPosition{0.0f};
    float leanSpeed = 2.0f;
    Ref<ParticleSystem> exhaust;
    Ref<GameObject> fireObject;
    float boost = 1.0f;

    // ---- controls ----
    // Pressed each frame before the bike samples them: by the level's driving buttons
    // (`forMobile`) or the arrow keys, unless `externalControls` is set; then whoever drives the
    // bike (an autopilot, a balancing tool, a test, later the AI) writes `controls` itself.
    BikeControls controls;
    bool externalControls = false;

    // ---- run-time state ----
    bool accelerate = false;
    bool brake = false;
    bool left = false;   // lean back
    bool right = false;  // lean forward
    bool isAccelerometer = true;
    bool onGround = false;
    bool inAir = false;
    bool _is_front_wheel_on_ground = false;
    bool _is_rear_wheel_on_ground = false;
    float wheeeleeee = 0.0f;
    float pitch = 0.0f;
    bool flip = false;
    Ref<AudioSource> audioSource;
    Ref<Animator> mainCameraForSpeed;
    Ref<GameObject> frontFlip;
    Ref<GameObject> backFlip;
    Ref<GameObject> frontFlipTime;
    Ref<GameObject> backFlipTime;
    bool is_OverrideControls = false;
    bool is_OverrideControlsLevel9 = false;
    bool is_OverrideControlPunch = false;

    // ---- shared state ----
    // `instance`, `crash`, `crashed`, `isControllable` and the tutorial flags live in
    // shared::Motorcycle_Controller (state/SharedStatics.h).

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- public operations ----
    void currentControl();
    void NormalEverything();
    void MoveeeBikeeeOnBlock();
    void StopBikeeeOnBlock();
    void StopInChinesesHurdles();
    void StopInFinishLevel33();
    void FreezeBike();
    void UnFreezeBike();
    void FalseEveryButton();
    void Fffff();
    void CallingStablePoint();
    void stablePoint222();
    void stablePointDis();
    void stablePoint();
    void stablePointL31();
    void OnFailAndCompleteHideExaust();

    // The body's pitch in degrees as the engine reads it back.
    float bodyPitch() const;

    static void describe(TypeBuilder<Motorcycle_Controller>& t);

  private:
    // Sets the body's orientation part of the way (t, clamped) toward 5 degrees nose-up.
    void rotationStep(float t);
    void forEachRigBody(const std::function<void(Rigidbody&)>& fn);

    void updateProgressBar();
    void sampleControls();
    // The tilt reading the lean uses now: the device's, or the one pressed into `controls`.
    float tilt();
    void leanRider();
    void detectFlips();
    void showFlipPopUp(bool backFlipDone);

    void applyLeanTorques();
};

}  // namespace rf
