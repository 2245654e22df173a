/*
 * Start takes the slider's content value as the goal and empties the bar; LateUpdate then refills
 * it until the slider reads the goal exactly.
 */
#include "garage/BikeStats.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"

namespace rf {

void BikeStats::Start() {
    if (!slider)
        if (auto* own = gameObject().getComponent<Slider>()) slider = own->refAs<Slider>();
    Slider* s = slider.get();
    if (!s) return;
    SliderValue = s->value();
    s->setValue(0.0f);
}

void BikeStats::LateUpdate() {
    Slider* s = slider.get();
    if (!s || s->value() == SliderValue) return;
    // For a goal of 0.8, one second gives t = 0.5 and a bar at 0.4.
    t += Time::deltaTime() * kFillRate;
    s->setValue(math::lerp(0.0f, SliderValue, t));
}

void BikeStats::describe(TypeBuilder<BikeStats>& b) {
    b.field("slider", &BikeStats::slider)
        .field("SliderValue", &BikeStats::SliderValue)
        .field("t", &BikeStats::t);
}

}  // namespace rf
