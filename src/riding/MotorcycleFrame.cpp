// The bike's per-frame work: progress bar, control sampling, rider lean, engine sound and the
// camera's speed effect, and flip counting.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "riding/BodyTrigger.h"
#include "riding/MotorcycleSteps.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/Keys.h"

namespace rf {

// A crash stops all of this. The controls are sampled before leanRider and engineEffects, which
// read the flags set there. Flip detection does not depend on isControllable, so a flip that comes
// round after the finish is still noticed.
void Motorcycle_Controller::Update() {
    if (crashed) return;
    updateProgressBar();
    sampleControls();
    if (isControllable) {
        leanRider();
        riding::steps::engineEffects(*this);
    }
    if (body) detectFlips();
    // Runs after engineEffects, so the sound gets the pitch after one more drop: 1.8 at a frame
    // time of 0.02 is heard as 1.76.
    riding::steps::decayEnginePitch(*this);
}

void Motorcycle_Controller::updateProgressBar() {
    guarded("progress bar", [&] {
        riding::RidingLevel& level = riding::require(riding::level());
        if (BodyTrigger::finish) {
            level.glideRideProgressToEnd();
        } else if (GameObject* finish = riding::levelCompleteObject()) {
            // Without a finish object the bar keeps its last value.
            level.showRideProgress(
                glm::distance(body->transform().position(), finish->transform().position()));
        }
    });
}

void Motorcycle_Controller::sampleControls() {
    // With externalControls set, the values already in controls are used as they are and only
    // copied to the flags below.
    if (!externalControls) {
        if (forMobile) {
            riding::RidingLevel* level = riding::level();
            // Leaves left, right, accelerate and brake as they were on the previous frame.
            if (!level) return;
            // The assignment below replaces the whole struct, so the tilt held in it has to be
            // carried across.
            const float keptTilt = controls.tilt;
            controls = level->playerControls();
            controls.tilt = keptTilt;
        } else {
            const Input& in = Input::current();
            controls.leanBack = in.key(Key::Left);
            controls.leanForward = in.key(Key::Right);
            controls.throttle = in.key(Key::Up);
            controls.brake = in.key(Key::Down);
        }
    }
    left = controls.leanBack;
    right = controls.leanForward;
    accelerate = controls.throttle;
    brake = controls.brake;
}

// Reads the accelerometer at the moment of the call, for both leanRider and the physics step's
// applyLeanTorques. Under external control it returns the value already stored.
float Motorcycle_Controller::tilt() {
    if (!externalControls) controls.tilt = Input::current().acceleration().x;
    return controls.tilt;
}

void Motorcycle_Controller::leanRider() {
    ConfigurableJoint* joint = hips.get();
    if (!joint) return;
    const float dt = Time::deltaTime();
    auto moveToward = [&](const Vec3& target, float t) {
        joint->setTargetPosition(math::lerp(joint->targetPosition(), target, t));
    };
    // The step is a fraction of the remaining distance: with leanSpeed 5 and a frame time of 0.02
    // it is 0.1, or 0.3 with the throttle held. If both buttons are held, the forward step starts
    // from where this one ended.
    if (left) moveToward(leanBackwardTargetPosition, accelerate ? leanSpeed * dt * 3.0f : leanSpeed * dt);
    if (right) moveToward(leanForwardTargetPosition, accelerate ? leanSpeed * dt * 1.5f : 1.5f * dt);
    if (left || right) return;
    if (isAccelerometer) {
        // Tilts from -0.25 to 0.25 aim at the neutral pose. The size of the tilt is also the
        // blend: 0.4 moves 40% of the remaining way to the forward pose, and 0.1 moves 10% of the
        // way to neutral.
        const float x = tilt();
        const Vec3& target = x > 0.25f    ? leanForwardTargetPosition
                             : x < -0.25f ? leanBackwardTargetPosition
                                          : leanNormalTargetPosition;
        moveToward(target, std::fabs(x));
    } else {
        moveToward(leanNormalTargetPosition, leanSpeed * dt * 2.0f);
    }
}

void Motorcycle_Controller::detectFlips() {
    // The shared step arms flip but does not clear it; showFlipPopUp does. A pitch of 215 arms it,
    // then 325 reports a back flip or 25 a front flip.
    riding::steps::detectFlips(*this, [this](bool backFlipDone) {
        if (riding::RidingLevel* level = riding::level()) level->countFlip(backFlipDone);
        showFlipPopUp(backFlipDone);
    });
}

using riding::steps::firePlayOnParentOf;
using riding::steps::playSoundOn;
using riding::steps::setActiveIf;

// Levels 41 to 60 use the time pop-ups and earn extra time, while other levels use the plain flip
// pop-ups. Each branch first hides the other set.
void Motorcycle_Controller::showFlipPopUp(bool backFlipDone) {
    riding::RidingLevel* gm = riding::level();
    const int level = shared::MenuManager::CurrentLevel;
    // The pop-ups are HUD decoration: a missing one must not leave the flip armed, or the same
    // flip would be counted again on the next frame.
    if (level >= 41 && level <= 60) {
        guarded("flip pop-up", [&] {
            setActiveIf(frontFlip, false);
            setActiveIf(backFlip, false);
            // Shown before its sound plays: a sound on an inactive object stays silent.
            const Ref<GameObject>& shown = backFlipDone ? backFlipTime : frontFlipTime;
            setActiveIf(shown, true);
            setActiveIf(backFlipDone ? frontFlipTime : backFlipTime, false);
            playSoundOn(shown);
            firePlayOnParentOf(frontFlipTime);
        });
        flip = false;
        guarded("flip time bonus", [&] { riding::require(gm).IncreaseTime(); });
        // Returning here keeps these levels from touching the stored flip count.
        return;
    }
    guarded("flip pop-up", [&] {
        setActiveIf(frontFlipTime, false);
        setActiveIf(backFlipTime, false);
        riding::require(gm).CountFlipsandSet();
        const Ref<GameObject>& shown = backFlipDone ? backFlip : frontFlip;
        setActiveIf(backFlipDone ? frontFlip : backFlip, false);
        setActiveIf(shown, true);
        playSoundOn(shown);
        firePlayOnParentOf(frontFlip);
    });
    flip = false;
    // finishSequence checks this stored count against the race's flip target.
    if (shared::MenuManager::CurrentLevelThirdMode == 6 || shared::MenuManager::CurrentLevelThirdMode == 8) {
        Store::setInt(keys::Flips, Store::getInt(keys::Flips, keys::Flips.defaultValue) + 1);
        // Store now holds the new count; the call in the pop-up block ran before it was written.
        guarded("flip counter", [&] { riding::require(gm).CountFlipsandSet(); });
    }
}

}  // namespace rf
