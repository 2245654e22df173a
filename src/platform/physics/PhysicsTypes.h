#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"

namespace rf {

// How an added force or torque changes a body's motion at the next physics step.
enum class ForceMode {
    Force,           // newtons: dv = F/m * dt
    Acceleration,    // m/s^2, mass ignored: dv = a * dt
    Impulse,         // N*s: dv = J/m
    VelocityChange,  // m/s, mass ignored: dv = v
};

// Frozen axes of a body. The axes are world axes.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                             static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool hasAny(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flags)) != 0;
}

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// How two materials combine; when they ask for different rules the later one in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Friction and bounce of a collider surface.
struct PhysicMaterial {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
    bool operator==(const PhysicMaterial&) const = default;
};

// Combines two coefficients by the rule of higher priority.
float combineMaterialValue(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);

// Triangles for a mesh collider (terrain, or the points of a convex hull).
struct PhysicsMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 getPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

// One line of the collider outlines the renderer draws when physics debugging is on.
struct PhysicsDebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color;
};

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the collider's own object
    Transform* transform = nullptr;  // the body's transform when the collider has a body, else the collider's
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Content readers for the enums above. They throw std::invalid_argument naming what was expected.
namespace physics_content {
RigidbodyConstraints readConstraints(const nlohmann::json& j);
ForceMode readForceMode(const nlohmann::json& j);
CollisionDetectionMode readCollisionDetectionMode(const nlohmann::json& j);
PhysicMaterialCombine readCombine(const nlohmann::json& j);
PhysicMaterial readMaterial(const nlohmann::json& j);
// A number, or null / "Infinity" for no limit.
float readLimit(const nlohmann::json& j);
// "X", "Y", "Z" or 0, 1, 2.
int readAxis(const nlohmann::json& j);
}  // namespace physics_content

// Lets other components carry a friction material field ({"dynamicFriction": 0.2, ...}).
template <>
struct FieldCodec<PhysicMaterial> {
    static constexpr const char* kind = "physicMaterial";
    static void read(const nlohmann::json& j, PhysicMaterial& v, FieldContext&) {
        v = physics_content::readMaterial(j);
    }
    static void copy(const PhysicMaterial& s, PhysicMaterial& d, const ObjectRemap&) { d = s; }
};

}  // namespace rf
