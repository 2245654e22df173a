/*
 * Turns held keys, the d-pad or the stick into a push between -1 and 1, and moves the slider in
 * proportion to it and to the time passed.
 */
#include "game/demo/SliderKeys.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"

namespace rf {

namespace {
// -1..1: how hard the player pushes left or right this frame.
float push(const Input& input) {
    float keys = 0.0f;
    if (input.key(Key::Right) || input.padButton(PadButton::DPadRight)) keys += 1.0f;
    if (input.key(Key::Left) || input.padButton(PadButton::DPadLeft)) keys -= 1.0f;
    // Left and right together cancel to zero, and the stick then decides.
    if (keys != 0.0f) return keys;
    const float stick = input.padAxis(PadAxis::LeftX);
    if (!std::isfinite(stick) || std::fabs(stick) <= input.stickDeadZone) return 0.0f;
    return std::clamp(stick, -1.0f, 1.0f);
}
}  // namespace

void SliderKeys::Update() {
    Slider* slider = gameObject().getComponent<Slider>();
    // Written as a negated comparison so that NaN is refused along with zero and negatives, which
    // protects the division below.
    if (!slider || !slider->responds() || !(fullTravelSeconds > 0.0f)) return;
    const float amount = push(Input::current());
    if (amount == 0.0f) return;
    const float range = slider->maxValue() - slider->minValue();
    // With a range of 10, a full push, a 0.02 s frame and 2 s of travel, the value moves by 0.1.
    slider->setValue(slider->value() + amount * range * Time::unscaledDeltaTime() / fullTravelSeconds);
}

void SliderKeys::describe(TypeBuilder<SliderKeys>& t) {
    t.field("fullTravelSeconds", &SliderKeys::fullTravelSeconds);
}

}  // namespace rf
