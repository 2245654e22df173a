#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rf {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Every object has exactly one; it lives inside its GameObject.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(math::euler(e)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    // Rotate by Euler angles in own axes (local rotation := local rotation * euler).
    void rotate(const Vec3& eulerDegrees);
    // Move by v in own axes.
    void translate(const Vec3& v);
    void lookAt(const Vec3& worldTarget, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy. Children include inactive ones.
    Transform* parent() const;
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t index) const;                  // throws std::out_of_range
    Transform* find(const std::string& nameOrPath) const;  // direct child by name, or "a/b" path
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;
    // Re-parents; with worldPositionStays the world pose is kept. nullptr moves it to the scene root.
    void setParent(Transform* newParent, bool worldPositionStays = true);

    // Bumped on every write of this transform or an ancestor; the physics uses it to detect teleports.
    uint64_t changeStamp() const;

  private:
    friend class GameObject;
    friend class Engine;
    void touch() { ++stamp_; }

    GameObject& owner_;
    GameObject* parent_ = nullptr;  // kept valid by the engine: a parent outlives its children
    std::vector<std::shared_ptr<GameObject>> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = 0;
};

}  // namespace rf
