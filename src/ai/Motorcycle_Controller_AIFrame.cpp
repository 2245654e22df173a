// The opponent's per-frame work (its progress bar, throttle, engine effects and flips) and its
// physics step (levelling, ground rays, assists, drive and brake).
#include "ai/BodyTrigger_AI.h"
#include "ai/Motorcycle_Controller_AI.h"
#include "ai/RaceLevel.h"
#include "platform/core/Engine.h"
#include "riding/MotorcycleSteps.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"

namespace rf {

namespace {
// The lean-forward strength in the air (the player's bike uses 200); the opponent never leans,
// so it only matters to a scene event that sets its lean flags.
constexpr float kAirLeanForward = 132.0f;

Rigidbody* opponentBody() {
    ai::RaceLevel* race = ai::raceLevel();
    GameObject* bike = race ? race->opponentBike() : nullptr;
    if (!bike) return nullptr;
    Motorcycle_Controller_AI* controller = bike->getComponent<Motorcycle_Controller_AI>();
    return controller ? controller->body.get() : nullptr;
}
}  // namespace

void Motorcycle_Controller_AI::Update() {
    updateProgressBar(BodyTrigger_AI::finish);
    if (ai::RaceLevel* race = ai::raceLevel(); race && race->opponentThrottle()) accelerate = true;
    if (accelerate) riding::steps::throttleEffects(*this);
    if (crashed) return;
    updateProgressBar(shared::BodyTrigger::finish);
    if (forMobile)
        if (ai::RaceLevel* race = ai::raceLevel()) {
            accelerate = race->opponentThrottle();
            brake = race->opponentBrake();
        }
    if (isControllable) {
        leanRiderToNeutral();
        riding::steps::engineEffects(*this);
    }
    if (body) riding::steps::detectFlips(*this, [this](bool backFlipDone) { showFlipPopUp(backFlipDone); });
    riding::steps::decayEnginePitch(*this);
}

// The opponent's bar: how far the opponent is from the finish, or the glide to full once
// `riderFinished`. The frame asks twice: on the opponent rider's finish flag (which nothing
// raises), then on the player's, so the bar fills up when the player crosses the line.
void Motorcycle_Controller_AI::updateProgressBar(bool riderFinished) {
    ai::RaceLevel* race = ai::raceLevel();
    GameObject* finish = riding::levelCompleteObject();
    Rigidbody* opponent = opponentBody();
    if (!race || !finish || !opponent) return;
    guarded("opponent progress bar", [&] {
        if (riderFinished)
            race->glideOpponentProgressToEnd();
        else
            race->showOpponentProgress(
                glm::distance(opponent->transform().position(), finish->transform().position()));
    });
}

void Motorcycle_Controller_AI::leanRiderToNeutral() {
    ConfigurableJoint* joint = hips.get();
    if (!joint || left || right) return;
    joint->setTargetPosition(
        math::lerp(joint->targetPosition(), leanNormalTargetPosition, leanSpeed * Time::deltaTime() * 2.0f));
}

void Motorcycle_Controller_AI::showFlipPopUp(bool backFlipDone) {
    using namespace riding::steps;
    riding::RidingLevel* level = riding::level();
    guarded("opponent flip", [&] {
        riding::RidingLevel& gm = riding::require(level);
        const riding::FlipPopUps popUps = gm.flipPopUps();
        frontFlip = popUps.frontFlip;
        backFlip = popUps.backFlip;
        gm.countFlip(backFlipDone);
        const Ref<GameObject>& shown = backFlipDone ? backFlip : frontFlip;
        setActiveIf(backFlipDone ? frontFlip : backFlip, false);
        setActiveIf(shown, true);
        playSoundOn(shown);
        firePlayOnParentOf(frontFlip);
    });
    // A missing pop-up must not leave the flip armed, or it would count again next frame.
    flip = false;
}

void Motorcycle_Controller_AI::FixedUpdate() {
    const float dtp = Time::deltaTime();
    if (!_is_front_wheel_on_ground && !_is_rear_wheel_on_ground) rotationStep(20.0f * dtp);
    if (crashed) return;
    if (!left && !right && is_OverrideControlsLevel9) rotationStep(20.0f * dtp);
    if (ai_Stable) {
        rotationStep(50.0f * dtp);
        ai_Stable = false;
    }
    if (!left && !right && inAir && is_OverrideControlPunch) rotationStep(25.0f * dtp);
    riding::steps::castGroundRays(*this, riding::groundRayLayersOfOpponent());
    if ((!_is_front_wheel_on_ground || !_is_rear_wheel_on_ground) && !left && !right)
        riding::steps::applyAssists(*this);
    if (isControllable) {
        riding::steps::applyDriveAndBrake(*this);
        riding::steps::applyLeanButtonTorques(*this, kAirLeanForward);
    }
}

}  // namespace rf
