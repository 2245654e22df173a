#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

class Collider;
class Joint;
class PhysicsSettings;
class Rigidbody;
namespace physics {
class Simulation;
}

// The engine's physics: keeps the bodies, colliders and joints of the engine's scene objects in
// a simulation, steps it after each FixedUpdate, writes the poses back to the transforms and
// delivers the contact messages (triggers first, then collisions, in a fixed order).
//
// Gravity and the layer matrix are read from the settings at every step, so they survive
// scene loads. One world per engine: PhysicsWorld::of(engine).
class PhysicsWorld : public EngineSystem {
  public:
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld() override;

    // The engine's world; the first call adds it to the engine.
    static PhysicsWorld& of(Engine& engine);
    static PhysicsWorld* find(const Engine& engine);

    void fixedStep(double dt) override;
    // A new scene simulates as in a fresh world when the old one left nothing behind.
    void sceneUnloaded() override;
    // One step of dt seconds: transform writes in, simulate, poses out, messages.
    void step(float dt);
    uint64_t stepCount() const;
    // Islands solved apart (physics::Simulation::setIslandsSolvedApart), until the scene goes.
    void setIslandsSolvedApart(bool apart);
    // Wall-clock seconds spent inside fixedStep so far (the benchmarks split a frame with it).
    double fixedStepSeconds() const { return fixedStepSeconds_; }

    // The closest hit within maxDistance on the layers of layerMask. Colliders that contain the
    // origin are not reported. Sees the poses of the last step.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = kInfinity, uint32_t layerMask = ~(1u << 2),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Until either collider's object is deactivated or the collider destroyed.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isCollisionIgnored(const Collider& a, const Collider& b) const;

    // Outlines of every collider in the world, for the renderer's physics view.
    std::vector<PhysicsDebugLine> debugLines() const;

    const PhysicsSettings& settings() const;
    physics::Simulation& simulation();

    // --- called by the components -----------------------------------------------------------
    void bodyEnabled(Rigidbody& body);
    void bodyDisabled(Rigidbody& body);
    void colliderEnabled(Collider& collider);
    void colliderDisabled(Collider& collider);
    void colliderDestroyed(Collider& collider);
    void colliderShapeChanged(Collider& collider);
    void colliderTriggerChanged(Collider& collider);
    void colliderMaterialChanged(Collider& collider);
    void jointEnabled(Joint& joint);
    void jointDisabled(Joint& joint);
    void jointChanged(Joint& joint, bool framesChanged);
    Rigidbody* attachedBody(const Collider& collider) const;

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
    double fixedStepSeconds_ = 0.0;
};

}  // namespace rf
