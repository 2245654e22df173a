/*
 * Carries the demo controls' events to the sound, light and labels they affect. Each reference is
 * looked up and checked at the time of use, so a missing one skips only its own effect.
 */
#include "game/demo/DemoController.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Light.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace rf {

void DemoController::Start() {
    // Goes through the slider's own handler, so the light and its label both match the slider from
    // the start.
    if (Slider* slider = sunSlider.get()) SetSunIntensity(slider->value());
}

void DemoController::ButtonPressed() {
    ++presses_;
    if (AudioSource* click = clickSound.get()) click->play();
    if (Label* label = pressLabel.get())
        label->text =
            presses_ == 1 ? std::string("Pressed once") : text::concat("Pressed ", presses_, " times");
}

void DemoController::SetSunIntensity(float intensity) {
    // NaN or infinity is dropped before anything changes, leaving the light and label at their
    // last values.
    if (!std::isfinite(intensity)) return;
    if (Light* light = sun.get()) light->intensity = intensity;
    if (Label* label = sunLabel.get()) label->text = "Sun " + text::formatNumber(intensity, "0.00");
}

void DemoController::describe(TypeBuilder<DemoController>& t) {
    // These strings are the names the members are registered under, so renaming one must be
    // matched wherever it is used.
    t.field("pressLabel", &DemoController::pressLabel)
        .field("clickSound", &DemoController::clickSound)
        .field("sun", &DemoController::sun)
        .field("sunLabel", &DemoController::sunLabel)
        .field("sunSlider", &DemoController::sunSlider)
        .method("ButtonPressed", &DemoController::ButtonPressed)
        .method("SetSunIntensity", &DemoController::SetSunIntensity);
}

}  // namespace rf
