#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/sim/SimTypes.h"

namespace rf {
class PhysicsSettings;
}

namespace rf::physics {

// The rigid-body world behind the physics components: bodies, colliders, joints, contacts and
// queries by id, with the step rules the game was tuned for (linear drag after forces, per-body
// angular cap, frozen world axes, four force modes). Knows nothing about scene objects.
//
// Changes between steps apply at the next step. Nothing may be called during step().
class Simulation {
  public:
    explicit Simulation(const PhysicsSettings& settings);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // --- bodies ----------------------------------------------------------------------------
    BodyId addBody(const BodySpec& desc);
    // Its colliders become static where they are; its joints go away.
    void removeBody(BodyId id);
    bool hasBody(BodyId id) const;
    // Loose bodies at rest sleep: no simulation and no collision-stay messages until something
    // touches them or the game moves, pushes or changes them.
    bool sleeping(BodyId id) const;
    void wakeUp(BodyId id);

    void setMass(BodyId id, float mass);
    void setDrag(BodyId id, float drag);
    void setAngularDrag(BodyId id, float drag);
    void setUseGravity(BodyId id, bool use);
    void setKinematic(BodyId id, bool kinematic);  // drops the velocities
    void setConstraints(BodyId id, RigidbodyConstraints c);
    void setMaxAngularVelocity(BodyId id, float w);
    void setContinuous(BodyId id, bool ccd);

    // Moves the body's object to `pose`; velocities are kept.
    void teleport(BodyId id, const Pose& objectPose);
    Pose pose(BodyId id) const;  // of the body's object

    Vec3 velocity(BodyId id) const;
    Vec3 angularVelocity(BodyId id) const;
    void setVelocity(BodyId id, const Vec3& v);  // frozen axes stay zero
    void setAngularVelocity(BodyId id, const Vec3& w);
    void addForce(BodyId id, const Vec3& force, ForceMode mode);
    void addTorque(BodyId id, const Vec3& torque, ForceMode mode);

    Vec3 localCenterOfMass(BodyId id) const;  // in the body object's frame
    Vec3 worldCenterOfMass(BodyId id) const;
    Vec3 inertiaTensor(BodyId id) const;  // principal moments
    Quat inertiaTensorRotation(BodyId id) const;

    // --- colliders ---------------------------------------------------------------------------
    ColliderId addCollider(const ColliderSpec& desc, BodyId body = kNoId);
    void removeCollider(ColliderId id);
    bool hasCollider(ColliderId id) const;
    // Off: out of the world without exit events; its pair ignores are kept.
    void setColliderEnabled(ColliderId id, bool enabled);
    bool colliderEnabled(ColliderId id) const;
    // Moves the collider to another body (or to the static world with kNoId); desc.pose is
    // interpreted for the new owner.
    void attachCollider(ColliderId id, BodyId body, const Pose& pose);
    BodyId colliderBody(ColliderId id) const;
    void setColliderPose(ColliderId id, const Pose& pose);
    void setColliderShape(ColliderId id, const ShapeSpec& shape);
    void setColliderTrigger(ColliderId id, bool trigger);
    void setColliderMaterial(ColliderId id, const PhysicMaterial& material);
    void setColliderLayer(ColliderId id, int layer);
    const ColliderSpec* colliderSpec(ColliderId id) const;

    void setIgnoreCollision(ColliderId a, ColliderId b, bool ignore);
    bool isCollisionIgnored(ColliderId a, ColliderId b) const;
    void clearIgnores(ColliderId id);

    // --- joints ------------------------------------------------------------------------------
    // kNoId when a body is missing.
    JointId addJoint(const JointSpec& desc);
    void removeJoint(JointId id);
    // New limits, drives, break thresholds or collision flag; the joint's frames are kept.
    void updateJoint(JointId id, const JointSpec& desc);
    bool hasJoint(JointId id) const;
    void setJointTargetPosition(JointId id, const Vec3& target);
    float hingeAngle(JointId id) const;  // degrees

    // --- stepping ----------------------------------------------------------------------------
    void step(float dt);
    uint64_t stepCount() const;
    // Each island (bodies linked by joints or contacts) solved on its own, its joints and
    // contacts in id order, so what one island does never changes another's results, not even
    // in the last digits. Off in a new simulation: it solves in Bullet's own order, which depends
    // on everything in the world.
    void setIslandsSolvedApart(bool apart);
    bool islandsSolvedApart() const;
    // With nothing left in it (a scene has gone), starts over as a new simulation (ids from 1,
    // a new Bullet world; the step count goes on), so the next scene simulates exactly as in a
    // fresh one. False, and nothing changes, while anything is still in it.
    bool restartIfEmpty();
    // Contact events of the last step: triggers first, then collisions, each in id order.
    const std::vector<ContactEvent>& contactEvents() const;
    const std::vector<ContactSample>& contactSamples() const;
    const std::vector<JointBreak>& jointBreaks() const;

    // --- queries -----------------------------------------------------------------------------
    std::optional<RayResult> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     uint32_t layerMask, bool hitTriggers) const;
    void debugLines(std::vector<PhysicsDebugLine>& out) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf::physics
