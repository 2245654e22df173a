#pragma once
#include "platform/animation/AnimationClip.h"
#include "platform/core/GameObject.h"

namespace rf {

// Calls the event's method on every component of `object` that registered a method of that
// name; an error inside one is logged and the others still run. False when none has it.
bool dispatchAnimationEvent(GameObject& object, const AnimationEvent& event);

}  // namespace rf
