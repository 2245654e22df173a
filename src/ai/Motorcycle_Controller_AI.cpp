// Start-up, the public operations and the after-frame spin reset of the opponent's bike.
#include "ai/Motorcycle_Controller_AI.h"

#include "ai/OpponentLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "riding/MotorcycleSteps.h"
#include "riding/RidingPlatform.h"
#include "state/Statics.h"

namespace rf {

Ref<Motorcycle_Controller_AI> Motorcycle_Controller_AI::instance;
bool Motorcycle_Controller_AI::crash = false;
bool Motorcycle_Controller_AI::crashed = false;
bool Motorcycle_Controller_AI::isAccelerateTurorial = false;
bool Motorcycle_Controller_AI::isBrakeTurorial = false;
bool Motorcycle_Controller_AI::isLeftRightTurorial = false;
bool Motorcycle_Controller_AI::isJumpTurorial = false;

// The isControllable and finishedAt statics belong to the shared base and are not touched here;
// Start gives them fresh values.
void Motorcycle_Controller_AI::resetStatics() {
    instance.reset();
    crash = crashed = false;
    isAccelerateTurorial = isBrakeTurorial = isLeftRightTurorial = isJumpTurorial = false;
}

// The method names are also the strings passed to invoke and cancelInvoke, so renaming a delayed
// method means changing its binding, its invoke call and the list in OnDestroy together.
void Motorcycle_Controller_AI::describe(TypeBuilder<Motorcycle_Controller_AI>& t) {
    using C = Motorcycle_Controller_AI;
    t.field("forMobile", &C::forMobile)
        .field("body", &C::body)
        .field("frontFork", &C::frontFork)
        .field("rearFork", &C::rearFork)
        .field("frontWheel", &C::frontWheel)
        .field("rearWheel", &C::rearWheel)
        .field("speed", &C::speed)
        .field("groundedWeightFactor", &C::groundedWeightFactor)
        .field("inAirRotationSpeed", &C::inAirRotationSpeed)
        .field("wheelieStrength", &C::wheelieStrength)
        .field("leftHand", &C::leftHand)
        .field("rightHand", &C::rightHand)
        .field("leftFoot", &C::leftFoot)
        .field("rightFoot", &C::rightFoot)
        .field("hips", &C::hips)
        .field("leanBackwardTargetPosition", &C::leanBackwardTargetPosition)
        .field("leanForwardTargetPosition", &C::leanForwardTargetPosition)
        .field("leanNormalTargetPosition", &C::leanNormalTargetPosition)
        .field("leanSpeed", &C::leanSpeed)
        .field("exhaust", &C::exhaust)
        .field("fireObject", &C::fireObject)
        .field("boost", &C::boost)
        .method("currentControl", &C::currentControl)
        .method("NormalEverything", &C::NormalEverything)
        .method("MoveeeBikeeeOnBlock", &C::MoveeeBikeeeOnBlock)
        .method("StopBikeeeOnBlock", &C::StopBikeeeOnBlock)
        .method("StopInChinesesHurdles", &C::StopInChinesesHurdles)
        .method("StopInFinishLevel33", &C::StopInFinishLevel33)
        .method("FalseEveryButton", &C::FalseEveryButton)
        .method("Fffff", &C::Fffff)
        .method("CallingStablePoint", &C::CallingStablePoint)
        .method("stablePoint222", &C::stablePoint222)
        .method("stablePointDis", &C::stablePointDis)
        .method("stablePoint", &C::stablePoint)
        .method("OnFailAndCompleteHideExaust", &C::OnFailAndCompleteHideExaust)
        .method("Check_Speed_Difference_Now", &C::Check_Speed_Difference_Now)
        .method("Check_Speed_Difference_4", &C::Check_Speed_Difference_4)
        .method("Decrease_Speed_Now", &C::Decrease_Speed_Now)
        .method("Reduce_Speed", &C::Reduce_Speed);
}

void Motorcycle_Controller_AI::Start() {
    // The timed slow-downs are armed by CurrentLevel alone, so only levels 1 and 4 get one; on
    // other levels the pace stays as set.
    if (shared::MenuManager::CurrentLevel == 1)
        Check_Speed_Difference_Now();
    else if (shared::MenuManager::CurrentLevel == 4)
        Check_Speed_Difference_4();

    instance = refAs<Motorcycle_Controller_AI>();
    isControllable = true;
    // A negative time means not finished yet; BodyTrigger_AI::finishReached replaces it with the
    // clock time on the first crossing.
    finishedAt = -1.0;
    isAccelerateTurorial = isBrakeTurorial = isLeftRightTurorial = isJumpTurorial = false;
    crash = crashed = false;
    is_OverrideControlsLevel9 = false;
    is_OverrideControlPunch = false;

    guarded("opponent camera link", [&] {
        if (GameObject* cam = GameObject::find("Main Camera"))
            mainCameraForSpeed = riding::refOf(cam->getComponent<Animator>());
    });

    guarded("opponent collisions", [&] {
        Collider* bodyCollider = body->gameObject().getComponent<Collider>();
        // The wheels sit close against the body, so each wheel and body pair is excluded from
        // collision to keep the rig from pushing itself apart. A wheel that is missing or has no
        // collider is skipped.
        for (Rigidbody* wheel : {frontWheel.get(), rearWheel.get()})
            if (wheel && bodyCollider)
                if (Collider* wheelCollider = wheel->gameObject().getComponent<Collider>())
                    riding::ignoreColliderPair(*wheelCollider, *bodyCollider);
        ai::applyOpponentLayerRules();
        // Two rigs in one world: solved apart, the opponent drawn never sways the player's ride.
        Physics::setIslandsSolvedApart();
    });

    if (body) audioSource = riding::refOf(body->gameObject().getComponent<AudioSource>());
    // The spin limit copies speed as it stands now, so the level has to set speed before Start
    // runs for the limit to match it.
    if (frontWheel) frontWheel->setMaxAngularVelocity(speed);
    if (rearWheel) rearWheel->setMaxAngularVelocity(speed);

    // After a respawn the bike begins with the override on; on a fresh start it is off.
    is_OverrideControls = shared::GameManager::isRespawn;
    NormalEverything();
}

// Clears the body's spin after each frame, so rotation gained in physics does not build up from
// one frame to the next. The wheels are left alone and keep turning.
void Motorcycle_Controller_AI::LateUpdate() {
    if (Rigidbody* b = body.get()) b->setAngularVelocity(Vec3(0.0f));
}

// Lists all five names this class passes to invoke, so no delayed call is left pending for a
// destroyed bike. A new delayed method needs an entry here too.
void Motorcycle_Controller_AI::OnDestroy() {
    for (const char* name :
         {"Decrease_Speed_Now", "Reduce_Speed", "stablePoint222", "stablePointDis", "Fffff"})
        cancelInvoke(name);
}

// The shared step code reads this controller's fields directly and also serves the player's bike,
// so a change made there affects both.
float Motorcycle_Controller_AI::bodyPitch() const {
    return riding::steps::bodyPitch(*this);
}

// Callers pass a rate multiplied by the step time, which ties the strength to the step's length: a
// rate of 20 with a 0.02 s step gives t = 0.4.
void Motorcycle_Controller_AI::rotationStep(float t) {
    riding::steps::rotationStep(*this, t);
}

// ---- public operations ---------------------------------------------------------------------

void Motorcycle_Controller_AI::NormalEverything() {
    riding::steps::normalEverything(*this);
}

// Makes the same call as StopBikeeeOnBlock with smaller values (2, 1, 2.5 against 10, 5, 5).
// Neither sets a timer to undo itself, so the values stand until something else changes them.
void Motorcycle_Controller_AI::MoveeeBikeeeOnBlock() {
    riding::steps::setBodyMass(*this, 2.0f, 1.0f, 2.5f);
}

void Motorcycle_Controller_AI::StopBikeeeOnBlock() {
    riding::steps::setBodyMass(*this, 10.0f, 5.0f, 5.0f);
}

void Motorcycle_Controller_AI::StopInChinesesHurdles() {
    riding::steps::holdInPlace(*this);
}

void Motorcycle_Controller_AI::StopInFinishLevel33() {
    StopInChinesesHurdles();
}

// Releases throttle and brake at once, then again 0.5 s later through Fffff, which also clears the
// lean flags and makes one rotation step. Update sets accelerate again on any frame in which the
// race level holds the opponent's throttle open.
void Motorcycle_Controller_AI::FalseEveryButton() {
    brake = false;
    accelerate = false;
    invoke("Fffff", 0.5f);
}

void Motorcycle_Controller_AI::Fffff() {
    accelerate = brake = left = right = false;
    rotationStep(15.0f * Time::deltaTime());
}

// Opens a window of 3.0 s: the flag goes up after 0.1 s and comes down after 3.1 s, both counted
// from this call.
void Motorcycle_Controller_AI::CallingStablePoint() {
    invoke("stablePoint222", 0.1f);
    invoke("stablePointDis", 3.1f);
}

void Motorcycle_Controller_AI::stablePoint222() {
    is_OverrideControlPunch = true;
}

void Motorcycle_Controller_AI::stablePointDis() {
    is_OverrideControlPunch = false;
}

// Makes a single step per call, so a lasting effect needs repeated calls.
void Motorcycle_Controller_AI::stablePoint() {
    rotationStep(15.0f * Time::deltaTime());
}

void Motorcycle_Controller_AI::OnFailAndCompleteHideExaust() {
    if (ParticleSystem* p = exhaust.get()) {
        p->stop();
        p->gameObject().setActive(false);
    }
}

// The delay counts from the bike's Start, not from the throttle's release. If the bike and
// AI_Manager start together and the 4 s timer releases the throttle, the opponent rides about 7 s
// before the drop.
void Motorcycle_Controller_AI::Check_Speed_Difference_Now() {
    invoke("Decrease_Speed_Now", 11.0f);
}

void Motorcycle_Controller_AI::Check_Speed_Difference_4() {
    invoke("Reduce_Speed", 10.0f);
}

// Assigns a fixed pace rather than subtracting: the default 88 falls to 55, but a value set below
// 55 would rise. The wheel limits copied in Start are not rewritten here.
void Motorcycle_Controller_AI::Decrease_Speed_Now() {
    speed = 55.0f;
}

void Motorcycle_Controller_AI::Reduce_Speed() {
    speed = 60.0f;
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(OpponentBike, &rf::Motorcycle_Controller_AI::resetStatics)
