/*
 * Turns the trigger contacts of the opponent's rider into effects, chosen by the tag of the object
 * touched. Entering the finish brakes the bike through the controller found among the parents,
 * other tags enable an animator or advance the level's tutorial, and staying in a force zone
 * pushes the parent's body. Steps that depend on scene objects run inside guarded, so a failure in
 * one does not stop those after it.
 */
#include "ai/BodyTrigger_AI.h"

#include "ai/Motorcycle_Controller_AI.h"
#include "platform/audio/AudioClipField.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "riding/ForceZones.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/Statics.h"

namespace rf {

bool BodyTrigger_AI::finish = false;
Ref<BodyTrigger_AI> BodyTrigger_AI::ins;

void BodyTrigger_AI::resetStatics() {
    finish = false;
    ins.reset();
}

void BodyTrigger_AI::describe(TypeBuilder<BodyTrigger_AI>& t) {
    t.field("bonesCrackSound", &BodyTrigger_AI::bonesCrackSound)
        .field("hitSound", &BodyTrigger_AI::hitSound)
        .field("oohCrowdSound", &BodyTrigger_AI::oohCrowdSound)
        .field("MainCameraaLayers", &BodyTrigger_AI::MainCameraaLayers)
        .field("FireWork", &BodyTrigger_AI::FireWork)
        .method("Fail", &BodyTrigger_AI::Fail)
        .method("complete", &BodyTrigger_AI::complete)
        .method("NormilizeWait", &BodyTrigger_AI::NormilizeWait);
}

Motorcycle_Controller_AI* BodyTrigger_AI::bike() const {
    return gameObject().getComponentInParent<Motorcycle_Controller_AI>();
}

void BodyTrigger_AI::Awake() {
    // A reference filled in by content wins; the lookup is only the fallback.
    if (MainCameraaLayers) return;
    guarded("camera layers", [&] { MainCameraaLayers = riding::mainCameraAnimator(); });
}

void BodyTrigger_AI::Start() {
    finish = false;
    ins = refAs<BodyTrigger_AI>();
    // The trigger sits on the bike's own body, so that pair is ignored to keep the bike from
    // setting off its own rider's trigger.
    guarded("opponent rider trigger ignores body", [&] { riding::ignoreParentCollider(gameObject()); });
    // Made as on the player's rider; the opponent never crashes, so nothing plays them.
    bonesCrackSC = riding::addWaitingSound(gameObject(), bonesCrackSound);
    hitSC = riding::addWaitingSound(gameObject(), hitSound);
    oohCrowdSC = riding::addWaitingSound(gameObject(), oohCrowdSound);
}

void BodyTrigger_AI::OnTriggerEnter(Collider& other) {
    GameObject& obj = other.gameObject();
    const std::string& tag = obj.tag;
    if (tag == "Complete") {
        finishReached();
    } else if (tag == "animatorEnabler") {
        guarded("animator enabler", [&] { riding::enableAnimator(obj, true); });
    } else if (tag == "tutorial") {
        riding::RidingLevel* gm = riding::level();
        // Without a riding level the zone stays active, so a later contact can still use it. In
        // the handled cases the zone is switched off and works once.
        if (!gm) return;
        if (obj.name == "brake" || obj.name == "tilt") {
            gm->startTutorialStep();
            obj.setActive(false);
            gm->tutorialFunction(true);
        } else if (obj.name == "jump") {
            // Past level 1 three of the opponent's tutorial flags are raised as well; on level 1
            // they keep their values. These statics are separate from the player's.
            if (shared::MenuManager::CurrentLevel > 1) {
                Motorcycle_Controller_AI::isAccelerateTurorial = true;
                Motorcycle_Controller_AI::isBrakeTurorial = true;
                Motorcycle_Controller_AI::isLeftRightTurorial = true;
            }
            gm->startTutorialStep();
            gm->tutorialFunction(true);
            obj.setActive(false);
        }
    }
    // Anything else ("BikePos", "DontFail", "SketchFab", "tube", the ground, obstacles): the
    // opponent's rider does not crash.
}

void BodyTrigger_AI::finishReached() {
    guarded("opponent finish", [&] {
        Motorcycle_Controller_AI& ai = riding::require(bike());
        Rigidbody& body = *ai.body;
        body.setDrag(4.0f);
        body.setAngularDrag(5.0f);
        body.setMass(15.0f);
        // The time is stamped only while the bike is still controllable, so the test must come
        // before the flag is cleared. Touching the finish at 42.5 s and again at 43.0 s leaves
        // 42.5. Once the flag is false, FixedUpdate applies no drive or brake, and the raised drag
        // and locked rear wheel slow the bike.
        if (Motorcycle_Controller_AI::isControllable)
            Motorcycle_Controller_AI::finishedAt = Time::timeAsDouble();
        Motorcycle_Controller_AI::isControllable = false;
        riding::lockWheel(*ai.rearWheel);
    });
}

void BodyTrigger_AI::OnTriggerStay(Collider& other) {
    Vec3 change(0.0f);
    if (!riding::forceZoneVelocityChange(other.gameObject().tag, change)) return;
    GameObject* parent = gameObject().parentObject();
    if (!parent) return;
    // A velocity change ignores mass, so the push is the same whatever mass the bike has been
    // given. It is added again on every stay call, and only a Rigidbody on the direct parent
    // receives it.
    if (Rigidbody* rb = parent->getComponent<Rigidbody>()) rb->addForce(change, ForceMode::VelocityChange);
}

void BodyTrigger_AI::Fail() {
    guarded("level failed", [] { riding::require(riding::level()).levelFailed(); });
}

void BodyTrigger_AI::complete() {
    // The player's override flag is cleared before the level completes. The level and the
    // fireworks are guarded separately, so a missing level still lets the fireworks be switched
    // off.
    if (Motorcycle_Controller* player = shared::Motorcycle_Controller::instance.get())
        player->is_OverrideControls = false;
    guarded("level complete", [] { riding::require(riding::level()).levelComplete(); });
    guarded("fireworks", [&] { FireWork->setActive(false); });
}

void BodyTrigger_AI::NormilizeWait() {
    guarded("camera layers", [&] { MainCameraaLayers->setLayerWeight(1, 1.0f); });
}

}  // namespace rf

RF_REGISTER_STATICS_RESET(BodyTrigger_AI, &rf::BodyTrigger_AI::resetStatics)
