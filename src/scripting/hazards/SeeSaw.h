#pragma once
// The see-saw set piece: its animation, the three objects flung off it and the last obstacle wait
// switched off until the rider reaches the see-saw's switch, then come on together a moment later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/SharedStatics.h"

namespace rf {

class Animator;
template <class T>
class TypeBuilder;

class EnableSeeSaw : public Behaviour, public shared::EnableSeeSaw {
  public:
    static constexpr float kDelay = 0.35f;

    Ref<Animator> seeSaw;
    std::vector<Ref<GameObject>> flyObjects;  // three
    Ref<GameObject> FinalObstacle;

    void Start() override;
    void EnableSeeSawFunction();
    void NewFunn();
    void OnDestroy() override;
    static void describe(TypeBuilder<EnableSeeSaw>& t);

  private:
    void switchAll(bool on);
};

// Takes the see-saw away for the last obstacle and makes the world heavier (until the next
// gravity change: the retry and the controls' reset put it back).
class OnOrOffScript : public Behaviour {
  public:
    Ref<GameObject> seeSaw;
    Ref<GameObject> finalObs;

    void HideSeeSaw();
    static void describe(TypeBuilder<OnOrOffScript>& t);
};

}  // namespace rf
