#pragma once
// The panel that shows how far the player is from opening the race mode: a bar of the free-ride
// and challenge levels completed out of the 40 the race mode needs, which fills over two seconds,
// and, once it is full, the congratulation texts (and the race mode stays open for good).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Label;
class Slider;
template <class T>
class TypeBuilder;

class MultiplayerStats : public Behaviour {
  public:
    Ref<Slider> slider;  // the slider on this object; its maximum is 1
    float SliderValue = 0.0f;
    float t = 0.0f;
    Ref<Label> Percentage, title, info_1, info_2;

    void Start() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<MultiplayerStats>& t);
};

}  // namespace rf
