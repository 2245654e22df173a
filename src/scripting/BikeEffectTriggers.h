#pragma once
// Trigger behaviours that switch a bike's own effects: the fire trail of levels 4 and 33 and the
// camera's lean-in while the rider waits.
#include "scripting/TriggerBehaviour.h"

namespace rf {

template <class T>
class TypeBuilder;

// Shows or hides the fire trail of the bike that rode in (the player's, or in levels that allow
// it the opponent's). The four members differ only in that and in who they wait for.
class FireZone : public TriggerBehaviour {
  protected:
    FireZone(uint8_t tags, bool burns) : TriggerBehaviour(tags), burns_(burns) {}
    void act(GameObject&, uint8_t tag) override;

  private:
    bool burns_;
};

class EnableFireL4 : public FireZone {
  public:
    EnableFireL4() : FireZone(kPlayerTag | kAiBikeTag, true) {}
    static void describe(TypeBuilder<EnableFireL4>&) {}
};
class DisableFireL4 : public FireZone {
  public:
    DisableFireL4() : FireZone(kPlayerTag | kAiBikeTag, false) {}
    static void describe(TypeBuilder<DisableFireL4>&) {}
};
class EnableFireeeLevel33 : public FireZone {
  public:
    EnableFireeeLevel33() : FireZone(kPlayerTag, true) {}
    static void describe(TypeBuilder<EnableFireeeLevel33>&) {}
};
class DisableFireLevel33 : public FireZone {
  public:
    DisableFireLevel33() : FireZone(kPlayerTag, false) {}
    static void describe(TypeBuilder<DisableFireLevel33>&) {}
};

// Gives the follow camera its normal framing back.
class SetWaitSizeBackTonrml : public TriggerBehaviour {
  public:
    SetWaitSizeBackTonrml() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<SetWaitSizeBackTonrml>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

void registerBikeEffectTriggers();

}  // namespace rf
