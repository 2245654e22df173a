/*
 * Keeps a body's settings and passes changes on to the physics simulation. The settings live in
 * the component, so they can be written at any time; while world_ is set, a setter also forwards
 * the value under simId_. OnEnable hands the body to the engine's PhysicsWorld, and OnDisable and
 * OnDestroy hand it back. Velocities are read from the simulation while in a world and from local
 * fields otherwise. Forces have no local copy, so outside a world they are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/sim/Simulation.h"

namespace rf {

namespace {
// A negative, infinite or NaN value becomes 0 rather than leaving the old setting in place, unlike
// setMass, which refuses a bad value and keeps the old mass.
float nonNegative(float v, const char* what) {
    if (std::isfinite(v) && v >= 0.0f) return v;
    log::error(std::string("physics: ") + what + " must be a number >= 0; using 0");
    return 0.0f;
}
// Zeroes the components whose axis is frozen; rotation picks which three flags are tested. With
// FreezePositionY set, (3, -4, 1) becomes (3, 0, 1).
Vec3 masked(const Vec3& v, RigidbodyConstraints c, bool rotation) {
    using RC = RigidbodyConstraints;
    const RC x = rotation ? RC::FreezeRotationX : RC::FreezePositionX;
    const RC y = rotation ? RC::FreezeRotationY : RC::FreezePositionY;
    const RC z = rotation ? RC::FreezeRotationZ : RC::FreezePositionZ;
    return Vec3(hasAny(c, x) ? 0.0f : v.x, hasAny(c, y) ? 0.0f : v.y, hasAny(c, z) ? 0.0f : v.z);
}
}  // namespace

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    if (hasOwner() && gameObject().engine()) PhysicsWorld::of(*gameObject().engine()).bodyEnabled(*this);
}
// world_ is null for a body that never entered a world, which makes this a no-op.
void Rigidbody::OnDisable() {
    if (world_) world_->bodyDisabled(*this);
}
void Rigidbody::OnDestroy() {
    if (world_) world_->bodyDisabled(*this);
}

void Rigidbody::setMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0.0f) {
        log::error("physics: mass must be a number > 0 on " + Component::describe());
        return;
    }
    mass_ = mass;
    if (world_) world_->simulation().setMass(simId_, mass_);
}
void Rigidbody::setDrag(float drag) {
    drag_ = nonNegative(drag, "drag");
    if (world_) world_->simulation().setDrag(simId_, drag_);
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = nonNegative(drag, "angular drag");
    if (world_) world_->simulation().setAngularDrag(simId_, angularDrag_);
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->simulation().setUseGravity(simId_, use);
}
// Setting the current value again returns early, so it does not stop a moving body.
void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    velocity_ = angularVelocity_ = Vec3(0.0f);
    if (world_) world_->simulation().setKinematic(simId_, kinematic);
}
void Rigidbody::setMaxAngularVelocity(float w) {
    maxAngularVelocity_ = nonNegative(w, "maximum angular velocity");
    if (world_) world_->simulation().setMaxAngularVelocity(simId_, maxAngularVelocity_);
}
void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode_ = mode;
    // The simulation knows just on or off here: every mode other than Discrete turns continuous
    // detection on.
    if (world_) world_->simulation().setContinuous(simId_, mode != CollisionDetectionMode::Discrete);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    // Bits outside FreezeAll are dropped. The stored velocities are masked again so that a newly
    // frozen axis reads zero even before the body enters a world.
    constraints_ = c & RigidbodyConstraints::FreezeAll;
    velocity_ = masked(velocity_, constraints_, false);
    angularVelocity_ = masked(angularVelocity_, constraints_, true);
    if (world_) world_->simulation().setConstraints(simId_, constraints_);
}
bool Rigidbody::freezeRotation() const {
    // True when all three rotation axes are frozen; one or two frozen axes give false.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}
void Rigidbody::setFreezeRotation(bool freeze) {
    setConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                          : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vec3 Rigidbody::velocity() const {
    return world_ ? world_->simulation().velocity(simId_) : velocity_;
}
void Rigidbody::setVelocity(const Vec3& v) {
    if (world_) {
        world_->simulation().setVelocity(simId_, v);
    } else if (!isKinematic_ && std::isfinite(v.x + v.y + v.z)) {
        velocity_ = masked(v, constraints_, false);
    }
}
Vec3 Rigidbody::angularVelocity() const {
    return world_ ? world_->simulation().angularVelocity(simId_) : angularVelocity_;
}
// Follows the same path as setVelocity: outside a world, a kinematic body or a non-finite value
// leaves the stored velocity unchanged.
void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (world_) {
        world_->simulation().setAngularVelocity(simId_, w);
    } else if (!isKinematic_ && std::isfinite(w.x + w.y + w.z)) {
        angularVelocity_ = masked(w, constraints_, true);
    }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (world_) world_->simulation().addForce(simId_, force, mode);
}
void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
    // The force is turned into world axes once, with the rotation at the time of the call; turning
    // the body afterwards does not redirect it.
    addForce(rotation() * force, mode);
}
void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (world_) world_->simulation().addTorque(simId_, torque, mode);
}
void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}
// Splits an off-centre force into a push through the centre of mass and the torque r x F, both in
// the same mode. A force of (0, 10, 0) applied 2 m along +x from the centre adds a torque of (0,
// 0, 20).
void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    addForce(force, mode);
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

bool Rigidbody::isSleeping() const {
    return world_ && world_->simulation().sleeping(simId_);
}
void Rigidbody::wakeUp() {
    if (world_) world_->simulation().wakeUp(simId_);
}

// In a world this is the simulation's pose, not the transform's, so a transform write shows up
// here once a step has taken it in.
Vec3 Rigidbody::position() const {
    return world_ ? world_->simulation().pose(simId_).position : transform().position();
}
Quat Rigidbody::rotation() const {
    return world_ ? world_->simulation().pose(simId_).rotation : transform().rotation();
}
Vec3 Rigidbody::centerOfMass() const {
    return world_ ? world_->simulation().localCenterOfMass(simId_) : Vec3(0.0f);
}
Vec3 Rigidbody::worldCenterOfMass() const {
    return world_ ? world_->simulation().worldCenterOfMass(simId_) : transform().position();
}
Vec3 Rigidbody::inertiaTensor() const {
    // Outside a world there are no shapes to measure, so each principal moment falls back to 1 per
    // unit of mass: a mass of 2 gives (2, 2, 2).
    return world_ ? world_->simulation().inertiaTensor(simId_) : Vec3(mass_);
}
Quat Rigidbody::inertiaTensorRotation() const {
    return world_ ? world_->simulation().inertiaTensorRotation(simId_) : Quat(1, 0, 0, 0);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    // These properties are bound to the setters, so values written through them get the same range
    // checks as calls from code.
    t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
        .property("maxAngularVelocity", &Rigidbody::maxAngularVelocity, &Rigidbody::setMaxAngularVelocity)
        .fieldWith("constraints", &Rigidbody::constraints_, "constraints",
                   [](const nlohmann::json& j, RigidbodyConstraints& v, FieldContext&) {
                       v = physics_content::readConstraints(j);
                   })
        .fieldWith("collisionDetectionMode", &Rigidbody::collisionDetectionMode_, "collisionDetectionMode",
                   [](const nlohmann::json& j, CollisionDetectionMode& v, FieldContext&) {
                       v = physics_content::readCollisionDetectionMode(j);
                   });
}

}  // namespace rf
