#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace rf {

struct Vertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0, 0};
};

// Axis-aligned box in the mesh's own space.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

// A run of indices drawn with one material slot.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangle mesh in CPU memory. The renderer uploads it; physics builds triangle colliders from
// the same positions and indices. Triangles wind so that cross(b - a, c - a) points out of the
// surface.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;   // three per triangle
    std::vector<SubMesh> subMeshes;  // at least one when the mesh is not empty
    Bounds bounds;

    bool empty() const { return indices.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }
    std::vector<Vec3> positions() const;
    // Recomputes bounds from the vertices; call after editing them.
    void recalculateBounds();
    // Makes one sub-mesh cover every index when none was set.
    void ensureSubMesh();
};

// Helps generators append geometry with the winding rule above.
class MeshWriter {
  public:
    explicit MeshWriter(Mesh& mesh) : mesh_(mesh) {}
    uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv);
    // Adds the triangle wound so that it faces the way its vertex normals point; degenerate
    // triangles (zero area) are left out.
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Planar quad a-b-c-d in order around its outline, as two triangles.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Closes the current sub-mesh: indices added since the last call form one material slot.
    void endSubMesh();

  private:
    Mesh& mesh_;
    uint32_t subMeshStart_ = 0;
};

}  // namespace rf
