#pragma once
// The level content's small behaviours that are not triggers: what runs when an animation ends,
// the credits' way home, a button that tests error reporting, and the names content carries
// with no behaviour of their own.
#include <string>

#include "scripting/TriggerBehaviour.h"

namespace rf {

template <class T>
class TypeBuilder;

// Called by an animation event on the last frame of a clip ("OnStateExit"): 4 switches the
// animated object off; 5 closes the fail panel's revive offer (its child 1) and cancels it.
class animBehaviour : public StartOnlyBehaviour {
  public:
    static constexpr int kSwitchOff = 4;
    static constexpr int kCloseReviveOffer = 5;
    int currentAnimation = 0;

    void OnStateExit();
    static void describe(TypeBuilder<animBehaviour>& t);
};

// The credits roll's events: "credits" (its end) goes home to the menu.
class EventManager : public StartOnlyBehaviour {
  public:
    void _event(const std::string& name);
    static void describe(TypeBuilder<EventManager>& t);
};

// A button that raises "Button press exception", to see error reporting work end to end.
class ThrowMeAnException : public StartOnlyBehaviour {
  public:
    void CrashForMe();
    static void describe(TypeBuilder<ThrowMeAnException>& t);
};

// Names the content carries that do nothing: each is a behaviour with no steps.
template <int N>
class ContentOnly : public StartOnlyBehaviour {};

void registerSmallBehaviours();

}  // namespace rf
