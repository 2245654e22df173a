/*
 * Sets off charges when a collider with the right tag touches or leaves them. Each behaviour
 * reaches `blastAt`, directly or through a delayed call by name, which spawns the effect and
 * shakes a nearby camera; then the charge is hidden or destroyed. The delayed methods must stay
 * registered in `describe` under the names passed to `invoke`.
 */
#include "scripting/hazards/Explosives.h"

#include "platform/animation/CameraShaker.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "scripting/hazards/HazardHelpers.h"

namespace rf {

using hazards::setShown;
using hazards::spawnEffect;
using hazards::tagIs;

namespace {
// A blast this close to the camera shakes it.
constexpr float kShakeDistance = 25.0f;

// Does nothing without a current shaker; a blast at exactly 25 units still shakes.
void shakeCameraNear(const Vec3& at) {
    CameraShaker* shaker = CameraShaker::current();
    if (!shaker || glm::distance(shaker->transform().position(), at) > kShakeDistance) return;
    shaker->shakeOnce(1.6f, 7.0f, 0.0f, 1.0f);
}

// Without a charge or a template there is neither effect nor shake. The position is read from the
// charge, so this must run before the charge is destroyed.
void blastAt(const Ref<GameObject>& explosion, const Ref<GameObject>& charge, const Vec3& lift) {
    const GameObject* c = charge.get();
    if (!c || !explosion) return;
    const Vec3 at = c->transform().position() + lift;
    spawnEffect(explosion, at, c->transform().rotation());
    shakeCameraNear(at);
}
}  // namespace

void EnabelTNT::OnTriggerEnter(Collider& other) {
    if (!tagIs(other, "Player")) return;
    blastAt(explosion, tnt, Vec3(0.0f));
    setShown(tnt, false);
    invoke("HideFuntion", 0.05f);
}

void EnabelTNT::HideFuntion() {
    setShown(objectToDes, false);
}

void Bombbb::OnTriggerEnter(Collider& other) {
    if (!tagIs(other, "tyre")) return;
    invoke("TNTExploder", 0.0f);
}

void Bombbb::TNTExploder() {
    blastAt(explosion, tnt, Vec3(0.0f));
    // The mine stays visible for 0.25 s after its blast, covered by the start of the effect.
    invoke("Nesw", 0.25f);
}

void Bombbb::Nesw() {
    setShown(tnt, false);
}

void TNTBombExplode::Start() {
    // Replaces whatever the content assigned to `tnt`: the crate is this behaviour's own object.
    tnt = gameObject().refAs<GameObject>();
    setShown(deathCollider, false);
}

void TNTBombExplode::OnTriggerEnter(Collider& other) {
    if (tagIs(other, "tyre")) invoke("TNTExploder", kFuseOnTouch);
}

// Leaving does not cancel the touch fuse. Touching at 0 s and leaving at 0.5 s blasts at 0.7 s;
// leaving at 1.1 s would give 1.3 s, so the touch fuse wins at 1.2 s.
void TNTBombExplode::OnTriggerExit(Collider& other) {
    if (tagIs(other, "tyre")) invoke("TNTExploder", kFuseOnLeave);
}

void TNTBombExplode::TNTExploder() {
    blastAt(explosion, tnt, Vec3(0.0f, kBlastHeight, 0.0f));
    GameObject* crate = tnt.get();
    // A crate already switched off is not destroyed and does not bring up the death collider.
    if (!crate || !crate->activeSelf()) return;
    setShown(deathCollider, true);
    // Destroying the crate also destroys this behaviour, whose `OnDestroy` drops any fuse still
    // pending.
    rf::destroy(*crate);
}

void EnabelTNT::describe(TypeBuilder<EnabelTNT>& t) {
    t.field("objectToDes", &EnabelTNT::objectToDes)
        .field("tnt", &EnabelTNT::tnt)
        .field("explosion", &EnabelTNT::explosion)
        .method("HideFuntion", &EnabelTNT::HideFuntion);
}

void Bombbb::describe(TypeBuilder<Bombbb>& t) {
    t.field("tnt", &Bombbb::tnt)
        .field("explosion", &Bombbb::explosion)
        .method("TNTExploder", &Bombbb::TNTExploder)
        .method("Nesw", &Bombbb::Nesw);
}

void TNTBombExplode::describe(TypeBuilder<TNTBombExplode>& t) {
    t.field("tnt", &TNTBombExplode::tnt)
        .field("explosion", &TNTBombExplode::explosion)
        .field("deathCollider", &TNTBombExplode::deathCollider)
        .method("TNTExploder", &TNTBombExplode::TNTExploder);
}

}  // namespace rf
