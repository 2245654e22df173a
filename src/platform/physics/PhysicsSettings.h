#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Math.h"

namespace rf {

// World settings that outlive scenes: gravity, layer names and the layer collision matrix.
// One global instance serves the game; the physics world reads it every step.
class PhysicsSettings {
  public:
    static constexpr int kLayerCount = 32;

    static PhysicsSettings& global();

    PhysicsSettings();
    // Back to program-start values (tests, full restarts).
    void reset();

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // Layer names: 0 "Default", 2 "Ignore Raycast"; others come from content.
    const std::string& layerName(int layer) const;
    void setLayerName(int layer, const std::string& name);
    void setLayerNames(const std::map<int, std::string>& names);
    int layerByName(const std::string& name) const;  // -1 when unknown

    // Symmetric: a ignores b is b ignores a. Out-of-range layers are logged and ignored.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool isLayerCollisionIgnored(int a, int b) const;
    // Bit b set: layer `layer` does not collide with layer b.
    uint32_t ignoredLayers(int layer) const;

    // Ray casts report trigger colliders unless a query says otherwise.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Bumped whenever the layer matrix changes, so worlds know to refilter their pairs.
    uint64_t matrixVersion() const { return matrixVersion_; }

  private:
    Vec3 gravity_;
    std::array<std::string, kLayerCount> names_;
    std::array<uint32_t, kLayerCount> ignore_{};
    bool queriesHitTriggers_ = true;
    uint64_t matrixVersion_ = 0;
};

}  // namespace rf
