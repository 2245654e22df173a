#pragma once

namespace rf {

// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, HingeJoint
// and ConfigurableJoint with the content type registry. Safe to call more than once.
void registerPhysicsTypes();

}  // namespace rf
