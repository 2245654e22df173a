#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

// Plain descriptions exchanged with the simulation core. Ids are small integers handed out in
// creation order; everything the core reports is ordered by them, so runs repeat exactly.
namespace rf::physics {

using BodyId = uint32_t;
using ColliderId = uint32_t;
using JointId = uint32_t;
constexpr uint32_t kNoId = 0;

struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
Pose operator*(const Pose& a, const Pose& b);
Pose inverse(const Pose& p);
inline Vec3 transformPoint(const Pose& p, const Vec3& v) {
    return p.position + p.rotation * v;
}

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, ConvexMesh, TriangleMesh };

// A collider shape with the object's scale already applied, except for meshes, whose
// vertices are scaled by `meshScale` when the shape is built.
struct ShapeSpec {
    ShapeKind kind = ShapeKind::Box;
    Vec3 size{1.0f};      // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: total height including both caps
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const PhysicsMesh> mesh;
    Vec3 meshScale{1.0f};
    bool operator==(const ShapeSpec&) const = default;
};

struct ColliderSpec {
    ShapeSpec shape;
    // Pose of the shape's centre: in the body object's frame when attached to a body, else in the world.
    Pose pose;
    bool trigger = false;
    PhysicMaterial material;
    int layer = 0;
};

struct BodySpec {
    Pose pose;  // of the body's object
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;
    bool useGravity = true;
    bool kinematic = false;
    bool continuous = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

enum class JointMotion { Locked, Limited, Free };

struct LinearDrive {
    float spring = 0.0f;
    float damper = 0.0f;
    float maxForce = kInfinity;
};

struct JointSpec {
    enum class Kind { Hinge, Configurable } kind = Kind::Hinge;
    BodyId body = kNoId;       // the body that owns the joint
    BodyId connected = kNoId;  // kNoId: fixed to the world
    Vec3 anchor{0.0f};         // in the owning body object's frame
    Vec3 axis{1.0f, 0.0f, 0.0f};
    Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
    float breakForce = kInfinity;
    float breakTorque = kInfinity;
    bool enableCollision = false;
    // Hinge.
    bool useLimits = false;
    float minAngleDeg = 0.0f;
    float maxAngleDeg = 0.0f;
    // Configurable: x, y, z linear then x, y, z angular.
    std::array<JointMotion, 3> linearMotion{JointMotion::Free, JointMotion::Free, JointMotion::Free};
    std::array<JointMotion, 3> angularMotion{JointMotion::Free, JointMotion::Free, JointMotion::Free};
    float linearLimit = 0.0f;
    float angularXLowDeg = 0.0f, angularXHighDeg = 0.0f, angularYLimitDeg = 0.0f, angularZLimitDeg = 0.0f;
    std::array<LinearDrive, 3> drives{};
    Vec3 targetPosition{0.0f};
};

// What happened to one pair of colliders in the last step.
enum class ContactKind : uint8_t { Trigger, Collision };
enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct ContactSample {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // points from `second` toward `first`
    float separation = 0.0f;
    float impulse = 0.0f;
};

struct ContactEvent {
    ContactKind kind = ContactKind::Collision;
    ContactPhase phase = ContactPhase::Enter;
    ColliderId first = kNoId;   // the smaller id
    ColliderId second = kNoId;  // the larger id
    Vec3 relativeVelocity{
        0.0f};  // velocity of `second` minus velocity of `first` at the contact, before the solve
    uint32_t sampleBegin = 0;
    uint32_t sampleCount = 0;
};

struct JointBreak {
    JointId joint = kNoId;
    float force = 0.0f;
};

struct RayResult {
    ColliderId collider = kNoId;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace rf::physics
