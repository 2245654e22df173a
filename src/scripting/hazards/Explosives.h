#pragma once
// The explosives a level can carry. Each spawns its explosion template (flash, fire and bang) and
// hides or destroys the charge; a pending step is dropped when the behaviour is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Collider;
template <class T>
class TypeBuilder;

// A charge the bike sets off by riding into its trigger: the charge vanishes in the blast and
// `objectToDes` (what the blast tears down) goes a moment later.
class EnabelTNT : public Behaviour {
  public:
    Ref<GameObject> objectToDes;
    Ref<GameObject> tnt;
    Ref<GameObject> explosion;

    void OnTriggerEnter(Collider& other) override;
    void HideFuntion();
    void OnDestroy() override { cancelInvoke(); }
    static void describe(TypeBuilder<EnabelTNT>& t);
};

// A mine that goes off under every wheel that reaches it (no once-only guard: a second wheel
// before the mine is gone makes a second blast).
class Bombbb : public Behaviour {
  public:
    Ref<GameObject> tnt;
    Ref<GameObject> explosion;

    void OnTriggerEnter(Collider& other) override;
    void TNTExploder();
    void Nesw();
    void OnDestroy() override { cancelInvoke(); }
    static void describe(TypeBuilder<Bombbb>& t);
};

// A crate with a fuse: a wheel resting on it sets it off 1.2 s after touching, a wheel rolling
// off it 0.2 s after leaving, whichever comes first. The blast shows `deathCollider` (the
// fireball the rider must not be in) and takes the crate away.
class TNTBombExplode : public Behaviour {
  public:
    static constexpr float kFuseOnTouch = 1.2f;
    static constexpr float kFuseOnLeave = 0.2f;
    static constexpr float kBlastHeight = 2.0f;

    Ref<GameObject> tnt;
    Ref<GameObject> explosion;
    Ref<GameObject> deathCollider;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void TNTExploder();
    void OnDestroy() override { cancelInvoke(); }
    static void describe(TypeBuilder<TNTBombExplode>& t);
};

}  // namespace rf
