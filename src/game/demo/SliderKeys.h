#pragma once
// Lets Left/Right, the gamepad's d-pad and its left stick move the slider on the same object
// (the mouse drags it through the UI system). Holding full left or right crosses the whole
// range in fullTravelSeconds of real time, so it also moves while the game is paused.
#include "platform/core/Component.h"

namespace rf {

template <class T>
class TypeBuilder;

class SliderKeys : public Behaviour {
  public:
    float fullTravelSeconds = 2.0f;

    void Update() override;

    static void describe(TypeBuilder<SliderKeys>& t);
};

}  // namespace rf
