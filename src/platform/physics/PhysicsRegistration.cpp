/*
 * Ties the concrete physics components to their type names as strings; Collider and Joint are left
 * out because they are abstract and cannot be created themselves.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

void registerPhysicsTypes() {
    registerType<Rigidbody>("Rigidbody");
    registerType<BoxCollider>("BoxCollider");
    registerType<SphereCollider>("SphereCollider");
    registerType<CapsuleCollider>("CapsuleCollider");
    registerType<MeshCollider>("MeshCollider");
    registerType<HingeJoint>("HingeJoint");
    registerType<ConfigurableJoint>("ConfigurableJoint");
}

}  // namespace rf
