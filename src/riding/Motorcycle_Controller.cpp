// Start-up, the public operations and the after-frame spin reset of the player's bike.
#include "riding/Motorcycle_Controller.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "riding/MotorcycleSteps.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/Keys.h"

namespace rf {

// The strings passed to invoke and cancelInvoke in this class (Fffff, stablePoint222,
// stablePointDis) are spelled exactly as they are registered here, so a rename has to change both
// places.
void Motorcycle_Controller::describe(TypeBuilder<Motorcycle_Controller>& t) {
    t.field("forMobile", &Motorcycle_Controller::forMobile)
        .field("body", &Motorcycle_Controller::body)
        .field("frontFork", &Motorcycle_Controller::frontFork)
        .field("rearFork", &Motorcycle_Controller::rearFork)
        .field("frontWheel", &Motorcycle_Controller::frontWheel)
        .field("rearWheel", &Motorcycle_Controller::rearWheel)
        .field("speed", &Motorcycle_Controller::speed)
        .field("groundedWeightFactor", &Motorcycle_Controller::groundedWeightFactor)
        .field("inAirRotationSpeed", &Motorcycle_Controller::inAirRotationSpeed)
        .field("wheelieStrength", &Motorcycle_Controller::wheelieStrength)
        .field("leftHand", &Motorcycle_Controller::leftHand)
        .field("rightHand", &Motorcycle_Controller::rightHand)
        .field("leftFoot", &Motorcycle_Controller::leftFoot)
        .field("rightFoot", &Motorcycle_Controller::rightFoot)
        .field("hips", &Motorcycle_Controller::hips)
        .field("leanBackwardTargetPosition", &Motorcycle_Controller::leanBackwardTargetPosition)
        .field("leanForwardTargetPosition", &Motorcycle_Controller::leanForwardTargetPosition)
        .field("leanNormalTargetPosition", &Motorcycle_Controller::leanNormalTargetPosition)
        .field("leanSpeed", &Motorcycle_Controller::leanSpeed)
        .field("exhaust", &Motorcycle_Controller::exhaust)
        .field("fireObject", &Motorcycle_Controller::fireObject)
        .field("boost", &Motorcycle_Controller::boost)
        .field("isAccelerometer", &Motorcycle_Controller::isAccelerometer)
        .method("currentControl", &Motorcycle_Controller::currentControl)
        .method("NormalEverything", &Motorcycle_Controller::NormalEverything)
        .method("MoveeeBikeeeOnBlock", &Motorcycle_Controller::MoveeeBikeeeOnBlock)
        .method("StopBikeeeOnBlock", &Motorcycle_Controller::StopBikeeeOnBlock)
        .method("StopInChinesesHurdles", &Motorcycle_Controller::StopInChinesesHurdles)
        .method("StopInFinishLevel33", &Motorcycle_Controller::StopInFinishLevel33)
        .method("FreezeBike", &Motorcycle_Controller::FreezeBike)
        .method("UnFreezeBike", &Motorcycle_Controller::UnFreezeBike)
        .method("FalseEveryButton", &Motorcycle_Controller::FalseEveryButton)
        .method("Fffff", &Motorcycle_Controller::Fffff)
        .method("CallingStablePoint", &Motorcycle_Controller::CallingStablePoint)
        .method("stablePoint222", &Motorcycle_Controller::stablePoint222)
        .method("stablePointDis", &Motorcycle_Controller::stablePointDis)
        .method("stablePoint", &Motorcycle_Controller::stablePoint)
        .method("stablePointL31", &Motorcycle_Controller::stablePointL31)
        .method("OnFailAndCompleteHideExaust", &Motorcycle_Controller::OnFailAndCompleteHideExaust);
}

// The shared instance and the level's link to the bike are set first, so later steps can already
// reach the bike through them. Optional wiring runs in separate guarded blocks: a failure in the
// camera links, for example, leaves the collision setup and the final NormalEverything call to
// run.
void Motorcycle_Controller::Start() {
    instance = refAs<Motorcycle_Controller>();
    if (riding::RidingLevel* level = riding::level()) level->bikeStarted(*this);
    currentControl();
    // With w first this is the identity rotation, so the ride starts level whatever angle the
    // object was placed at.
    gameObject().transform().setRotation(Quat(1, 0, 0, 0));

    isControllable = true;
    // The tutorial and crash flags belong to the shared base, not to this bike alone, so each
    // start clears what an earlier ride may have left set.
    isAccelerateTurorial = isBrakeTurorial = isLeftRightTurorial = isJumpTurorial = false;
    crash = false;
    crashed = false;
    is_OverrideControlsLevel9 = false;
    is_OverrideControlPunch = false;

    GameObject* cameraRig = riding::levelCameraRig();
    guarded("bike camera links", [&] {
        if (cameraRig) mainCameraForSpeed = riding::refOf(cameraRig->getComponent<Animator>());
        if (riding::RidingLevel* level = riding::level()) {
            const riding::FlipPopUps popUps = level->flipPopUps();
            backFlip = popUps.backFlip;
            frontFlip = popUps.frontFlip;
            backFlipTime = popUps.backFlipTime;
            frontFlipTime = popUps.frontFlipTime;
        }
        // The camera follows the body's object, not this controller's own.
        if (cameraRig)
            if (LevelCourse* course = runningCourse()) course->pointFollowCameraAt(body->gameObject());
    });

    guarded("bike collisions", [&] {
        Collider* bodyCollider = body->gameObject().getComponent<Collider>();
        // The wheels overlap the body, so each wheel is paired off against it one by one. A wheel
        // without a collider is passed over.
        for (Rigidbody* wheel : {frontWheel.get(), rearWheel.get()})
            if (wheel && bodyCollider)
                if (Collider* wheelCollider = wheel->gameObject().getComponent<Collider>())
                    riding::ignoreColliderPair(*wheelCollider, *bodyCollider);
        // Kept last because it throws when the layers are not defined; by then the wheel pairs are
        // already ignored.
        riding::setRigLayersIgnored(true);
    });

    if (body) audioSource = riding::refOf(body->gameObject().getComponent<AudioSource>());
    // Here speed is a ceiling on how fast the wheels may spin, not on how fast the bike travels;
    // road speed also depends on the wheel radius.
    if (frontWheel) frontWheel->setMaxAngularVelocity(speed);
    if (rearWheel) rearWheel->setMaxAngularVelocity(speed);

    // Only these two levels place their own markers, at five positions on the progress bar. The
    // require call throws without a level, and the guard lets the start continue.
    if (shared::MenuManager::CurrentLevel == 26 || shared::MenuManager::CurrentLevelSecondMode == 17) {
        guarded("checkpoint markers", [&] {
            riding::require(riding::level()).placeCheckpointMarkers({102, 218, 370, 470, 520});
        });
    }

    // A ride that begins as a respawn starts with the override on, any other with it off.
    is_OverrideControls = shared::GameManager::isRespawn;
    NormalEverything();
}

// Runs after the frame's Update and drops the spin the body gained from physics. Turning already
// done stays in its rotation, but no spin carries into the next frame; wheels and forks keep
// theirs.
void Motorcycle_Controller::LateUpdate() {
    if (Rigidbody* b = body.get()) b->setAngularVelocity(Vec3(0.0f));
}

// Cancels the three delayed calls this class sets up, so none is left pending for a destroyed
// bike.
void Motorcycle_Controller::OnDestroy() {
    cancelInvoke("stablePoint222");
    cancelInvoke("stablePointDis");
    cancelInvoke("Fffff");
}

float Motorcycle_Controller::bodyPitch() const {
    return riding::steps::bodyPitch(*this);
}

void Motorcycle_Controller::rotationStep(float t) {
    riding::steps::rotationStep(*this, t);
}

// Missing parts are skipped, so a rig with fewer than five bodies can still be frozen and
// released.
void Motorcycle_Controller::forEachRigBody(const std::function<void(Rigidbody&)>& fn) {
    for (Rigidbody* rb : {body.get(), frontFork.get(), rearFork.get(), frontWheel.get(), rearWheel.get()})
        if (rb) fn(*rb);
}

// ---- public operations ---------------------------------------------------------------------

void Motorcycle_Controller::currentControl() {
    // Any nonzero stored value selects tilt, and the lean buttons show only when tilt is off. The
    // setting is read once per call, so a later change needs another call to take effect.
    isAccelerometer = Store::getInt(keys::control, keys::control.defaultValue) != 0;
    if (riding::RidingLevel* level = riding::level()) level->showLeanButtons(!isAccelerometer);
}

void Motorcycle_Controller::NormalEverything() {
    riding::steps::normalEverything(*this);
}

// Uses the same step as StopBikeeeOnBlock with lower values: 2, 1 and 2.5 against 10, 5 and 5. The
// two belong together, so tune them as a pair.
void Motorcycle_Controller::MoveeeBikeeeOnBlock() {
    riding::steps::setBodyMass(*this, 2.0f, 1.0f, 2.5f);
}

void Motorcycle_Controller::StopBikeeeOnBlock() {
    riding::steps::setBodyMass(*this, 10.0f, 5.0f, 5.0f);
}

void Motorcycle_Controller::StopInChinesesHurdles() {
    riding::steps::holdInPlace(*this);
}

void Motorcycle_Controller::StopInFinishLevel33() {
    StopInChinesesHurdles();
}

// Kinematic bodies ignore forces and joints. All present parts switch together, so no free part is
// left hanging from a frozen one.
void Motorcycle_Controller::FreezeBike() {
    forEachRigBody([](Rigidbody& rb) { rb.setIsKinematic(true); });
}

void Motorcycle_Controller::UnFreezeBike() {
    forEachRigBody([](Rigidbody& rb) { rb.setIsKinematic(false); });
}

// Works in two stages: throttle and brake drop now, while the lean flags keep their values until
// Fffff runs half a second later. The brake button stays disabled in between.
void Motorcycle_Controller::FalseEveryButton() {
    brake = false;
    if (riding::RidingLevel* level = riding::level()) level->setBrakeButtonInteractable(false);
    accelerate = false;
    invoke("Fffff", 0.5f);
}

// Second stage of FalseEveryButton: clears all four flags, including a throttle set again during
// the wait, and gives the brake button back. The single rotation step only moves the bike part of
// the way to level at usual frame rates.
void Motorcycle_Controller::Fffff() {
    accelerate = brake = left = right = false;
    if (riding::RidingLevel* level = riding::level()) level->setBrakeButtonInteractable(true);
    rotationStep(15.0f * Time::deltaTime());
}

// Opens a three-second window: the flag goes on after 0.1 s and off at 3.1 s.
void Motorcycle_Controller::CallingStablePoint() {
    invoke("stablePoint222", 0.1f);
    invoke("stablePointDis", 3.1f);
}

void Motorcycle_Controller::stablePoint222() {
    is_OverrideControlPunch = true;
}

void Motorcycle_Controller::stablePointDis() {
    is_OverrideControlPunch = false;
}

// One call is one step, so a caller repeats it to settle the bike. At 60 frames a second t is
// 15/60 = 0.25, a quarter of the way to the target pitch.
void Motorcycle_Controller::stablePoint() {
    rotationStep(15.0f * Time::deltaTime());
}

// Seven times the rate of stablePoint: at 60 frames a second t is 1.75, which clamps to 1, so a
// single call reaches the target. Only above 105 frames a second does it take more than one.
void Motorcycle_Controller::stablePointL31() {
    rotationStep(105.0f * Time::deltaTime());
}

// Stopping ends new particles; deactivating the object also hides those still in the air. It stays
// hidden until something activates it again.
void Motorcycle_Controller::OnFailAndCompleteHideExaust() {
    if (ParticleSystem* p = exhaust.get()) {
        p->stop();
        p->gameObject().setActive(false);
    }
}

}  // namespace rf
