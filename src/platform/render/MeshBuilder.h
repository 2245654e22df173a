#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace rf {

// A road cross-section: the top line as (x, y) points, swept along z.
struct TrackProfile {
    std::vector<Vec2> points;  // the riding surface, in order of travel
    float width = 6.0f;        // along z, centred on z = 0
    float thickness = 1.0f;    // the underside sits this far below the top, along its normal
    // When set, the underside is flat at this height instead (ground that reaches down to it).
    bool hasFloor = false;
    float floorY = 0.0f;
};

// Meshes made in code. Sizes are full sizes, centred on the origin; invalid sizes (zero,
// negative, not finite) give an empty mesh.
namespace meshes {
Mesh box(const Vec3& size);
Mesh sphere(float radius, int segments = 24, int rings = 16);
// Axis along y. Sub-mesh 0 is the two caps, sub-mesh 1 the round side.
Mesh cylinder(float radius, float height, int segments = 24);
// Axis along y; height includes both rounded ends.
Mesh capsule(float radius, float height, int segments = 24);
// In the x-z plane facing +y.
Mesh plane(const Vec2& size, int subdivisions = 1);
// In the x-y plane facing -z (toward a camera that looks along +z).
Mesh quad(const Vec2& size);
// Sub-mesh 0 is the riding surface, sub-mesh 1 the sides, ends and underside. Fewer than two
// distinct finite points give an empty mesh.
Mesh track(const TrackProfile& profile);
}  // namespace meshes

}  // namespace rf
