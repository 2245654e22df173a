#pragma once
// The garage's career bar: a filled image that shows how far the player has come through the
// free-ride and challenge levels (40 finished fills it), easing in over 2 s the first time it
// shows; later showings jump straight to the value.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class UiImage;
template <class T>
class TypeBuilder;

class SliderAnimationStats : public Behaviour {
  public:
    Ref<UiImage> Imageslider;  // its own image when unset
    float SliderValue = 0.0f;
    float t = 0.0f;

    static constexpr float kLevelsForFull = 40.0f;

    void OnEnable() override;
    void LateUpdate() override;

    static void describe(TypeBuilder<SliderAnimationStats>& t);
};

}  // namespace rf
