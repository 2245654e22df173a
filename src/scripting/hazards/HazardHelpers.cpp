/*
 * Checks tags, switches referenced objects on and off, spawns effects and adds rigid bodies,
 * skipping the work when a reference leads to nothing.
 */
#include "scripting/hazards/HazardHelpers.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace rf::hazards {

bool tagIs(const Collider& other, const char* tag) {
    return other.gameObject().tag == tag;
}

bool isBikeOrWheel(const Collision& collision) {
    const GameObject* other = collision.gameObject();
    // A collision without an object counts as no hit; the tags must match exactly, so "Player2"
    // would not pass.
    return other && (other->tag == "Player" || other->tag == "tyre");
}

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

bool isShowing(const Ref<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeSelf();
}

void spawnEffect(const Ref<GameObject>& effect, const Vec3& position, const Quat& rotation) {
    const GameObject* original = effect.get();
    if (!original) return;
    instantiate(*original, position, rotation);
}

void ensureRigidbody(GameObject& object) {
    // The check lets hazards call this on every hit without adding a second body.
    if (!object.getComponent<Rigidbody>()) object.addComponent<Rigidbody>();
}

}  // namespace rf::hazards
