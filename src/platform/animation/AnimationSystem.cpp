/*
 * Steps the animation components of one engine in a fixed order, camera shakers last, so a shake
 * is laid over whatever pose the other two wrote in the same frame.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/CameraShaker.h"
#include "platform/audio/InstanceList.h"

namespace rf {
namespace {
template <class T, class Step>
void stepAll(Engine& engine, Step step) {
    // Checked right before each step, because callbacks run by an earlier component may have
    // destroyed or disabled this one.
    for (const auto& c : InstanceList<T>::snapshot(engine))
        if (!c->isDestroyed() && c->isActiveAndEnabled()) guarded(c.get(), "animation", [&] { step(*c); });
}
}  // namespace

void AnimationSystem::animate(float dt) {
    stepAll<Animator>(engine_, [dt](Animator& a) { a.update(dt); });
    stepAll<Animation>(engine_, [dt](Animation& a) { a.update(dt); });
    stepAll<CameraShaker>(engine_, [dt](CameraShaker& s) { s.step(dt); });
}

}  // namespace rf
