/*
 * Computes mesh bounds and sub-meshes, and appends geometry through MeshWriter. Callers add
 * vertices first, pass the returned indices to triangle or quad, and call endSubMesh after each
 * material slot's triangles.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace rf {

std::vector<Vec3> Mesh::positions() const {
    std::vector<Vec3> out;
    out.reserve(vertices.size());
    for (const Vertex& v : vertices) out.push_back(v.position);
    return out;
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, since starting from a zero box would always take in the origin.
    bounds.min = bounds.max = vertices[0].position;
    for (const Vertex& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
}

void Mesh::ensureSubMesh() {
    if (subMeshes.empty() && !indices.empty())
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
}

uint32_t MeshWriter::vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh_.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void MeshWriter::triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vertex& va = mesh_.vertices[a];
    const Vertex& vb = mesh_.vertices[b];
    const Vertex& vc = mesh_.vertices[c];
    Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    float area2 = glm::length(face);
    float span = glm::max(glm::length(vb.position - va.position), glm::length(vc.position - va.position));
    // face has length |ab| |ac| sin A, so comparing it with span squared makes the test
    // independent of mesh scale. The negated form also rejects NaN and three equal points.
    if (!(area2 > 1e-7f * span * span)) return;
    // The summed normals decide the side, so callers may pass the corners in either direction.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(b);
    mesh_.indices.push_back(c);
}

void MeshWriter::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshWriter::endSubMesh() {
    uint32_t end = static_cast<uint32_t>(mesh_.indices.size());
    mesh_.subMeshes.push_back({subMeshStart_, end - subMeshStart_});  // empty slots keep numbering
    subMeshStart_ = end;
}

}  // namespace rf
