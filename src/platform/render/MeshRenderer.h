#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"

namespace rf {

template <class T>
class TypeBuilder;

// The mesh a renderer draws: made from a shape (shared between equal shapes) or set in code.
struct MeshSource {
    MeshShape shape;
    std::shared_ptr<const Mesh> mesh;  // built from shape on first use when not set in code
};

// Draws a mesh with one material per sub-mesh. Content:
//   "MeshRenderer": {"mesh": {"kind": "box", "size": [2, 1, 1]}, "material": {"color": "#C83C28"}}
//   "materials": [m0, m1] for meshes with several sub-meshes (a track's surface and sides).
// A sub-mesh past the last material uses the last material.
class MeshRenderer : public Component {
  public:
    const std::shared_ptr<const Mesh>& mesh();
    const MeshShape& meshShape() const { return source_.shape; }
    void setMesh(const MeshShape& shape);
    void setMesh(std::shared_ptr<const Mesh> mesh);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }
    std::shared_ptr<Material> sharedMaterial(size_t slot = 0) const;
    void setSharedMaterial(size_t slot, std::shared_ptr<Material> material);
    // This renderer's own copy of the slot's material, made on first use (changes stay local).
    Material& material(size_t slot = 0);
    // The material drawn for a sub-mesh (the last one for sub-meshes past the end).
    const Material* materialForSubMesh(size_t subMesh) const;

    // The mesh bounds moved into world space (an axis-aligned box around them).
    Bounds worldBounds();

    static void describe(TypeBuilder<MeshRenderer>& t);

  private:
    std::shared_ptr<Material> firstMaterial() const { return sharedMaterial(0); }
    void setFirstMaterial(std::shared_ptr<Material> m) { setSharedMaterial(0, std::move(m)); }

    MeshSource source_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
};

}  // namespace rf
