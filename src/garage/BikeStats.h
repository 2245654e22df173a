#pragma once
// A statistics bar of the garage: a slider that fills from 0 to the value the content gives it,
// easing over 2 s when it first shows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class Slider;
template <class T>
class TypeBuilder;

class BikeStats : public Behaviour {
  public:
    Ref<Slider> slider;  // its own slider when unset
    float SliderValue = 0.0f;
    float t = 0.0f;

    static constexpr float kFillRate = 0.5f;  // of the way per second: full in 2 s

    void Start() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<BikeStats>& t);
};

}  // namespace rf
