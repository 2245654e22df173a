// The rider trigger: start-up, the zone tags, the crash sequence, force zones and the camera
// glide after a crash or at the finish. The finish and race outcomes are in BodyTriggerFinish.cpp.
#include "riding/BodyTrigger.h"

#include "platform/audio/AudioClipField.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "riding/ForceZones.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "riding/Wreck.h"
#include "riding/torque.h"
#include "state/SharedStatics.h"

namespace rf {

// The strings are what by-name calls go through: OnDestroy hands several of them to cancelInvoke,
// so a rename here has to be repeated there.
void BodyTrigger::describe(TypeBuilder<BodyTrigger>& t) {
    t.field("bonesCrackSound", &BodyTrigger::bonesCrackSound)
        .field("hitSound", &BodyTrigger::hitSound)
        .field("oohCrowdSound", &BodyTrigger::oohCrowdSound)
        .field("MainCameraaLayers", &BodyTrigger::MainCameraaLayers)
        .field("FireWork", &BodyTrigger::FireWork)
        .method("stopsss", &BodyTrigger::stopsss)
        .method("Level8DownTraining", &BodyTrigger::Level8DownTraining)
        .method("NormilizeWait", &BodyTrigger::NormilizeWait)
        .method("complete", &BodyTrigger::complete)
        .method("CallClear", &BodyTrigger::CallClear)
        .method("CallFail", &BodyTrigger::CallFail)
        .method("Failed", &BodyTrigger::Failed)
        .method("FailedNew", &BodyTrigger::FailedNew)
        .method("Fail", &BodyTrigger::Fail)
        .method("PlayDropSound", &BodyTrigger::PlayDropSound);
}

Motorcycle_Controller* BodyTrigger::bike() const {
    return gameObject().getComponentInParent<Motorcycle_Controller>();
}

void BodyTrigger::Awake() {
    // An animator that is already assigned is kept; the lookup only fills an empty field.
    if (MainCameraaLayers) return;
    guarded("camera layers", [&] { MainCameraaLayers = riding::mainCameraAnimator(); });
}

void BodyTrigger::Start() {
    finish = false;
    ins = refAs<BodyTrigger>();
    guarded("rider trigger ignores body", [&] { riding::ignoreParentCollider(gameObject()); });
    // The three sources are set up now, so a crash only has to play them.
    bonesCrackSC = riding::addWaitingSound(gameObject(), bonesCrackSound);
    hitSC = riding::addWaitingSound(gameObject(), hitSound);
    oohCrowdSC = riding::addWaitingSound(gameObject(), oohCrowdSound);
}

void BodyTrigger::OnDestroy() {
    // Delayed calls are cancelled by name, so that none is left pending for a destroyed trigger.
    for (const char* name : {"complete", "CallFail", "CallClear", "FailedNew", "Failed"}) cancelInvoke(name);
}

void BodyTrigger::playCrashSounds() {
    for (AudioSource* s : {bonesCrackSC.get(), hitSC.get(), oohCrowdSC.get()})
        if (s) s->play();
}

// ---- public operations ---------------------------------------------------------------------

void BodyTrigger::stopsss() {
    Rigidbody& b = *Motorcycle_Controller::instance->body;
    // Acts on the body of the shared instance, not on the result of bike(). The drag values damp
    // both travel and spin, which brings the bike to rest.
    b.setMass(15.0f);
    b.setDrag(4.0f);
    b.setAngularDrag(5.0f);
}

void BodyTrigger::Level8DownTraining() {
    riding::lockWheel(*riding::require(bike()).rearWheel);
}

// Counterpart of the "cam" zone, which sets this layer's weight to 0. Leaving that zone clears
// only the animator's flag, so the weight stays at 0 until this runs.
void BodyTrigger::NormilizeWait() {
    guarded("camera layers", [&] { MainCameraaLayers->setLayerWeight(1, 1.0f); });
}

bool BodyTrigger::CheckFlipsDone(int flips) {
    // Reaching the target exactly is enough: with a target of 3, two flips fail while three or
    // four pass.
    return flips >= riding::levelTargetFlips();
}

void BodyTrigger::Fail() {
    guarded("level failed", [] { riding::require(riding::level()).levelFailed(); });
}

void BodyTrigger::PlayDropSound() {
    // Wakes the first child of the object with this name; a scene without that object stays
    // silent.
    GameObject* sounds = GameObject::find("RandomSounds");
    if (sounds) sounds->transform().child(0).gameObject().setActive(true);
}

// ---- contacts --------------------------------------------------------------------------------

void BodyTrigger::OnTriggerEnter(Collider& other) {
    GameObject& obj = other.gameObject();
    // The finish has its own sequence and is sorted out before the zone tags, which do not include
    // it.
    if (obj.tag == "Complete") {
        finishSequence(obj);
        return;
    }
    // Whatever carries no known tag counts as a crash, plain ground included. A new kind of
    // harmless zone therefore needs a branch in handleZoneEnter, even an empty one.
    if (!handleZoneEnter(obj.tag, obj)) crashSequence();
}

// Returns whether the tag is known, not whether anything happened: a "tube" without a MeshRenderer
// still gives true and so does not crash the rider.
bool BodyTrigger::handleZoneEnter(const std::string& tag, GameObject& obj) {
    riding::RidingLevel* gm = riding::level();
    if (tag == "animatorEnabler" || tag == "spikes") {
        // Touching "spikes" only starts their animation; it does not end the ride here.
        riding::enableAnimator(obj, true);
    } else if (tag == "animatorEnabler1") {
        guarded("see-saw", [&] {
            riding::enableAnimator(obj, true);
            // The see-saw function is called just for these levels; elsewhere the zone only starts
            // its own animator.
            if (shared::MenuManager::CurrentLevel == 23 || shared::MenuManager::CurrentLevel == 10 ||
                shared::MenuManager::CurrentLevelSecondMode == 14)
                shared::EnableSeeSaw::ins->callMethod("EnableSeeSawFunction");
        });
    } else if (tag == "DontFail") {
        // With its collider off, the zone cannot be entered a second time.
        riding::setBoxColliderEnabled(obj, false);
    } else if (tag == "DropSound" || tag == "TreeSound" || tag == "BoatingSound" || tag == "WaterRipples" ||
               tag == "StopRipples" || tag == "SketchFab") {
    } else if (tag == "tube") {
        if (MeshRenderer* r = obj.getComponent<MeshRenderer>()) {
            // The material is saved before the swap, because OnTriggerExit puts it back from
            // tubeOpeque.
            tubeOpeque = r->sharedMaterial(0);
            if (gm) r->setSharedMaterial(0, gm->transparentTubeMaterial());
        }
    } else if (tag == "tutorial") {
        // Without a level there is no tutorial to run, but the tag is known, so the contact must
        // not count as a crash.
        if (!gm) return true;
        if (obj.name == "brake" || obj.name == "tilt") {
            gm->startTutorialStep();
            obj.setActive(false);
            gm->tutorialFunction(true);
        } else if (obj.name == "jump") {
            // From level 2 on the three flags are set before the step starts; on level 1 they are
            // left as they are.
            if (shared::MenuManager::CurrentLevel > 1) {
                Motorcycle_Controller::isAccelerateTurorial = true;
                Motorcycle_Controller::isBrakeTurorial = true;
                Motorcycle_Controller::isLeftRightTurorial = true;
            }
            gm->startTutorialStep();
            gm->tutorialFunction(true);
            obj.setActive(false);
        }
    } else if (tag == "rotater") {
        guarded("rotater", [&] {
            // Only direct children are searched, and each one with a torque component starts
            // spinning.
            for (auto& child : obj.transform().children())
                if (auto* spinner = child->getComponent<torque>()) spinner->setEnabled(true);
            riding::setBoxColliderEnabled(obj, false);
            riding::shakeCamera(1.0f, 3.0f, 0.0f, 5.0f);
        });
    } else if (tag == "caveOff") {
        // The spinner is looked up in the whole scene, not under the zone. Once it is off, the
        // body loses its constraints and gets a mass of 1, so physics can carry it away.
        if (auto* spinner = Engine::current().findObjectOfType<torque>()) {
            spinner->setEnabled(false);
            if (Rigidbody* rb = spinner->gameObject().getComponent<Rigidbody>()) {
                rb->setConstraints(RigidbodyConstraints::None);
                rb->setMass(1.0f);
            }
        }
    } else if (tag == "rotateroff") {
        guarded("rotateroff", [&] {
            // The piece is the first child of the zone's parent. Its body is kinematic while the
            // spinner is switched off and is given back to physics last.
            GameObject& piece = riding::parentOf(obj).transform().child(0).gameObject();
            Rigidbody& rb = *riding::refOf(piece.getComponent<Rigidbody>());
            rb.setIsKinematic(true);
            piece.getComponent<torque>()->setEnabled(false);
            rb.setIsKinematic(false);
        });
    } else if (tag == "rotater2") {
        if (auto* spinner = obj.transform().child(0).gameObject().getComponent<torque>())
            spinner->setEnabled(true);
    } else if (tag == "rotatenow") {
        riding::enableAnimator(obj.transform().child(0).gameObject(), true);
    } else if (tag == "boost") {
        // Holds until the zone is left, when OnTriggerExit picks the value for the current level.
        if (Motorcycle_Controller* mc = bike()) mc->boost = 2.0f;
    } else if (tag == "rigidoff") {
        if (Rigidbody* rb = obj.transform().child(0).gameObject().getComponent<Rigidbody>())
            rb->setIsKinematic(false);
    } else if (tag == "heliTakeAway") {
        // The animator sits two levels above the zone.
        riding::enableAnimator(riding::parentOf(riding::parentOf(obj)), true);
    } else if (tag == "cam") {
        guarded("cam zone", [&] {
            riding::levelCameraAnimator()->setBool("cam", true);
            MainCameraaLayers->setLayerWeight(1, 0.0f);
        });
    } else if (tag == "RollingDrums") {
        if (AudioSource* s = obj.getComponent<AudioSource>()) s->play();
    } else if (tag == "gravity") {
        // This is the global setting, so every body that uses gravity feels the weaker pull, not
        // just the bike.
        PhysicsSettings::global().setGravity(Vec3(0.0f, -5.0f, 0.0f));
    } else if (tag == "stones") {
        guarded("stones", [&] {
            riding::setBoxColliderEnabled(obj, false);
            riding::shakeCamera(1.0f, 2.0f, 0.0f, 5.0f);
            // A body is added and pushed only if there is none yet. The mass has to be set before
            // the impulse: 10000 over 1000 gives a downward speed of 10 units per second.
            if (!obj.getComponent<Rigidbody>()) {
                Rigidbody& rb = obj.addComponent<Rigidbody>();
                rb.setMass(1000.0f);
                rb.addForce(Vec3(0.0f, -10000.0f, 0.0f), ForceMode::Impulse);
            }
        });
    } else if (tag == "Checkpoint" || tag == "Breakable" || tag == "fly" || tag == "flyJungle" ||
               tag == "left" || tag == "flyleft" || tag == "flyDown" || tag == "right") {
    } else {
        // The empty branches above exist to keep their tags from ending up here, where the caller
        // would start a crash.
        return false;
    }
    return true;
}

void BodyTrigger::crashSequence() {
    // Many contacts can follow a crash, but the sequence runs for the first alone. The flag is set
    // before any other step, and it also starts the camera glide in Update.
    if (Motorcycle_Controller::crash) return;
    Motorcycle_Controller::crash = true;
    if (riding::RidingLevel* level = riding::level()) level->stopClock();
    Motorcycle_Controller* mc = bike();
    // The rider's joints go before the rig layers may collide, so the ragdoll is already loose
    // when it starts to hit the bike.
    guarded("crash: rider lets go", [&] { riding::destroyRiderJoints(riding::require(mc)); });
    guarded("crash: ragdoll meets bike", [] { riding::setRigLayersIgnored(false); });
    guarded("crash: rig released", [&] {
        // The level is asked for last, so control is off and crashed is set by the time the HUD is
        // dealt with.
        riding::releaseRigConstraints(riding::require(mc));
        Motorcycle_Controller::isControllable = false;
        Motorcycle_Controller::crashed = true;
        riding::require(riding::level()).hideHud();
    });
    guarded("crash: report", [] {
        Motorcycle_Controller::instance->is_OverrideControls = false;
        riding::reportCrash();
    });
    guarded("crash: sounds", [&] { playCrashSounds(); });
}

void BodyTrigger::OnTriggerStay(Collider& other) {
    Vec3 change(0.0f);
    // False means the tag is no force zone, and change is then not applied.
    if (!riding::forceZoneVelocityChange(other.gameObject().tag, change)) return;
    GameObject* parent = gameObject().parentObject();
    if (!parent) return;
    // The push goes to the parent's body, not to the trigger's own object. VelocityChange ignores
    // mass, and the change is added again on each stay contact, so speed builds up for as long as
    // the rider remains inside.
    if (Rigidbody* rb = parent->getComponent<Rigidbody>()) rb->addForce(change, ForceMode::VelocityChange);
}

void BodyTrigger::OnTriggerExit(Collider& other) {
    GameObject& obj = other.gameObject();
    const std::string& tag = obj.tag;
    if (tag == "tube") {
        if (MeshRenderer* r = obj.getComponent<MeshRenderer>()) r->setSharedMaterial(0, tubeOpeque);
    } else if (tag == "cam") {
        guarded("cam zone", [] { riding::levelCameraAnimator()->setBool("cam", false); });
    } else if (tag == "gravity") {
        // Restores a fixed value, not one saved on entry, so it has to match the gravity the
        // levels normally run with.
        PhysicsSettings::global().setGravity(Vec3(0.0f, -9.8f, 0.0f));
    } else if (tag == "boost") {
        if (Motorcycle_Controller* mc = bike())
            mc->boost = riding::boostAfterZone(shared::MenuManager::CurrentLevel);
    }
}

// ---- camera glide ----------------------------------------------------------------------------

void BodyTrigger::Update() {
    // The two glides do not exclude each other. With both flags set, the finish glide continues
    // from the pose the crash glide has just written.
    if (Motorcycle_Controller::crash) guarded("crash camera", [&] { glideCameraAfterCrash(); });
    if (finish) guarded("finish camera", [&] { glideCameraToFinish(); });
}

void BodyTrigger::glideCameraAfterCrash() {
    GameObject* rig = riding::levelCameraRig();
    if (!rig) return;
    const float dt = Time::deltaTime();
    // The animator goes off first, since it could otherwise overwrite the pose set below; the
    // shake is disabled for the same reason.
    riding::enableAnimator(*rig, false);
    Transform& holder = rig->transform().child(0);
    GameObject& lens = holder.child(0).gameObject();
    riding::disableCameraShake(lens);
    // Each frame covers a share dt of what is left, so the zoom slows as it nears 40: from 60 with
    // dt = 0.02 it goes to 59.6.
    if (Camera* cam = lens.getComponent<Camera>()) cam->fieldOfView = math::lerp(cam->fieldOfView, 40.0f, dt);
    // The holder eases to zero offset and no rotation relative to the rig, at twice the rate of
    // the zoom.
    holder.setLocalPosition(math::lerp(holder.localPosition(), Vec3(0.0f), 2.0f * dt));
    holder.setLocalRotation(math::quatLerp(holder.localRotation(), Quat(1, 0, 0, 0), 2.0f * dt));
}

void BodyTrigger::glideCameraToFinish() {
    GameObject* rig = riding::levelCameraRig();
    if (!rig) return;
    const float dt = Time::deltaTime();
    riding::enableAnimator(*rig, false);
    GameObject* view = riding::require(riding::level()).finishView();
    if (!view) return;
    Transform& holder = rig->transform().child(0);
    // Uses world space, because the target is the pose of another object, read anew each frame.
    // With dt = 0.02 the holder covers 4% of the remaining way, or 0.4 of 10 units.
    holder.setPosition(math::lerp(holder.position(), view->transform().position(), 2.0f * dt));
    holder.setRotation(math::quatLerp(holder.rotation(), view->transform().rotation(), 2.0f * dt));
}

}  // namespace rf
