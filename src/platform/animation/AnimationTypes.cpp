/*
 * Ties each animation component class to the type name that content uses for it, one registerType
 * call per class.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CameraShaker.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

void registerAnimationTypes() {
    registerType<Animator>("Animator");
    registerType<Animation>("Animation");
    registerType<CameraShaker>("CameraShaker");
}

}  // namespace rf
