#pragma once
// Trigger behaviours that change the on-screen controls or let the level drive the bike.
#include "platform/core/Ref.h"
#include "scripting/TriggerBehaviour.h"

namespace rf {

template <class T>
class TypeBuilder;

// The control panel comes back when the player rides in; with `colidessss` set, that object goes
// and the world's gravity is back to normal.
class EnableControls : public TriggerBehaviour {
  public:
    Ref<GameObject> colidessss;

    EnableControls() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<EnableControls>& t);

  protected:
    void act(GameObject&, uint8_t) override;
};

// The control panel goes when the player rides in.
class DisableControls : public TriggerBehaviour {
  public:
    DisableControls() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<DisableControls>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// The riding buttons and pause come back when the player's bike or a wheel rides in.
class ShowControls : public TriggerBehaviour {
  public:
    ShowControls() : TriggerBehaviour(kPlayerTag | kTyreTag) {}
    static void describe(TypeBuilder<ShowControls>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// The riding buttons and pause go when the player's bike or a wheel rides in.
class HideControl : public TriggerBehaviour {
  public:
    HideControl() : TriggerBehaviour(kPlayerTag | kTyreTag) {}
    static void describe(TypeBuilder<HideControl>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// The three-two-one intro's: the riding buttons are hidden when it starts and come back 4.01 s
// later.
class HideandShowControls : public StartOnlyBehaviour {
  public:
    static constexpr float kHiddenSeconds = 4.01f;
    void showControls();
    static void describe(TypeBuilder<HideandShowControls>& t);

  protected:
    void begin() override;
};

// The level drives the player's bike from here on (a scripted stretch) ...
class EnableControlsOverride : public TriggerBehaviour {
  public:
    EnableControlsOverride() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<EnableControlsOverride>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// ... and gives it back here.
class DisableControlsOverride : public TriggerBehaviour {
  public:
    DisableControlsOverride() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<DisableControlsOverride>&) {}

  protected:
    void act(GameObject&, uint8_t) override;
};

// Level 11's buttons appear when the player rides in, and `objss` goes.
class EnabeleButtonsLevel11 : public TriggerBehaviour {
  public:
    Ref<GameObject> objss;

    EnabeleButtonsLevel11() : TriggerBehaviour(kPlayerTag) {}
    static void describe(TypeBuilder<EnabeleButtonsLevel11>& t);

  protected:
    void act(GameObject&, uint8_t) override;
};

void registerControlTriggers();

}  // namespace rf
