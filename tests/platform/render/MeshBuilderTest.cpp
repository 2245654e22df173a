/*
 * Checks generated meshes by geometric properties instead of by stored vertex lists. The helper
 * functions work on the triangle list of a Mesh: they measure its volume, look for holes, compare
 * winding with normals and check the sub-mesh ranges. Tables of shapes are run through these
 * helpers and compared with volumes from school formulas, corrected where round shapes are built
 * from flat faces. The other tests cover bounds, smoothing, path following, and input that must
 * give an empty mesh or be pulled into range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/render/MeshBuilder.h"

namespace rf {
namespace {

// Signed volume by the divergence theorem: positive when every triangle faces outward.
double signedVolume(const Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

// Every edge (with positions welded) is used exactly once in each direction: the surface is closed.
bool closed(const Mesh& m) {
    // Vertices at the same place but with different normals have separate indices, so edges are
    // matched by position. Rounding to 0.0001 lets 1.00004 and 1.0 both become 10000; details
    // finer than that merge.
    auto key = [](Vec3 p) {
        return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            auto a = key(m.vertices[m.indices[i + k]].position),
                 b = key(m.vertices[m.indices[i + (k + 1) % 3]].position);
            // Neighbouring triangles wound the same way run along their shared edge in opposite
            // directions, one adding (a, b) and the other (b, a).
            ++edges[{a, b}];
        }
    for (auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        // A hole leaves an edge without its reverse, and a flipped or doubled triangle makes a
        // count of 2. Either one fails.
        if (n != 1 || back == edges.end() || back->second != 1) return false;
    }
    // An empty mesh has no edges and does not count as closed.
    return !edges.empty();
}

// The wound face normal of every triangle agrees with its vertex normals.
int trianglesFacingAgainstNormals(const Mesh& m) {
    int bad = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &c = m.vertices[m.indices[i + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Summing the three normals allows for smooth shading, where a single vertex normal may
        // lean away from the face. Zero is counted as bad too, which also catches triangles
        // without area.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++bad;
    }
    return bad;
}

// The ranges have to start at index 0 and follow each other without gap or overlap: (0, 36) then
// (36, 12) covers exactly 48 indices. A triangle outside them would belong to no sub-mesh.
bool subMeshesCoverIndices(const Mesh& m) {
    uint32_t next = 0;
    for (const SubMesh& s : m.subMeshes) {
        if (s.firstIndex != next) return false;
        next += s.indexCount;
    }
    return next == m.indices.size();
}

struct SolidCase {
    const char* name;
    Mesh mesh;
    // Zero means no expected value: the volume is then checked for being positive and nothing
    // more.
    double volume;
    double tolerance;  // relative, for round shapes made of flat faces
    size_t subMeshes;
};

TEST(RenderMeshBuilder, PrimitivesAreClosedOutwardSolidsOfTheirSize) {
    const double pi = 3.14159265358979;
    TrackProfile ramp;
    ramp.points = {{0, 0}, {10, 0}, {20, 5}, {30, 5}};
    ramp.width = 4;
    ramp.thickness = 1;
    TrackProfile flat;
    flat.points = {{-5, 2}, {15, 2}};
    flat.width = 6;
    flat.thickness = 0.5f;
    TrackProfile hill;  // a hill standing on a floor at y = -3
    hill.points = {{0, 0}, {10, 4}, {20, 0}};
    hill.width = 2;
    hill.hasFloor = true;
    hill.floorY = -3;
    // The capsule's 3.0 is its full height, so the straight part is 3 - 2 x 0.5 = 2 and the two
    // caps make one sphere. The hill is 2 wide over a 20 x 3 block plus a triangle of 0.5 x 20 x
    // 4, giving 2 x (60 + 40) = 200.
    SolidCase cases[] = {
        {"box", meshes::box({2, 3, 4}), 24.0, 1e-6, 1},
        {"sphere", meshes::sphere(1.5f, 48, 32), 4.0 / 3.0 * pi * 3.375, 0.02, 1},
        {"cylinder", meshes::cylinder(0.5f, 2.0f, 48), pi * 0.25 * 2.0, 0.01, 2},
        {"capsule", meshes::capsule(0.5f, 3.0f, 48), pi * 0.25 * 2.0 + 4.0 / 3.0 * pi * 0.125, 0.02, 1},
        {"flat track", meshes::track(flat), 20.0 * 6.0 * 0.5, 1e-4, 2},
        {"hill on a floor", meshes::track(hill), 2.0 * (20.0 * 3.0 + 0.5 * 20.0 * 4.0), 1e-4, 2},
        {"ramp track", meshes::track(ramp), 0.0, 0.0, 2},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh.empty());
        EXPECT_TRUE(closed(c.mesh));
        EXPECT_EQ(trianglesFacingAgainstNormals(c.mesh), 0);
        EXPECT_EQ(c.mesh.subMeshes.size(), c.subMeshes);
        EXPECT_TRUE(subMeshesCoverIndices(c.mesh));
        double v = signedVolume(c.mesh);
        EXPECT_GT(v, 0.0);
        if (c.volume > 0) {
            // The tolerance is relative, plus a small absolute part for float rounding: the box
            // may be off by 24 x 1e-6 + 1e-4.
            EXPECT_NEAR(v, c.volume, c.volume * c.tolerance + 1e-4);
        }
    }
}

TEST(RenderMeshBuilder, FlatShapesFaceTheirWay) {
    Mesh plane = meshes::plane({10, 4}, 3);
    Mesh quad = meshes::quad({2, 1});
    // The table holds pointers so that the meshes are not copied into the initializer list. The
    // plane faces up; the quad faces -z, towards a viewer who looks along +z.
    for (auto [mesh, normal] : {std::pair{&plane, Vec3(0, 1, 0)}, std::pair{&quad, Vec3(0, 0, -1)}}) {
        ASSERT_FALSE(mesh->empty());
        EXPECT_EQ(trianglesFacingAgainstNormals(*mesh), 0);
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            Vec3 a = mesh->vertices[mesh->indices[i]].position,
                 b = mesh->vertices[mesh->indices[i + 1]].position,
                 c = mesh->vertices[mesh->indices[i + 2]].position;
            // Tests the winding itself, because the helper above would also accept a mesh whose
            // winding and normals were both reversed.
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f);
        }
    }
    // The plane's two sizes run along x and z, while the quad's second size is its height in y.
    EXPECT_FLOAT_EQ(plane.bounds.max.x - plane.bounds.min.x, 10.0f);
    EXPECT_FLOAT_EQ(plane.bounds.max.z - plane.bounds.min.z, 4.0f);
    EXPECT_FLOAT_EQ(quad.bounds.max.y - quad.bounds.min.y, 1.0f);
}

TEST(RenderMeshBuilder, BadSizesGiveEmptyMeshes) {
    const float nan = std::nanf("");
    EXPECT_TRUE(meshes::box({0, 1, 1}).empty());
    EXPECT_TRUE(meshes::box({1, -1, 1}).empty());
    EXPECT_TRUE(meshes::box({1, 1, nan}).empty());
    EXPECT_TRUE(meshes::sphere(0).empty());
    EXPECT_TRUE(meshes::sphere(INFINITY).empty());
    EXPECT_TRUE(meshes::cylinder(1, 0).empty());
    EXPECT_TRUE(meshes::capsule(-1, 2).empty());
    EXPECT_TRUE(meshes::plane({0, 1}).empty());
    EXPECT_TRUE(meshes::quad({1, nan}).empty());
    // Absurd segment counts are pulled into range rather than allocating without end.
    EXPECT_LT(meshes::sphere(1, 1000000, 1000000).vertices.size(), 300u * 300u);
    // Counts that are too small, even negative, are raised to a usable minimum, so the result is
    // still a sphere.
    EXPECT_FALSE(meshes::sphere(1, -5, 0).empty());
}

TEST(RenderMeshBuilder, TrackIgnoresBrokenPointsAndNeedsTwo) {
    const float nan = std::nanf("");
    TrackProfile p;
    p.width = 3;
    p.points = {{0, 0}};
    EXPECT_TRUE(meshes::track(p).empty());
    // Repeated points collapse into one, and one point has no direction to build a track along.
    p.points = {{1, 1}, {1, 1}, {1, 1}};
    EXPECT_TRUE(meshes::track(p).empty());
    // Dropping the broken and repeated points leaves (0, 0), (5, 0) and (10, 1), so the surface
    // must still reach from x = 0 to x = 10.
    p.points = {{0, 0}, {nan, 2}, {5, 0}, {5, 0}, {INFINITY, 1}, {10, 1}};
    Mesh m = meshes::track(p);
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(closed(m));
    float minX = 1e9f, maxX = -1e9f;
    // Sub-mesh 0 is the riding surface and starts at index 0, so counting from 0 visits exactly
    // its indices.
    for (uint32_t i = 0; i < m.subMeshes[0].indexCount; ++i) {
        minX = std::min(minX, m.vertices[m.indices[i]].position.x);
        maxX = std::max(maxX, m.vertices[m.indices[i]].position.x);
    }
    EXPECT_FLOAT_EQ(minX, 0.0f);
    EXPECT_FLOAT_EQ(maxX, 10.0f);
    p.width = 0;
    EXPECT_TRUE(meshes::track(p).empty());
}

TEST(RenderMeshBuilder, TrackSurfaceIsTheProfileAndSmoothOnGentleBends) {
    TrackProfile p;
    p.points = {{0, 0}, {10, 1}, {20, 3}, {25, 10}};  // a gentle bend, then a sharp one
    p.width = 4;
    Mesh m = meshes::track(p);
    ASSERT_EQ(m.subMeshes.size(), 2u);
    const SubMesh top = m.subMeshes[0];
    float maxY = -1e9f;
    for (uint32_t i = top.firstIndex; i < top.firstIndex + top.indexCount; ++i) {
        const Vertex& v = m.vertices[m.indices[i]];
        // The width is centred on z = 0, so a width of 4 puts both edges at 2 from the middle.
        EXPECT_NEAR(std::fabs(v.position.z), 2.0f, 1e-5f);
        EXPECT_GT(v.normal.y, 0.0f);  // the riding surface faces up all along this profile
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(maxY, 10.0f);
    // At (10, 1) the two segments meet at a small angle and share one averaged normal; at
    // (20, 3) the corner is sharp and keeps two.
    std::vector<Vec3> at10, at20;
    for (uint32_t i = top.firstIndex; i < top.firstIndex + top.indexCount; ++i) {
        const Vertex& v = m.vertices[m.indices[i]];
        // Matches on x and y alone, which gathers the vertices from both edges of the track at
        // that profile point.
        if (glm::length(Vec2(v.position) - Vec2(10, 1)) < 1e-4f) at10.push_back(v.normal);
        if (glm::length(Vec2(v.position) - Vec2(20, 3)) < 1e-4f) at20.push_back(v.normal);
    }
    ASSERT_FALSE(at10.empty());
    for (const Vec3& n : at10) EXPECT_NEAR(glm::length(n - at10[0]), 0.0f, 1e-5f);
    bool twoNormals = false;
    // The slopes are about 11 and 54 degrees here, so unit normals differ by about 2 x sin(21.6°)
    // = 0.74, well over 0.1. If no vertex was found the flag stays false and the test fails as
    // well.
    for (const Vec3& n : at20) twoNormals |= glm::length(n - at20[0]) > 0.1f;
    EXPECT_TRUE(twoNormals);
}

TEST(RenderMeshBuilder, TrackLoopStaysASolid) {
    // A full loop: the riding surface is inside the circle, the underside outside.
    TrackProfile p;
    p.width = 3;
    p.thickness = 0.5f;
    for (int i = 0; i <= 24; ++i) {
        // Starts at the lowest point, (0, 0), and turns through 95% of a circle, 342 degrees in 24
        // steps. The 18 degrees left open keep the two end faces apart, so their edges can't be
        // welded together.
        float a = -1.5707963f + 6.2831853f * i / 24.0f * 0.95f;
        p.points.push_back({10.0f * std::cos(a), 10.0f + 10.0f * std::sin(a)});
    }
    Mesh m = meshes::track(p);
    ASSERT_FALSE(m.empty());
    EXPECT_TRUE(closed(m));
    EXPECT_GT(signedVolume(m), 0.0);
    const SubMesh top = m.subMeshes[0];
    for (uint32_t i = top.firstIndex; i < top.firstIndex + top.indexCount; ++i) {
        const Vertex& v = m.vertices[m.indices[i]];
        Vec2 towardCentre = Vec2(0, 10) - Vec2(v.position);
        // At the top of the loop this normal points down, so an upward check like the one in the
        // previous test would not fit here.
        EXPECT_GT(glm::dot(Vec2(v.normal), towardCentre), 0.0f);
    }
}

// The shapes bikes are built from: every one a closed outward solid of the expected size, also
// bent, tapered and stepped.
TEST(RenderMeshBuilder, SweptAndWheelShapesAreClosedOutwardSolids) {
    const double pi = 3.14159265358979;
    // About 0.997. Multiplying by it gives the volume a 48-sided shape should have, so the
    // tolerances below can be tighter than against a true circle.
    const double polygon48 = 48.0 / (2.0 * pi) * std::sin(2.0 * pi / 48.0);  // area of a 48-gon / circle
    // A mitred bend keeps the volume of its centre line, so the right-angled tube counts as 2
    // long. In the stepped tube the 0.001 step is shared between the radii: 1.0005 at 0.02 and
    // 0.4995 at 0.06. The L has area 2 x 1 + 1 x 2 = 4, with 5% allowed for the bevel. The slab's
    // depth runs from 1 down to 0.5, a mean of 0.75. Reversed outlines and profiles are included
    // because the builders must still face them outward.
    SolidCase cases[] = {
        {"straight tube", meshes::tube({{0, 0, 0}, {2, 0, 0}}, 0.1f, {}, 48), pi * 0.01 * 2.0 * polygon48,
         1e-3, 1},
        {"tube bent at right angles", meshes::tube({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.05f, {}, 48),
         pi * 0.0025 * 2.0 * polygon48, 0.01, 1},
        {"tube along a 3D zigzag",
         meshes::tube({{0, 0, 0}, {0.3, 0.2, 0.1}, {0.5, 0.1, 0.4}, {0.9, 0.5, 0.3}}, 0.03f), 0.0, 0.0, 1},
        {"stepped tube (pipe into a silencer)",
         meshes::tube({{0, 0, 0}, {1, 0, 0}, {1.001f, 0, 0}, {1.5f, 0, 0}}, 0, {0.02f, 0.02f, 0.06f, 0.06f},
                      48),
         pi * (0.0004 * 1.0005 + 0.0036 * 0.4995) * polygon48, 0.01, 1},
        {"lathe cylinder with both ends off the axis", meshes::lathe({{0.5f, 1}, {0.5f, -1}}, 48),
         pi * 0.25 * 2.0 * polygon48, 1e-3, 1},
        {"lathe drawn bottom to top", meshes::lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 48),
         pi * 0.25 * 2.0 * polygon48, 1e-3, 1},
        {"lathe cone", meshes::lathe({{0, 1}, {0.5f, 0}}, 48), pi * 0.25 / 3.0 * polygon48, 1e-3, 1},
        {"lathe ring (washer)",
         meshes::lathe({{1, 0.1f}, {1, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {1, 0.1f}}, 48),
         pi * (1.0 - 0.25) * 0.2 * polygon48, 1e-3, 1},
        {"extruded square", meshes::extrude({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.5f), 0.5, 1e-5, 1},
        {"extruded outline given clockwise", meshes::extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0.5f), 0.5,
         1e-5, 1},
        {"tapered slab", meshes::extrude({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 1.0f, 0.0f, 0.5f), 2.0 * 0.75,
         1e-4, 1},
        {"concave outline (an L), bevelled",
         meshes::extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.4f, 0.05f), 4.0 * 0.4, 0.05, 1},
        {"knobbly tyre", meshes::tyre(0.3f, 0.12f, 20, 32), 0.0, 0.0, 1},
        {"road tyre", meshes::tyre(0.3f, 0.12f, 0, 32), 0.0, 0.0, 1},
        {"wire-spoked rim", meshes::rim(0.2f, 0.06f, 24, 0.004f), 0.0, 0.0, 2},
        {"cast rim", meshes::rim(0.2f, 0.06f, 5, 0.03f), 0.0, 0.0, 2},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh.empty());
        EXPECT_EQ(trianglesFacingAgainstNormals(c.mesh), 0);
        EXPECT_EQ(c.mesh.subMeshes.size(), c.subMeshes);
        EXPECT_TRUE(subMeshesCoverIndices(c.mesh));
        const double v = signedVolume(c.mesh);
        EXPECT_GT(v, 0.0);
        EXPECT_TRUE(closed(c.mesh));
        if (c.volume > 0) {
            // The absolute part is smaller than in the primitives test because these shapes are
            // small: the bent tube holds only about 0.016.
            EXPECT_NEAR(v, c.volume, c.volume * c.tolerance + 1e-6);
        }
    }
}

TEST(RenderMeshBuilder, WheelsFitTheirRadiusAndWidth) {
    struct Case {
        const char* name;
        Mesh mesh;
        // The width is the full extent along y, which is the wheel's axle; the radius lies in the
        // x and z plane.
        float radius, width;
    };
    Case cases[] = {
        {"knobbly tyre", meshes::tyre(0.3f, 0.14f, 18), 0.3f, 0.14f},
        {"road tyre", meshes::tyre(0.3f, 0.12f, 0), 0.3f, 0.12f},
        {"wire rim", meshes::rim(0.2f, 0.06f, 28, 0.004f), 0.2f, 0.06f * 1.5f},  // the hub is wider
        {"cast rim", meshes::rim(0.2f, 0.06f, 6, 0.03f), 0.2f, 0.06f * 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.mesh.empty());
        // Checks one side along x and the opposite side along z, so an oval or off-centre wheel
        // would show up.
        EXPECT_NEAR(c.mesh.bounds.max.x, c.radius, c.radius * 0.01f);
        EXPECT_NEAR(c.mesh.bounds.min.z, -c.radius, c.radius * 0.02f);
        EXPECT_NEAR(c.mesh.bounds.max.y - c.mesh.bounds.min.y, c.width, c.width * 0.01f);
    }
    // Knobs stand out of the tread, so a knobbly tyre's tread is not one smooth band.
    auto treadRadii = [](const Mesh& m) {
        std::set<long> radii;
        // Looks at a thin slice around the middle of the tyre and rounds radii to 0.001, so 0.2996
        // and 0.3001 both count as 300. Knob tops and the ground between them then give separate
        // entries.
        for (const Vertex& v : m.vertices)
            if (std::fabs(v.position.y) < 0.01f)
                radii.insert(std::lround(glm::length(Vec2(v.position.x, v.position.z)) * 1000));
        return radii;
    };
    EXPECT_GT(treadRadii(meshes::tyre(0.3f, 0.14f, 18)).size(),
              treadRadii(meshes::tyre(0.3f, 0.14f, 0)).size());
}

TEST(RenderMeshBuilder, TubeFollowsItsPathAndKeepsItsRadius) {
    const std::vector<Vec3> path = {{0, 0, 0}, {0.5f, 0.2f, 0}, {0.8f, 0.2f, 0.3f}, {1, 0.6f, 0.3f}};
    Mesh m = meshes::tube(path, 0.04f, {}, 12);
    ASSERT_FALSE(m.empty());
    // Every vertex of the side lies on a segment's surface: 0.04 from the nearest straight run
    // (mitred rings may sit a little further out at the bends).
    for (const Vertex& v : m.vertices) {
        float nearest = 1e9f;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec3 d = path[i + 1] - path[i];
            // Finds the nearest point on the segment: t is the fraction along it, held between 0
            // and 1 so that the point can't slide past an end. The path has no repeated points, so
            // the division by the squared length is never by zero.
            const float t = std::clamp(glm::dot(v.position - path[i], d) / glm::dot(d, d), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(v.position - (path[i] + d * t)));
        }
        // The sharpest bend turns about 72 degrees, where a full mitre reaches 0.04 / cos(36°),
        // about 0.049. The limit of 0.06 leaves room for that and still catches a ring that has
        // drifted off the path.
        EXPECT_LE(nearest, 0.04f * 1.5f + 1e-4f);
    }
    // The ends are cut square to the path: no further out than one radius past the end points.
    EXPECT_LT(m.bounds.min.x, 0.0f);
    // The path starts at a slant, so its square-cut end ring reaches slightly behind x = 0, by
    // about 0.04 x 0.2 / 0.54 = 0.015. A rounded or extended end would reach further.
    EXPECT_GE(m.bounds.min.x, -0.04f);
    EXPECT_GT(m.bounds.max.y, 0.6f);
    EXPECT_LE(m.bounds.max.y, 0.64f);
}

TEST(RenderMeshBuilder, BrokenSweepsGiveEmptyMeshes) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        Mesh mesh;
    };
    // Each case is left with nothing solid to build. The broken points leave one usable point, a
    // radius list needs an entry for each path point, a profile on the axis has no radius, and the
    // flat ring and the straight outline enclose no area.
    Case cases[] = {
        {"tube of one point", meshes::tube({{0, 0, 0}}, 0.1f)},
        {"tube of one point repeated", meshes::tube({{1, 1, 1}, {1, 1, 1}}, 0.1f)},
        {"tube without radius", meshes::tube({{0, 0, 0}, {1, 0, 0}}, 0.0f)},
        {"tube with a radius short", meshes::tube({{0, 0, 0}, {1, 0, 0}}, 0.1f, {0.1f})},
        {"tube through broken points", meshes::tube({{nan, 0, 0}, {1, 0, 0}, {INFINITY, 0, 0}}, 0.1f)},
        {"lathe on the axis", meshes::lathe({{0, 1}, {0, -1}})},
        {"lathe of one point", meshes::lathe({{0.5f, 1}})},
        {"flat lathe ring", meshes::lathe({{1, 0}, {0.5f, 0}, {1, 0}})},
        {"outline on a line", meshes::extrude({{0, 0}, {1, 1}, {2, 2}}, 1.0f)},
        {"outline without depth", meshes::extrude({{0, 0}, {1, 0}, {0, 1}}, 0.0f)},
        {"outline of broken points", meshes::extrude({{0, 0}, {nan, 0}, {0, INFINITY}}, 1.0f)},
        {"tyre without width", meshes::tyre(0.3f, 0.0f, 10)},
        {"rim without radius", meshes::rim(-1.0f, 0.05f, 10, 0.01f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.mesh.empty());
    }
    // Points past the end of the sensible are pulled into range, not allocated without end.
    EXPECT_LT(meshes::tyre(0.3f, 0.1f, 1000000, 1000000).vertices.size(), 200000u);
    // A bevel of 50 on a unit triangle and a taper of -3 are cut back to workable values, unlike a
    // missing depth, which gives an empty mesh.
    EXPECT_FALSE(meshes::extrude({{0, 0}, {1, 0}, {0, 1}}, 1.0f, 50.0f, -3.0f).empty());
}

}  // namespace
}  // namespace rf
