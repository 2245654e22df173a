/*
 * Fades an image's opacity from a peak to nothing. OnEnable() restarts the clock, Update()
 * advances it and switches the object off at the end, so showing the object again is all it takes
 * to repeat the flash.
 */
#include "level/CameraFlash.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiImage.h"

namespace rf {

float CameraFlash::alphaAt(float seconds) const {
    // Without a fade time the division below has no meaning, so the peak lasts only for the first
    // instant.
    if (fadeSeconds <= 0.0f) return seconds <= 0.0f ? peakAlpha : 0.0f;
    // Halfway through, left is 0.5 and a peak of 0.95 gives 0.95 * 0.25 = 0.2375.
    const float left = 1.0f - std::clamp(seconds / fadeSeconds, 0.0f, 1.0f);
    return peakAlpha * left * left;  // bright at once, then a soft tail
}

void CameraFlash::OnEnable() {
    elapsed_ = 0.0f;
    if (UiImage* image = gameObject().getComponent<UiImage>()) image->raycastTarget = false;
    apply(alphaAt(0.0f));
}

void CameraFlash::Update() {
    // Real time: the flash also fades while the game is frozen.
    elapsed_ += Time::unscaledDeltaTime();
    apply(alphaAt(elapsed_));
    if (elapsed_ >= fadeSeconds) gameObject().setActive(false);
}

void CameraFlash::apply(float alpha) {
    if (UiImage* image = gameObject().getComponent<UiImage>()) image->color.a = alpha;
}

void CameraFlash::describe(TypeBuilder<CameraFlash>& t) {
    t.field("peakAlpha", &CameraFlash::peakAlpha).field("fadeSeconds", &CameraFlash::fadeSeconds);
}

}  // namespace rf
