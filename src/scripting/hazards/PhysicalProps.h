#pragma once
// Props that change their physics when the bike hits them: a bridge piece that falls, props that
// turn into loose bodies, props that lose their collider, and a surface that changes its grip.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace rf {

class Animator;
class BoxCollider;
class Collider;
class MeshCollider;
class Rigidbody;
template <class T>
class TypeBuilder;

// A bridge piece held up until the bike touches it, then it falls. Elsewhere the piece also stops
// carrying the bike, which drops with it; on level 34 it keeps its collider and carries the bike
// down.
class Level8BridgeFalling : public Behaviour {
  public:
    static constexpr int kLevelRiddenDown = 34;
    Ref<Rigidbody> rig;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    static void describe(TypeBuilder<Level8BridgeFalling>& t);
};

// Becomes a loose body when the bike hits it.
class AddComponenetAfterCollision : public Behaviour {
  public:
    void OnCollisionEnter(const Collision& collision) override;
    static void describe(TypeBuilder<AddComponenetAfterCollision>&) {}
};

// Gives way when the bike hits it: it stops being solid, its grandparent's animation starts and
// it falls as a loose body.
class AddRigidBodyAfterCollision : public Behaviour {
  public:
    void OnCollisionEnter(const Collision& collision) override;
    static void describe(TypeBuilder<AddRigidBodyAfterCollision>&) {}
};

// A trigger that knocks loose any breakable prop ("Breakable") that falls or is pushed into it.
class EnabelAnimator : public Behaviour {
  public:
    Ref<Animator> anim;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<EnabelAnimator>& t);
};

// Stops being solid as soon as the bike touches it (its box collider).
class DisableColliderss : public Behaviour {
  public:
    Ref<BoxCollider> coss;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    static void describe(TypeBuilder<DisableColliderss>& t);
};

// The same for a prop whose shape is a mesh collider (the mirrored glass of the mirror levels).
class RemoveMeshColliderMirror : public Behaviour {
  public:
    Ref<MeshCollider> coss;
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    static void describe(TypeBuilder<RemoveMeshColliderMirror>& t);
};

// A stretch of surface whose grip changes (to `mat`) once the bike rides into its trigger.
class ChangeMaterialwhenCollide : public Behaviour {
  public:
    PhysicMaterial mat;
    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<ChangeMaterialwhenCollide>& t);
};

}  // namespace rf
