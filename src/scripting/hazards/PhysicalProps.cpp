/*
 * Changes a prop's colliders, rigid body or surface material when a collision or trigger event
 * brings the right tag. Solid props test for the bike or its wheels, while the trigger volumes
 * compare the tag of the collider that entered. Components looked up in Start are kept as
 * references and checked at each use, so a prop without the part skips that step.
 */
#include "scripting/hazards/PhysicalProps.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "scripting/hazards/HazardHelpers.h"
#include "state/SharedStatics.h"

namespace rf {

using hazards::ensureRigidbody;
using hazards::isBikeOrWheel;

namespace {
template <class C>
Ref<C> ownComponent(GameObject& object) {
    // An absent component gives an empty Ref, so callers need only the null check on get().
    C* c = object.getComponent<C>();
    return c ? c->template refAs<C>() : Ref<C>();
}

void switchOff(Collider* collider) {
    if (collider) collider->setEnabled(false);
}
}  // namespace

void Level8BridgeFalling::Start() {
    rig = ownComponent<Rigidbody>(gameObject());
}

void Level8BridgeFalling::OnCollisionEnter(const Collision& collision) {
    if (!isBikeOrWheel(collision)) return;
    if (shared::MenuManager::CurrentLevel != kLevelRiddenDown) {
        if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) {
            box->setIsTrigger(true);
            box->setEnabled(false);
        }
    }
    // Gravity comes on at every level, but only when the prop had a Rigidbody at Start, because
    // rig is not looked up again.
    if (Rigidbody* body = rig.get()) body->setUseGravity(true);
}

void AddComponenetAfterCollision::OnCollisionEnter(const Collision& collision) {
    if (isBikeOrWheel(collision)) ensureRigidbody(gameObject());
}

void AddRigidBodyAfterCollision::OnCollisionEnter(const Collision& collision) {
    if (!isBikeOrWheel(collision)) return;
    if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) box->setIsTrigger(true);
    GameObject* parent = gameObject().parentObject();
    // The Animator sits two levels up; a missing parent, grandparent or Animator skips just the
    // animation, and the body is still added.
    GameObject* grandparent = parent ? parent->parentObject() : nullptr;
    if (Animator* a = grandparent ? grandparent->getComponent<Animator>() : nullptr) a->setEnabled(true);
    ensureRigidbody(gameObject());
}

void EnabelAnimator::Start() {
    if (Animator* a = anim.get()) a->setEnabled(false);
}

void EnabelAnimator::OnTriggerEnter(Collider& other) {
    // The body goes to the prop that entered, not to this trigger.
    if (hazards::tagIs(other, "Breakable")) ensureRigidbody(other.gameObject());
}

void DisableColliderss::Start() {
    coss = ownComponent<BoxCollider>(gameObject());
}

void DisableColliderss::OnCollisionEnter(const Collision& collision) {
    if (isBikeOrWheel(collision)) switchOff(coss.get());
}

// A contact that lasts past its first event switches the collider off again, should something have
// turned it back on.
void DisableColliderss::OnCollisionStay(const Collision& collision) {
    if (isBikeOrWheel(collision)) switchOff(coss.get());
}

void RemoveMeshColliderMirror::Start() {
    coss = ownComponent<MeshCollider>(gameObject());
}

void RemoveMeshColliderMirror::OnCollisionEnter(const Collision& collision) {
    if (isBikeOrWheel(collision)) switchOff(coss.get());
}

void RemoveMeshColliderMirror::OnCollisionStay(const Collision& collision) {
    if (isBikeOrWheel(collision)) switchOff(coss.get());
}

void ChangeMaterialwhenCollide::OnTriggerEnter(Collider& other) {
    if (!hazards::tagIs(other, "Player")) return;
    // The prop's own collider takes mat; the bike's material is not touched here.
    if (MeshCollider* surface = gameObject().getComponent<MeshCollider>()) surface->setMaterial(mat);
}

void Level8BridgeFalling::describe(TypeBuilder<Level8BridgeFalling>& t) {
    t.field("rig", &Level8BridgeFalling::rig);
}

void EnabelAnimator::describe(TypeBuilder<EnabelAnimator>& t) {
    t.field("anim", &EnabelAnimator::anim);
}

void DisableColliderss::describe(TypeBuilder<DisableColliderss>& t) {
    t.field("coss", &DisableColliderss::coss);
}

void RemoveMeshColliderMirror::describe(TypeBuilder<RemoveMeshColliderMirror>& t) {
    t.field("coss", &RemoveMeshColliderMirror::coss);
}

void ChangeMaterialwhenCollide::describe(TypeBuilder<ChangeMaterialwhenCollide>& t) {
    t.field("mat", &ChangeMaterialwhenCollide::mat);
}

}  // namespace rf
