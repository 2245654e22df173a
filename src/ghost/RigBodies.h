#pragma once
#include <vector>

#include "ghost/PoseTrack.h"

namespace rf {
class GameObject;
class Rigidbody;
}  // namespace rf

namespace rf::ghost {

// The rigid bodies of the player's bike and rider, in the order a pose track lists them.
std::vector<Rigidbody*> rigBodies(GameObject& rig);
std::vector<BodyPose> posesOf(const std::vector<Rigidbody*>& bodies);

}  // namespace rf::ghost
