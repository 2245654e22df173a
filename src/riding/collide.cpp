/*
 * Turns a wheel's contacts into the bike's ground state and into reactions to tagged objects. The
 * object's name decides which wheel this is, and the two wheel flags are shared between wheels, so
 * each callback also sees what the other wheel reported. Contact raises a flag and marks the bike
 * grounded; leaving lowers it, and the bike counts as airborne once both are down. A punch pushes
 * the bike at once, then a routine restores the punch's collider later.
 */
#include "riding/collide.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "riding/Motorcycle_Controller.h"
#include "riding/RidingLevel.h"
#include "riding/RidingPlatform.h"
#include "state/SharedStatics.h"

namespace rf {

void collide::describe(TypeBuilder<collide>&) {}

// The match is case-sensitive and finds the word anywhere in the name, so renaming a wheel object
// can silently cut it out of the ground state.
bool collide::isFront() const {
    return gameObject().name.find("front") != std::string::npos;
}
bool collide::isRear() const {
    return gameObject().name.find("rear") != std::string::npos;
}

// Found by walking up the hierarchy, so it is the bike carrying this wheel, whereas playerBike()
// asks the level which bike is being ridden.
Motorcycle_Controller* collide::ownBike() const {
    return gameObject().getComponentInParent<Motorcycle_Controller>();
}

namespace {
// The player's bike as the level knows it.
Motorcycle_Controller* playerBike() {
    riding::RidingLevel* level = riding::level();
    return level ? level->riddenBike() : nullptr;
}
void playSoundIfAny(GameObject& obj) {
    if (AudioSource* s = obj.getComponent<AudioSource>()) s->play();
}
// Gives a broken-off prop a heavy body (when it has none) and removes it a little later.
void breakAway(GameObject& obj, float seconds) {
    // An object that already has a body keeps it and its mass.
    if (!obj.getComponent<Rigidbody>()) obj.addComponent<Rigidbody>().setMass(1000.0f);
    Engine::current().destroy(obj, seconds);
}
}  // namespace

// The vectors are accelerations along world axes, written as direction times two factors. Level 6
// gives 60 * 40 = 2400 along x, then 50 * 240 = 12000 upwards; a level without its own case gets a
// single upward push of 65 * 270 = 17550. `count` tells the caller how many entries to apply.
PunchPushes punchPushesFor(int level) {
    const Vec3 up(0, 1, 0), right(1, 0, 0);
    switch (level) {
        case 6:
            return {2, {right * 60.0f * 40.0f, up * 50.0f * 240.0f}};
        case 7:
            return {2, {up * 95.0f * 205.0f, right * 105.0f * 50.0f}};
        case 9:
        case 14:
            return {2, {right * 100.0f * 45.0f, up * 60.0f * 260.0f}};
        case 12:
            return {1, {up * 70.0f * 285.0f, Vec3(0.0f)}};
        case 15:
            return {2, {up * 75.0f * 200.0f, right * 70.0f * 40.0f}};
        default:
            return {1, {up * 65.0f * 270.0f, Vec3(0.0f)}};
    }
}

void collide::OnCollisionEnter(const Collision& collision) {
    GameObject& obj = riding::otherObject(collision);
    if (obj.tag == "punch") {
        punched(obj, riding::otherCollider(collision));
    } else if (obj.tag == "jumpingBall") {
        bounceOffBall();
    } else if (obj.tag == "DontFail") {
        // With its box collider off, the object stops blocking the bike after this first touch.
        riding::setBoxColliderEnabled(obj, false);
        playSoundIfAny(obj);
    } else if (obj.tag == "RollingDrums") {
        guarded("drum sound", [&] { playSoundIfAny(obj); });
    }
}

// The punch's parent must have at least two children, because the animators of the first two are
// started here. The stable point is called before the pushes are added.
void collide::punched(GameObject& punch, Collider* punchCollider) {
    GameObject& holder = riding::parentOf(punch);
    riding::enableAnimator(holder.transform().child(0).gameObject(), true);
    riding::enableAnimator(holder.transform().child(1).gameObject(), true);
    riding::require(Motorcycle_Controller::instance.get()).CallingStablePoint();
    if (Motorcycle_Controller* bike = ownBike()) {
        const PunchPushes pushes = punchPushesFor(shared::MenuManager::CurrentLevel);
        for (int i = 0; i < pushes.count; ++i) bike->body->addForce(pushes.push[i], ForceMode::Acceleration);
    }
    // Off until releasePunch() turns it on again, so one punch doesn't strike repeatedly while the
    // bike is still against it.
    if (punchCollider) punchCollider->setEnabled(false);
    // The id is kept so that OnDestroy() can stop a release that is still waiting.
    if (const uint64_t id = startRoutine(releasePunch(riding::refOf(&punch), riding::refOf(punchCollider))))
        punchRoutines_.push_back(id);
}

// Takes references, not raw pointers, because the objects may be destroyed during the wait. Only
// the second child's animator is stopped; the first one keeps running.
Routine collide::releasePunch(Ref<GameObject> punch, Ref<Collider> punchCollider) {
    co_await WaitForSeconds{1.5f};
    riding::enableAnimator(riding::parentOf(*punch).transform().child(1).gameObject(), false);
    if (Collider* c = punchCollider.get()) c->setEnabled(true);
}

void collide::bounceOffBall() {
    Motorcycle_Controller& bike = riding::require(ownBike());
    // Clearing the old motion first makes the bounce independent of how fast the bike arrived. The
    // impulse is then (50, 150, 0), mostly upwards.
    bike.body->setVelocity(Vec3(0.0f));
    bike.rearWheel->setAngularVelocity(Vec3(0.0f));
    bike.body->addForce(Vec3(5.0f, 15.0f, 0.0f) * 10.0f, ForceMode::Impulse);
}

void collide::OnCollisionStay(const Collision&) {
    if (isFront()) isFrontWheel = true;
    if (isRear()) isrearWheel = true;
    if (isFrontWheel && isrearWheel) return;
    if (Motorcycle_Controller* bike = playerBike()) {
        bike->onGround = true;
        bike->inAir = false;
    }
}

void collide::OnCollisionExit(const Collision& collision) {
    GameObject& obj = riding::otherObject(collision);
    if (obj.tag == "Breakable" && isRear()) {
        if (!obj.getComponent<Rigidbody>()) obj.addComponent<Rigidbody>().setMass(1000.0f);
        // In level 39 the box also becomes a trigger, so the prop no longer blocks anything during
        // its last two seconds.
        if (shared::MenuManager::CurrentLevel == 39)
            if (BoxCollider* box = obj.getComponent<BoxCollider>()) box->setIsTrigger(true);
        Engine::current().destroy(obj, 2.0f);
    }
    if (isFront()) isFrontWheel = false;
    if (isRear()) isrearWheel = false;
    // One wheel still touching keeps the bike grounded: if the rear wheel lifts while the front
    // flag is up, this returns and `onGround` stays true.
    if (isFrontWheel || isrearWheel) return;
    if (Motorcycle_Controller* bike = playerBike()) {
        bike->onGround = false;
        bike->inAir = true;
    }
}

void collide::OnTriggerExit(Collider& other) {
    GameObject& volume = other.gameObject();
    // Only the rear wheel counts, so the front wheel leaving a volume has no effect.
    if (!isRear()) return;
    if (volume.tag == "Breakable") {
        breakAway(volume, 2.0f);
    } else if (volume.tag == "heliTakeAway") {
        riding::RidingLevel& gm = riding::require(riding::level());
        gm.DisableControlLevel11();
        // The volume turns solid after the rear wheel has left it; the animator started next sits
        // two levels above it.
        if (BoxCollider* box = volume.getComponent<BoxCollider>()) box->setIsTrigger(false);
        riding::enableAnimator(riding::parentOf(riding::parentOf(volume)), true);
        riding::require(playerBike()).FalseEveryButton();
        gm.DisableControlLevel11();
    }
}

void collide::OnDestroy() {
    for (const uint64_t id : punchRoutines_) stopRoutine(id);
    punchRoutines_.clear();
}

}  // namespace rf
