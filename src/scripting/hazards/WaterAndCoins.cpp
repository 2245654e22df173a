/*
 * Spawns a splash where the bike meets the water, and throws coins with a random tilt, a push and
 * a spin.
 */
#include "scripting/hazards/WaterAndCoins.h"

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"

namespace rf {

void waterTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag.find("Player") == std::string::npos) return;
    if (splash) return;
    GameManager* gm = GameManager::instance.get();
    // Without a manager or template, splash stays unset, so a later entry tries again.
    const GameObject* original = gm ? gm->splash.get() : nullptr;
    if (!original) return;
    // Entering at (3, -2, 7) puts the splash at (3, 0, 7).
    const Vec3 at = other.transform().position();
    splash =
        instantiate(*original, Vec3(at.x, 0.0f, at.z), Quat(1.0f, 0.0f, 0.0f, 0.0f))->refAs<GameObject>();
}

void AddForceOnCoins::Awake() {
    // The tilt is set in Awake because Start pushes along the forward axis, which must already be
    // tipped; the coin's own y angle is kept.
    const float y = transform().localEulerAngles().y;
    transform().setLocalEulerAngles(Vec3(Random::range(-11.0f, 11.0f), y, Random::range(-1.0f, 0.0f)));
}

void AddForceOnCoins::Start() {
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body) return;
    body->addForce(transform().forward() * force, ForceMode::Force);
    body->addTorque(Vec3(500.0f, 500.0f, 0.0f), ForceMode::Force);
}

void waterTrigger::describe(TypeBuilder<waterTrigger>& t) {
    t.field("splash", &waterTrigger::splash);
}

void AddForceOnCoins::describe(TypeBuilder<AddForceOnCoins>& t) {
    t.field("force", &AddForceOnCoins::force);
}

}  // namespace rf
