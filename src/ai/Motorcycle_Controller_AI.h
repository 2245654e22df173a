#pragma once
// The computer-driven opponent's motorbike in race levels. It is the player's bike with its own
// copy of the state and a reduced input side: the same five-body rig, assists, drive, brake and
// flip arming (riding/MotorcycleSteps.h), but no lean of its own, no tilt and no keyboard. It
// plans no line: it holds the throttle from the moment the race coordinator releases it and lets
// the assists keep it upright. Its pace is `speed`, which the level sets when it creates the bike.
//
// Its statics are its own: the opponent never crashes (its rider trigger does not wreck it), so
// `crash` and `crashed` stay false; `isControllable` turns false when it crosses the finish,
// which the player's finish rule reads to tell who finished first.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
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

class Motorcycle_Controller_AI : public Behaviour, public shared::Motorcycle_Controller_AI {
  public:
    // ---- tuning and rig (content), as on the player's bike ----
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

    // ---- run-time state ----
    bool accelerate = false;
    bool brake = false;
    bool left = false;   // never set: the opponent does not lean
    bool right = false;  // never set
    bool onGround = false;
    bool inAir = false;  // no contact handler writes it: the ground branch of the assists always runs
    bool _is_front_wheel_on_ground = false;
    bool _is_rear_wheel_on_ground = false;
    float wheeeleeee = 0.0f;
    float pitch = 0.0f;
    bool flip = false;
    Ref<AudioSource> audioSource;
    Ref<Animator> mainCameraForSpeed;
    Ref<GameObject> frontFlip;
    Ref<GameObject> backFlip;
    bool is_OverrideControls = false;
    bool is_OverrideControlsLevel9 = false;
    bool is_OverrideControlPunch = false;
    bool ai_Stable = false;  // one strong levelling step next physics step (a stabilising zone)

    // ---- shared state of the opponent (independent of the player's) ----
    // `isControllable` lives in shared::Motorcycle_Controller_AI (state/SharedStatics.h).
    static Ref<Motorcycle_Controller_AI> instance;
    static bool crash;
    static bool crashed;
    static bool isAccelerateTurorial;
    static bool isBrakeTurorial;
    static bool isLeftRightTurorial;
    static bool isJumpTurorial;
    static void resetStatics();

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- public operations (as on the player's bike) ----
    void currentControl() {}
    void NormalEverything();
    void MoveeeBikeeeOnBlock();
    void StopBikeeeOnBlock();
    void StopInChinesesHurdles();
    void StopInFinishLevel33();
    void FalseEveryButton();
    void Fffff();
    void CallingStablePoint();
    void stablePoint222();
    void stablePointDis();
    void stablePoint();
    void OnFailAndCompleteHideExaust();

    // ---- the opponent's own slow-downs (free-ride levels 1 and 4) ----
    void Check_Speed_Difference_Now();  // Decrease_Speed_Now after 11 s
    void Check_Speed_Difference_4();    // Reduce_Speed after 10 s
    void Decrease_Speed_Now();          // speed 55
    void Reduce_Speed();                // speed 60

    float bodyPitch() const;

    static void describe(TypeBuilder<Motorcycle_Controller_AI>& t);

  private:
    void rotationStep(float t);
    void updateProgressBar(bool riderFinished);
    void leanRiderToNeutral();
    void showFlipPopUp(bool backFlipDone);
};

}  // namespace rf
