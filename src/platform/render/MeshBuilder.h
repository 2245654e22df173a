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

// A round tube through `points` (mitred at the bends, capped at both ends): frames, pipes,
// handlebars, limbs. `radii` gives a radius per point (a taper or a step, e.g. a silencer);
// empty means `radius` everywhere. Fewer than two distinct finite points give an empty mesh.
Mesh tube(const std::vector<Vec3>& points, float radius, const std::vector<float>& radii = {},
          int segments = 10);
// A profile of (radius, y) points revolved about y: helmets, lamps, hubs, end caps. Ends off the
// axis are closed with flat discs; a profile whose last point repeats the first is a ring (no caps).
// Corners sharper than about 40 degrees stay sharp.
Mesh lathe(const std::vector<Vec2>& profile, int segments = 24);
// A 2D outline in the x-y plane pushed out along z to `depth`, centred on z = 0: tanks, seats,
// fairings, number boards, fenders. `bevel` rounds the edges of both faces; `taper` is how
// deep the outline's lowest point is compared with its highest (1 = a straight slab).
Mesh extrude(const std::vector<Vec2>& outline, float depth, float bevel = 0.0f, float taper = 1.0f);
// A tyre about the y axis: a rounded carcass of outer `radius` and `width` with `lugs` knobs in
// two staggered rows around the tread (0: a smooth road tyre).
Mesh tyre(float radius, float width, int lugs = 0, int segments = 24);
// A wheel rim about the y axis: sub-mesh 0 the rim band just inside `radius`, sub-mesh 1 the hub
// and `spokes` spokes, laced wire spokes when `spokeWidth` is under a twentieth of the radius,
// flat cast arms otherwise.
Mesh rim(float radius, float width, int spokes, float spokeWidth, int segments = 24);
}  // namespace meshes

}  // namespace rf
