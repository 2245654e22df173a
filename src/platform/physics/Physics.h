#pragma once
// Everything game code needs from physics, and the static helpers on the current engine.
#include <initializer_list>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rf {

// Layer names and masks.
class LayerMask {
  public:
    static int nameToLayer(const std::string& name);  // -1 when unknown
    static std::string layerToName(int layer);
    static uint32_t getMask(std::initializer_list<std::string> names);
};

// The physics world of the current engine.
class Physics {
  public:
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr uint32_t kAllLayers = ~0u;

    static Vec3 gravity();
    static void setGravity(const Vec3& g);

    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    // Until the scene goes: every island of bodies is solved on its own, so bodies that never
    // touch cannot change each other's motion even in the last digits (PhysicsWorld).
    static void setIslandsSolvedApart(bool apart = true);
};

}  // namespace rf
