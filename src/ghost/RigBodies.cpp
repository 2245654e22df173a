/*
 * Collects the rigid bodies under a rig and reads their poses; pose i belongs to body i, so a
 * track needs the same list at every step.
 */
#include "ghost/RigBodies.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rf::ghost {

std::vector<Rigidbody*> rigBodies(GameObject& rig) {
    return rig.getComponentsInChildren<Rigidbody>(true);
}

std::vector<BodyPose> posesOf(const std::vector<Rigidbody*>& bodies) {
    std::vector<BodyPose> poses;
    poses.reserve(bodies.size());
    for (Rigidbody* rb : bodies) poses.push_back({rb->transform().position(), rb->transform().rotation()});
    return poses;
}

}  // namespace rf::ghost
