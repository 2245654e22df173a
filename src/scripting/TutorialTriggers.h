#pragma once
// The trigger behaviours of the first levels' tutorials and trainings: the step tutorial's
// openings, the held-button trainings of levels 2 and 7, and the bike's heavier feel while one
// runs. The flags they share with the level controller live in state/SharedStatics.h.
//
// A tutorial trigger stops the game (time scale 0) until the taught control is used. Where the
// level has no way to end the stop (no step left to teach, a training outside its own level)
// the trigger stays off instead: a stop nothing ends would trap the player.
#include <vector>

#include "platform/core/Ref.h"
#include "scripting/TriggerBehaviour.h"
#include "state/SharedStatics.h"

namespace rf {

class Animator;
class Rigidbody;
template <class T>
class TypeBuilder;

// Opens the riding school's next step (level 1). Armed while "TutorialRace_level1" is 0.
class EnableTutorials1stLevel : public TriggerBehaviour {
  public:
    EnableTutorials1stLevel() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<EnableTutorials1stLevel>&) {}

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// Start of the level-2 throttle training: shows the card, locks every driving button but the
// throttle and stops the game until the throttle is pressed. Gone once "TutorialRace" is stored.
class EnableTutorials3rdLevel : public TriggerBehaviour {
  public:
    EnableTutorials3rdLevel() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<EnableTutorials3rdLevel>&) {}

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// End of the throttle training: stores "TutorialRace" and frees the buttons.
class disableTutorial : public TriggerBehaviour, public shared::disableTutorial {
  public:
    disableTutorial() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<disableTutorial>&) {}

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// Marks the throttle-training stretch: inside it, letting go of the throttle stops the game. Set
// by the training's start trigger or by the level content's animations.
class hideGameObject : public StartOnlyBehaviour, public shared::hideGameObject {
  public:
    void setTrueeee();
    void EnableTutorialButtons();
    static void describe(TypeBuilder<hideGameObject>& t);

  protected:
    void begin() override;
};

// The training overlay's animation: shows its second look once the first stop was answered.
class HideGameObjectAnimation : public StartOnlyBehaviour {
  public:
    static Ref<HideGameObjectAnimation> ins;
    static void resetStatics();

    Ref<Animator> anim;
    bool isRaceTutorial = false;
    bool isBrakeTutorial = false;

    void Update() override;
    static void describe(TypeBuilder<HideGameObjectAnimation>& t);

  protected:
    void begin() override;
};

// The in-air balance zone of level 3: marks the zone reached, once ever ("TutorialLeftRight").
class TutorialInAirLevel3Enabled : public TriggerBehaviour, public shared::TutorialInAirLevel3Enabled {
  public:
    TutorialInAirLevel3Enabled() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<TutorialInAirLevel3Enabled>&) {}

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// Start of the level-7 brake training (shown once ever, "TutorialBrake"): locks the rear wheel,
// makes the bike heavy and slow, and stops the game whenever the brake is let go.
class BrakeTutorialEnable : public TriggerBehaviour, public shared::BrakeTutorialEnable {
  public:
    std::vector<Ref<GameObject>> hurdles;  // shown only while the training is still to come
    Ref<Rigidbody> body;

    BrakeTutorialEnable() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<BrakeTutorialEnable>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t) override;
};

// End of the brake training: the bike gets its own feel back and the game runs on.
class BrakeTutorialDisable : public TriggerBehaviour {
  public:
    Ref<Rigidbody> body;

    BrakeTutorialDisable() : TriggerBehaviour(kPlayerTag, FiresOnce::Yes) {}
    static void describe(TypeBuilder<BrakeTutorialDisable>& t);

  protected:
    void act(GameObject&, uint8_t) override;
};

// Locks the bike's rear wheel for a steep descent.
class Level8BrakeTraining : public TriggerBehaviour {
  public:
    Level8BrakeTraining() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<Level8BrakeTraining>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// Sets the player's bike to a feel (drag, angular drag, mass) when it rides in; used up. The
// two members differ only in the feel: a heavily damped one after a tutorial, and the bike's own.
struct BikeFeel {
    float drag, angularDrag, mass;
};
inline constexpr BikeFeel kDampedFeel{15.0f, 2.0f, 2.0f};
inline constexpr BikeFeel kOwnFeel{1.0f, 2.5f, 2.0f};
inline constexpr BikeFeel kBrakeTrainingFeel{2.0f, 2.0f, 15.0f};

class AfterTutorialSetRigidbody : public TriggerBehaviour {
  public:
    Ref<Rigidbody> body;

    AfterTutorialSetRigidbody() : AfterTutorialSetRigidbody(kDampedFeel) {}
    static void describe(TypeBuilder<AfterTutorialSetRigidbody>& t);

  protected:
    explicit AfterTutorialSetRigidbody(BikeFeel feel)
        : TriggerBehaviour(kPlayerTag, FiresOnce::Yes), feel_(feel) {}
    void begin() override;
    void act(GameObject&, uint8_t) override;

  private:
    BikeFeel feel_;
};

class AfterTutorialSetRigidbodyDiabale : public AfterTutorialSetRigidbody {
  public:
    AfterTutorialSetRigidbodyDiabale() : AfterTutorialSetRigidbody(kOwnFeel) {}
    static void describe(TypeBuilder<AfterTutorialSetRigidbodyDiabale>& t);
};

void registerTutorialTriggers();

}  // namespace rf
