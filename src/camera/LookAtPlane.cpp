/*
 * Turns its object to face heli on each update; until the delayed lookup finds one, the rotation
 * is left alone.
 */
#include "camera/LookAtPlane.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void LookAtPlane::Start() {
    invoke("FindBody", 1.5f);
}

void LookAtPlane::FindBody() {
    // A target already set, for instance by content, wins over the player's bike.
    if (heli) return;
    if (GameObject* player = GameObject::findWithTag("Player")) heli = player->refAs<GameObject>();
}

void LookAtPlane::Update() {
    if (GameObject* faced = heli.get()) transform().lookAt(faced->transform().position());
}

void LookAtPlane::OnDestroy() {
    cancelInvoke("FindBody");
}

void LookAtPlane::describe(TypeBuilder<LookAtPlane>& t) {
    t.field("heli", &LookAtPlane::heli).method("FindBody", &LookAtPlane::FindBody);
}

}  // namespace rf
