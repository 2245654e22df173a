#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // points from the other side toward the receiver
    float separation = 0.0f;
};

// What a collision message tells the receiver about the other side.
class Collision {
  public:
    // The other side's body object, or the other collider's object when it has no body.
    GameObject* gameObject() const { return gameObject_.get(); }
    Transform* transform() const;
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    // The other collider itself (possibly on a child of gameObject()).
    Collider* collider() const { return collider_.get(); }
    // The receiver's own collider in this contact.
    Collider* thisCollider() const { return thisCollider_.get(); }

    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    const ContactPoint& getContact(int index) const { return contacts_.at(static_cast<size_t>(index)); }
    // Velocity of the other side relative to the receiver at the contact, before the step's
    // contacts were resolved.
    Vec3 relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the contact applied to the receiver this step.
    Vec3 impulse() const { return impulse_; }

  private:
    friend class PhysicsWorld;
    Ref<GameObject> gameObject_;
    Ref<Rigidbody> rigidbody_;
    Ref<Collider> collider_;
    Ref<Collider> thisCollider_;
    std::vector<ContactPoint> contacts_;
    Vec3 relativeVelocity_{0.0f};
    Vec3 impulse_{0.0f};
};

}  // namespace rf
