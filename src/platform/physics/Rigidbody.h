#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

class PhysicsWorld;

// A simulated body. Its colliders are the enabled colliders on its object and on child objects
// that have no body of their own. One step does, in order: the forces added since the last step,
// gravity, then drag (v *= max(0, 1 - drag * dt)), then the angular speed cap, then contacts and
// joints. After the step the pose is written to the object's transform; writing the transform
// moves (teleports) the body at the next step and keeps its velocity.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);  // the inertia scales with it
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);  // either way the body stops
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    // Frozen world axes: physics never changes those coordinates (the transform still can).
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const;
    void setFreezeRotation(bool freeze);  // sets or clears the three rotation flags only

    // Written values read back at once; frozen components stay zero.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(const Vec3& w);

    // Applied at the next step, once.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    // A loose body at rest falls asleep (no collision-stay messages) until something wakes it;
    // every change made through this class wakes it. Jointed and constrained bodies never sleep.
    bool isSleeping() const;
    void wakeUp();

    Vec3 position() const;
    Quat rotation() const;
    Vec3 centerOfMass() const;  // in the object's frame
    Vec3 worldCenterOfMass() const;
    Vec3 inertiaTensor() const;  // principal moments, kg m^2
    Quat inertiaTensorRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void describe(TypeBuilder<Rigidbody>& t);

  private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float maxAngularVelocity_ = 7.0f;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Velocities while the body is not in a world.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    uint32_t simId_ = 0;
};

}  // namespace rf
