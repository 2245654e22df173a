#pragma once
// The demo scene's reactions to its controls: the button plays a click and counts presses on a
// label; the slider sets the sun's brightness and shows it on a second label.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rf {

class AudioSource;
class Label;
class Light;
class Slider;
template <class T>
class TypeBuilder;

class DemoController : public Behaviour {
  public:
    Ref<Label> pressLabel;
    Ref<AudioSource> clickSound;
    Ref<Light> sun;
    Ref<Label> sunLabel;
    Ref<Slider> sunSlider;  // its starting value is put on the sun at Start

    int presses() const { return presses_; }

    void Start() override;
    void ButtonPressed();
    void SetSunIntensity(float intensity);

    static void describe(TypeBuilder<DemoController>& t);

  private:
    int presses_ = 0;
};

}  // namespace rf
