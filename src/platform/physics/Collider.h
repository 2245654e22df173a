#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ShapeSpec;
}

// A collision shape on an object. It belongs to the body on its own object or on the nearest
// ancestor that has one; without a body it is static. A disabled collider (or one on an inactive
// object) is out of the world and sends no exit messages for what it was touching.
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& material);
    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape in the object's local frame, scaled by `scale` (the object's world scale).
    virtual physics::ShapeSpec shapeSpec(const Vec3& scale) const = 0;
    // Offset of the shape's centre in the object's local (scaled) frame.
    virtual Vec3 shapeCenter() const { return Vec3(0.0f); }

  protected:
    Collider() = default;
    // The shape changed: the world rebuilds it.
    void shapeChanged();

  private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    PhysicsWorld* world_ = nullptr;
    uint32_t simId_ = 0;
    Rigidbody* attachedBody_ = nullptr;  // kept by the world
};

class BoxCollider : public Collider {
  public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 size);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    physics::ShapeSpec shapeSpec(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return center_; }
    static void describe(TypeBuilder<BoxCollider>& t);

  private:
    Vec3 size_{1.0f};
    Vec3 center_{0.0f};
};

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    physics::ShapeSpec shapeSpec(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return center_; }
    static void describe(TypeBuilder<SphereCollider>& t);

  private:
    float radius_ = 0.5f;
    Vec3 center_{0.0f};
};

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }  // end to end, caps included
    void setHeight(float height);
    int direction() const { return direction_; }  // 0 x, 1 y, 2 z
    void setDirection(int axis);
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center);
    physics::ShapeSpec shapeSpec(const Vec3& scale) const override;
    Vec3 shapeCenter() const override { return center_; }
    static void describe(TypeBuilder<CapsuleCollider>& t);

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
    Vec3 center_{0.0f};
};

// Triangles as given (terrain) or, when convex, their hull. A non-convex mesh only works on
// static colliders and kinematic bodies; on a moving body it is treated as convex.
class MeshCollider : public Collider {
  public:
    const std::shared_ptr<const PhysicsMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    physics::ShapeSpec shapeSpec(const Vec3& scale) const override;
    static void describe(TypeBuilder<MeshCollider>& t);

  private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
};

}  // namespace rf
