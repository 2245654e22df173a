/*
 * Moves and turns props from the engine's per-frame and per-step calls. Turning is scaled by the
 * frame time, while drifting moves a fixed distance each physics step. Starting values are taken
 * once, in Awake or Start, and reused by the update calls.
 */
#include "scripting/hazards/MovingProps.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"

namespace rf {

void RotatePlatform::Update() {
    transform().rotate(Vec3(0.0f, kDegreesPerSecond * Time::deltaTime(), 0.0f));
}

void KunaiRotation::Update() {
    const float dt = Time::deltaTime();
    transform().rotate(Vec3(xSpeed * dt, ySpeed * dt, zSpeed * dt));
}

void Random_movement::Start() {
    // Turning the forward axis about the vertical keeps its length 1 and its y at 0; 90 degrees
    // gives about (1, 0, 0).
    dir = math::euler(Vec3(0.0f, Random::range(0.0f, 360.0f), 0.0f)) * Vec3(0.0f, 0.0f, 1.0f);
}

void Random_movement::FixedUpdate() {
    transform().translate(dir * kStepFraction);
}

void LockRotation::Awake() {
    rotation = transform().rotation();
}

void LockRotation::LateUpdate() {
    transform().setRotation(rotation);
}

void LookAtPlayer::Start() {
    // The bike's root stays where it was spawned; the part that rides (the one with the body) is
    // what the prop follows. Without a bike (menus, previews) it stays still.
    GameObject* target = nullptr;
    // The first tagged object is only a fallback: with A (no body), B (body) and C tagged, the
    // search ends at B; with no body among them it keeps A.
    for (GameObject* o : GameObject::findGameObjectsWithTag("Player")) {
        if (!target) target = o;
        if (o->getComponent<Rigidbody>()) {
            target = o;
            break;
        }
    }
    heli = target ? target->refAs<GameObject>() : Ref<GameObject>();
}

void LookAtPlayer::Update() {
    if (GameObject* target = heli.get()) transform().lookAt(target->transform().position());
}

void KunaiRotation::describe(TypeBuilder<KunaiRotation>& t) {
    t.field("xSpeed", &KunaiRotation::xSpeed)
        .field("ySpeed", &KunaiRotation::ySpeed)
        .field("zSpeed", &KunaiRotation::zSpeed);
}

void Random_movement::describe(TypeBuilder<Random_movement>& t) {
    t.field("dir", &Random_movement::dir);
}

void LookAtPlayer::describe(TypeBuilder<LookAtPlayer>& t) {
    t.field("heli", &LookAtPlayer::heli);
}

}  // namespace rf
