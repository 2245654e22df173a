// The bike's per-frame work: progress bar, control sampling, rider lean, engine sound and the
// camera's speed effect, and flip counting.
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/Keys.h"

namespace rf {

void Motorcycle_Controller::Update() {
    if (crashed) return;
    updateProgressBar();
    sampleControls();
    if (isControllable) {
        leanRider();
        updateEngineAndCameraEffects();
    }
    if (body) detectFlips();
    pitch = math::clamp(pitch - 2.0f * Time::deltaTime(), 0.5f, 1.8f);
    if (AudioSource* a = audioSource.get()) a->setPitch(pitch);
}

void Motorcycle_Controller::updateProgressBar() {
    guarded("progress bar", [&] {
        riding::RidingLevel& level = riding::require(riding::level());
        if (BodyTrigger::finish) {
            level.glideRideProgressToEnd();
        } else if (GameObject* finish = riding::levelCompleteObject()) {
            level.showRideProgress(
                glm::distance(body->transform().position(), finish->transform().position()));
        }
    });
}

void Motorcycle_Controller::sampleControls() {
    if (!externalControls) {
        if (forMobile) {
            riding::RidingLevel* level = riding::level();
            if (!level) return;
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
    if (left) moveToward(leanBackwardTargetPosition, accelerate ? leanSpeed * dt * 3.0f : leanSpeed * dt);
    if (right) moveToward(leanForwardTargetPosition, accelerate ? leanSpeed * dt * 1.5f : 1.5f * dt);
    if (left || right) return;
    if (isAccelerometer) {
        const float x = tilt();
        const Vec3& target = x > 0.25f    ? leanForwardTargetPosition
                             : x < -0.25f ? leanBackwardTargetPosition
                                          : leanNormalTargetPosition;
        moveToward(target, std::fabs(x));
    } else {
        moveToward(leanNormalTargetPosition, leanSpeed * dt * 2.0f);
    }
}

void Motorcycle_Controller::updateEngineAndCameraEffects() {
    const float dt = Time::deltaTime();
    if (accelerate) {
        if (ParticleSystem* p = exhaust.get())
            if (!p->isPlaying()) p->play();
        if (Rigidbody* wheel = rearWheel.get()) {
            const Vec3 w = wheel->angularVelocity();
            pitch = glm::dot(w, w) / speed * 2.0f * dt;
        }
        pitch = math::clamp(pitch + 1.0f, 0.5f, 1.8f);
        riding::speedEffectOn(mainCameraForSpeed);
    } else {
        pitch = math::clamp(pitch - 2.0f * dt, 0.5f, 1.8f);
        if (shared::AnimationSpeedUp::isSpeedUp)
            riding::speedEffectOn(mainCameraForSpeed);
        else
            riding::setCameraBoolIf(mainCameraForSpeed, "speedIncrease", true, false);
        if (ParticleSystem* p = exhaust.get()) p->stop();
    }
}

void Motorcycle_Controller::detectFlips() {
    if (float theta = bodyPitch(); theta > 210.0f && theta < 220.0f) flip = true;
    if (bodyPitch() > 320.0f && flip) {
        if (riding::RidingLevel* level = riding::level()) level->countFlip(true);
        showFlipPopUp(true);
    } else if (bodyPitch() < 30.0f && flip) {
        if (riding::RidingLevel* level = riding::level()) level->countFlip(false);
        showFlipPopUp(false);
    }
}

namespace {
void setActiveIf(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->setActive(active);
}
void playSoundOn(const Ref<GameObject>& o) {
    if (GameObject* g = o.get())
        if (AudioSource* a = g->getComponent<AudioSource>()) a->play();
}
void firePlayOnParentOf(const Ref<GameObject>& o) {
    GameObject* g = o.get();
    if (!g || !g->parentObject()) return;
    if (Animator* a = g->parentObject()->getComponent<Animator>()) a->setTrigger("play");
}
}  // namespace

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
    if (shared::MenuManager::CurrentLevelThirdMode == 6 || shared::MenuManager::CurrentLevelThirdMode == 8) {
        Store::setInt(keys::Flips, Store::getInt(keys::Flips, keys::Flips.defaultValue) + 1);
        guarded("flip counter", [&] { riding::require(gm).CountFlipsandSet(); });
    }
}

}  // namespace rf
