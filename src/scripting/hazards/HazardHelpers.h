#pragma once
// Small steps the hazards share: who touched them, showing and hiding referenced objects, and
// spawning an effect from its template.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rf {

class Collider;
class Collision;

namespace hazards {

bool tagIs(const Collider& other, const char* tag);
// The rider's bike ("Player") or one of its wheels ("tyre") hit the prop.
bool isBikeOrWheel(const Collision& collision);
// Shows or hides a referenced object; an unset or destroyed one is skipped.
void setShown(const Ref<GameObject>& object, bool shown);
bool isShowing(const Ref<GameObject>& object);
// A copy of `effect` at the given pose, left to run its course; nothing when the template is unset.
void spawnEffect(const Ref<GameObject>& effect, const Vec3& position, const Quat& rotation);
// Adds a rigid body unless the object has one already.
void ensureRigidbody(GameObject& object);

}  // namespace hazards
}  // namespace rf
