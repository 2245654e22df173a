#pragma once
// Small behaviours that switch scene content on and off around the bike: an animation a tyre
// sets going, a pop-up that hides itself, and the chosen bike's model inside the helicopter.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Animator;
template <class T>
class TypeBuilder;

// `anim` waits, disabled, until a tyre touches or enters this object.
class Bikeeeee : public Behaviour {
  public:
    Ref<Animator> anim;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    static void describe(TypeBuilder<Bikeeeee>& t);

  private:
    void touchedBy(const GameObject& other);
};

// Deactivates its object 0.98 s after each activation (the HUD's flip pop-ups). Activated again
// before then, it stays the full time from the new activation.
class flipDisable : public Behaviour {
  public:
    static constexpr float kShownSeconds = 0.98f;

    void OnEnable() override;
    void HideAgain();

    static void describe(TypeBuilder<flipDisable>& t);
};

// Shows the chosen bike's model inside the helicopter: the entries of `objectToOn` at the
// spawned bike's number and the garage's. One entry per bike number.
class Level31StableBikeInHeli : public Behaviour {
  public:
    std::vector<Ref<GameObject>> objectToOn;
    static Ref<Level31StableBikeInHeli> ins;
    static void resetStatics();

    void Awake() override;
    void Start() override;

    static void describe(TypeBuilder<Level31StableBikeInHeli>& t);
    using Component::describe;
};

}  // namespace rf
