#pragma once
// The trigger volumes that start and end the held-button trainings of levels 2 and 7. Each acts
// when the player's bike (tag "Player") enters it; the flags they share with the level controller
// live in state/SharedStatics.h.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/SharedStatics.h"

namespace rf {

class Collider;
class Rigidbody;
template <class T>
class TypeBuilder;

// Start of the level-2 throttle training: shows the card, locks every driving button but the
// throttle and stops the game until the throttle is pressed. Gone once "TutorialRace" is stored.
class EnableTutorials3rdLevel : public Behaviour {
  public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<EnableTutorials3rdLevel>& t);
};

// End of the throttle training: stores "TutorialRace" and frees the buttons.
class disableTutorial : public Behaviour, public shared::disableTutorial {
  public:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<disableTutorial>& t);
};

// Marks the throttle-training stretch: inside it, letting go of the throttle stops the game.
class hideGameObject : public Behaviour, public shared::hideGameObject {
  public:
    void Start() override;
    void setTrueeee();
    void EnableTutorialButtons();
    static void describe(TypeBuilder<hideGameObject>& t);
};

// Start of the level-7 brake training (shown once ever, "TutorialBrake"): locks the rear wheel,
// makes the bike heavy and slow, and stops the game whenever the brake is let go.
class BrakeTutorialEnable : public Behaviour, public shared::BrakeTutorialEnable {
  public:
    std::vector<Ref<GameObject>> hurdles;  // shown only while the training is still to come
    Ref<Rigidbody> body;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<BrakeTutorialEnable>& t);
};

// End of the brake training: the bike gets its own feel back and the game runs on.
class BrakeTutorialDisable : public Behaviour {
  public:
    Ref<Rigidbody> body;

    void OnTriggerEnter(Collider& other) override;
    static void describe(TypeBuilder<BrakeTutorialDisable>& t);
};

void registerTutorialTriggers();

}  // namespace rf
