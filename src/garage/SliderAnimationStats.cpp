/*
 * Each showing recounts the finished levels of both modes and empties the bar, and LateUpdate
 * fills it towards that share.
 */
#include "garage/SliderAnimationStats.h"

#include <algorithm>

#include "garage/BikeStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiImage.h"
#include "state/Keys.h"

namespace rf {

void SliderAnimationStats::OnEnable() {
    if (!Imageslider)
        if (auto* own = gameObject().getComponent<UiImage>()) Imageslider = own->refAs<UiImage>();
    // 10 and 6 finished levels give 16 / 40 = 0.4; 50 give 1.25, which fills the bar already at t
    // = 0.8, after 1.6 s.
    SliderValue =
        static_cast<float>(state::get(keys::Levels) + state::get(keys::LevelsSecondMode)) / kLevelsForFull;
    // t is deliberately left alone here: once it has reached 1, the next LateUpdate sets the full
    // value at once.
    if (UiImage* image = Imageslider.get()) image->setFillAmount(0.0f);
}

void SliderAnimationStats::LateUpdate() {
    UiImage* image = Imageslider.get();
    // The image holds at most a full bar, so past 40 levels it is full once t reaches 1.
    if (!image || image->fillAmount() == std::min(SliderValue, 1.0f)) return;
    t += Time::deltaTime() * BikeStats::kFillRate;
    image->setFillAmount(math::lerp(0.0f, SliderValue, t));
}

void SliderAnimationStats::describe(TypeBuilder<SliderAnimationStats>& b) {
    b.field("Imageslider", &SliderAnimationStats::Imageslider)
        .field("SliderValue", &SliderAnimationStats::SliderValue)
        .field("t", &SliderAnimationStats::t);
}

}  // namespace rf
