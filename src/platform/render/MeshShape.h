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
struct MeshSpec {
    enum class Kind { None, Box, Sphere, Cylinder, Capsule, Plane, Quad, Track };
    Kind kind = Kind::None;
    Vec3 size{1, 1, 1};   // box: x, y, z; plane: x and z; quad: x and y
    float radius = 0.5f;  // sphere, cylinder, capsule
    float height = 2.0f;  // cylinder, capsule
    int segments = 24;
    TrackProfile track;

    static MeshSpec box(const Vec3& size);
    static MeshSpec sphere(float radius);
    static MeshSpec cylinder(float radius, float height);
    static MeshSpec capsule(float radius, float height);
    static MeshSpec plane(float sizeX, float sizeZ);
    static MeshSpec quad(float sizeX, float sizeY);
    static MeshSpec trackProfile(TrackProfile profile);

    // A text that is equal for specs that make the same mesh.
    std::string key() const;
};

const char* meshKindName(MeshSpec::Kind kind);

// Generates the mesh afresh.
Mesh generateMesh(const MeshSpec& spec);
// The shared mesh for a spec: equal specs share one mesh (and so batch together when drawn).
std::shared_ptr<const Mesh> sharedMesh(const MeshSpec& spec);

// Reads the content form above; throws std::invalid_argument naming the problem.
void readMeshSpec(const nlohmann::json& j, MeshSpec& spec);

}  // namespace rf
