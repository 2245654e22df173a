#pragma once
// Trigger behaviours that carry the bike on a moving platform, a lift or the helicopter: the
// bike's root object is put under the carrier, held still with its brake on, and let go again.
#include "platform/core/Ref.h"
#include "scripting/TriggerBehaviour.h"

namespace rf {

template <class T>
class TypeBuilder;

// Boarding: the bike rides onto the carrier `makeChildOf`. On level 28 and challenge 19 the bike
// keeps its controls and motion (the lift carries a moving bike); elsewhere its controls go and
// it is stopped, and on level 1 the trigger is used up. In a race the opponent boards too.
class MakeChild : public TriggerBehaviour {
  public:
    Ref<GameObject> makeChildOf;

    MakeChild() : TriggerBehaviour(kPlayerTag | kAiBikeTag) {}
    static void describe(TypeBuilder<MakeChild>& t);

  protected:
    void begin() override;
    void act(GameObject&, uint8_t tag) override;
    bool usedUp() const override { return boardedOnLevel1_; }

  private:
    bool boardedOnLevel1_ = false;
};

// Getting off: the controls and motion come back and the bike is no longer carried.
class UnChild : public TriggerBehaviour {
  public:
    UnChild() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<UnChild>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// Arrived: the controls and motion come back but the bike stays on its carrier; on level 31 the
// chosen bike's model inside the helicopter goes.
class OnHeree : public TriggerBehaviour {
  public:
    OnHeree() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<OnHeree>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

void registerCarryTriggers();

}  // namespace rf
