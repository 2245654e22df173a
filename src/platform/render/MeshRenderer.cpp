/*
 * Keeps the mesh and materials that one renderer draws, and works out its bounds in the world. A
 * shape from code or content is only stored; mesh() turns it into a shared mesh on first use, so
 * storing a new shape also drops the built mesh. Material slots grow on demand.
 */
#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/core/TypeBuilder.h"

namespace rf {

const std::shared_ptr<const Mesh>& MeshRenderer::mesh() {
    if (!source_.mesh) source_.mesh = sharedMesh(source_.shape);
    return source_.mesh;
}

void MeshRenderer::setMesh(const MeshShape& shape) {
    source_.shape = shape;
    source_.mesh.reset();
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
    source_.shape = MeshShape();
    // Null becomes an empty mesh, because a null pointer here would make mesh() build one from the
    // shape.
    source_.mesh = mesh ? std::move(mesh) : std::make_shared<const Mesh>();
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial(size_t slot) const {
    return slot < materials_.size() ? materials_[slot] : nullptr;
}

void MeshRenderer::setSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
    if (slot >= 64) return;  // no mesh here has that many slots
    if (slot >= materials_.size()) materials_.resize(slot + 1);
    if (slot >= ownsMaterial_.size()) ownsMaterial_.resize(slot + 1, false);
    materials_[slot] = std::move(material);
    // Marks the slot as shared again, so the next material() call clones the new material instead
    // of changing it for other users.
    ownsMaterial_[slot] = false;
}

Material& MeshRenderer::material(size_t slot) {
    if (slot >= 64) slot = 0;
    if (slot >= materials_.size()) materials_.resize(slot + 1);
    if (slot >= ownsMaterial_.size()) ownsMaterial_.resize(slot + 1, false);
    if (!ownsMaterial_[slot]) {
        auto base = materials_[slot] ? materials_[slot] : MaterialLibrary::global().find("Default");
        materials_[slot] = base->clone();
        ownsMaterial_[slot] = true;
    }
    return *materials_[slot];
}

const Material* MeshRenderer::materialForSubMesh(size_t subMesh) const {
    if (materials_.empty()) return nullptr;
    const auto& m = subMesh < materials_.size() ? materials_[subMesh] : materials_.back();
    return m.get();
}

Bounds MeshRenderer::worldBounds() {
    const Bounds& local = mesh()->bounds;
    Mat4 world = transform().localToWorld();
    Vec3 c = Vec3(world * Vec4(local.center(), 1.0f));
    Vec3 e = local.extents();
    Vec3 r(0.0f);
    // Adds up how far each local axis reaches along the world axes: extents (2, 1, 1) turned 90
    // degrees about y give (1, 1, 2).
    for (int axis = 0; axis < 3; ++axis) r += glm::abs(Vec3(world[axis])) * e[axis];
    return {c - r, c + r};
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.fieldWith("mesh", &MeshRenderer::source_, "mesh",
                [](const nlohmann::json& j, MeshSource& v, FieldContext&) {
                    // Throws on bad content before the reset below, so the old shape and mesh
                    // stay.
                    readMeshShape(j, v.shape);
                    v.mesh.reset();
                })
        .field("materials", &MeshRenderer::materials_)
        .property("material", &MeshRenderer::firstMaterial, &MeshRenderer::setFirstMaterial);
}

}  // namespace rf
