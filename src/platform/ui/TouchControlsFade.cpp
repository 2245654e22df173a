/*
 * Fades a control between its home look and a shrunken, translucent one. Start() records the home
 * position, scale and alphas; Update() turns input into a wish and moves `faded_` towards it over
 * time; apply() derives the look from the recorded values, so repeated frames don't compound.
 */
#include "platform/ui/TouchControlsFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace rf {

void TouchControlsFade::Start() {
    if (auto* rect = gameObject().getComponent<UiRect>()) homePosition_ = rect->anchoredPosition;
    homeScale_ = transform().localScale();
    for (UiImage* image : gameObject().getComponentsInChildren<UiImage>(true))
        images_.emplace_back(image, image->color.a);
    for (Label* label : gameObject().getComponentsInChildren<Label>(true))
        labels_.emplace_back(label, label->color.a);
}

void TouchControlsFade::Update() {
    const Input& input = Input::current();
    if (input.anyKeyDown() || input.anyPadButtonDown()) wantFaded_ = true;
    // Checked after the keys, so a press in the same frame as a key brings the control back.
    for (const PointerEvent& e : input.pointerEvents())
        if (e.kind == PointerEvent::Kind::Down) wantFaded_ = false;
    // At 0.25 seconds, a 0.05 second frame moves 0.2 of the way. A duration of zero or less
    // completes the change in one frame.
    const float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    const float target = wantFaded_ ? 1.0f : 0.0f;
    const float next = faded_ < target ? std::min(target, faded_ + step) : std::max(target, faded_ - step);
    // At rest nothing is written to the rect, scale or colours.
    if (next == faded_) return;
    faded_ = next;
    apply();
}

void TouchControlsFade::apply() {
    // Halfway to a fadedScale of 0.45, the scale is 1 - 0.55 * 0.5 = 0.725.
    const float scale = 1.0f + (fadedScale - 1.0f) * faded_;
    const float alpha = 1.0f + (fadedAlpha - 1.0f) * faded_;
    if (auto* rect = gameObject().getComponent<UiRect>()) rect->anchoredPosition = homePosition_ * scale;
    transform().setLocalScale({homeScale_.x * scale, homeScale_.y * scale, homeScale_.z});
    for (auto& [image, own] : images_) image->color.a = own * alpha;
    for (auto& [label, own] : labels_) label->color.a = own * alpha;
}

void TouchControlsFade::describe(TypeBuilder<TouchControlsFade>& t) {
    t.field("fadedScale", &TouchControlsFade::fadedScale)
        .field("fadedAlpha", &TouchControlsFade::fadedAlpha)
        .field("fadeSeconds", &TouchControlsFade::fadeSeconds);
}

}  // namespace rf
