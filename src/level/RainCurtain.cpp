/*
 * Places its object relative to the main camera, which is looked up by tag again whenever the kept
 * reference is empty.
 */
#include "level/RainCurtain.h"

#include "platform/core/TypeBuilder.h"

namespace rf {

void RainCurtain::LateUpdate() {
    if (!camera_)
        if (GameObject* cam = GameObject::findWithTag("MainCamera")) camera_ = cam->refAs<GameObject>();
    GameObject* cam = camera_.get();
    if (!cam) return;
    const Vec3 eye = cam->transform().position();
    // Starts from the emitter's own position so that its z is kept.
    Vec3 at = transform().position();
    at.x = eye.x + ahead;
    at.y = eye.y + height;
    transform().setPosition(at);
}

void RainCurtain::describe(TypeBuilder<RainCurtain>& t) {
    t.field("ahead", &RainCurtain::ahead).field("height", &RainCurtain::height);
}

}  // namespace rf
