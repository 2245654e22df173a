#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace rf {

// How content names a mesh made in code:
//   {"kind": "box", "size": [1, 2, 1]}            {"kind": "sphere", "radius": 0.5}
//   {"kind": "cylinder", "radius": 0.5, "height": 2, "segments": 24}
//   {"kind": "capsule", "radius": 0.5, "height": 2}
//   {"kind": "plane", "size": [10, 10]}            {"kind": "quad", "size": [1, 1]}
//   {"kind": "track", "points": [[0, 0], [20, 2], ...], "width": 6, "thickness": 1, "floor": -8}
//   {"kind": "tube", "points": [[0, 0, 0], [1, 0.2, 0], ...], "radius": 0.02, "radii": [...]}
//   {"kind": "lathe", "profile": [[0, 0.2], [0.15, 0.1], [0.12, -0.1]], "segments": 20}
//   {"kind": "extrude", "outline": [[0, 0], [0.4, 0], [0.3, 0.2]], "depth": 0.3, "bevel": 0.03,
//    "taper": 0.6}
//   {"kind": "tyre", "radius": 0.3, "width": 0.12, "lugs": 20}
//   {"kind": "rim", "radius": 0.2, "width": 0.08, "spokes": 24, "spokeWidth": 0.005}
//   {"kind": "group", "parts": [{"mesh": {shape}, "position": [x, y, z], "rotation": [x, y, z],
//                                "slot": 0}, ...]}
// A group is several shapes placed in one mesh: one renderer and a few batches for a whole
// assembly. Sub-mesh n holds the parts of slot n; a part whose shape has several sub-meshes may
// give "slot" as a list, one slot per sub-mesh.
struct MeshPart;
struct MeshShape {
    enum class Kind {
        None,
        Box,
        Sphere,
        Cylinder,
        Capsule,
        Plane,
        Quad,
        Track,
        Tube,
        Lathe,
        Extrude,
        Tyre,
        Rim,
        Group
    };
    Kind kind = Kind::None;
    Vec3 size{1, 1, 1};   // box: x, y, z; plane: x and z; quad: x and y
    float radius = 0.5f;  // sphere, cylinder, capsule
    float height = 2.0f;  // cylinder, capsule
    int segments = 24;
    TrackProfile track;
    std::vector<Vec3> path;       // tube: the centre line
    std::vector<float> radii;     // tube: one per point, or empty for `radius` throughout
    std::vector<Vec2> outline;    // lathe: (radius, y) profile; extrude: the x-y outline
    float width = 0.1f;           // tyre, rim
    float depth = 0.2f;           // extrude
    float bevel = 0.0f;           // extrude
    float taper = 1.0f;           // extrude
    int count = 0;                // tyre: lugs per row; rim: spokes
    float spokeWidth = 0.0f;      // rim
    std::vector<MeshPart> parts;  // group

    static MeshShape box(const Vec3& size);
    static MeshShape sphere(float radius);
    static MeshShape cylinder(float radius, float height);
    static MeshShape capsule(float radius, float height);
    static MeshShape plane(float sizeX, float sizeZ);
    static MeshShape quad(float sizeX, float sizeY);
    static MeshShape trackProfile(TrackProfile profile);

    // A text that is equal for shapes that make the same mesh.
    std::string key() const;
};

struct MeshPart {
    MeshShape shape;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};     // Euler degrees, as a transform's
    std::vector<int> slots{0};  // the group's sub-mesh for each of the shape's (the last repeats)
};

const char* meshKindName(MeshShape::Kind kind);

// Generates the mesh afresh.
Mesh generateMesh(const MeshShape& shape);
// The shared mesh for a shape: equal shapes share one mesh (and so batch together when drawn).
std::shared_ptr<const Mesh> sharedMesh(const MeshShape& shape);

// Reads the content form above; throws std::invalid_argument naming the problem.
void readMeshShape(const nlohmann::json& j, MeshShape& shape);

}  // namespace rf
