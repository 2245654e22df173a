/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rects. Value changes,
 * whether typed, normalised or from a pointer, end in set(), which clamps, stores, moves the rects
 * and then raises the event if asked, so listeners see the rects already in place. The bound
 * setters store the new bound first, so that the value is re-clamped against it.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/UiRect.h"

namespace rf {

float Slider::clampValue(float v) const {
    v = math::clamp(v, min_, max_);
    // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    if (wholeNumbers) v = math::roundHalfEven(v);
    return v;
}

void Slider::set(float v, bool notify) {
    float next = clampValue(v);
    // Compared after clamping, so pushing past a bound the value already sits on raises no event.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(Component::describe(), value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    set(value_, true);
    // Needed even when the value stays the same, because set() then returns early: with value 5,
    // widening 0..10 to 0..20 moves the fill from 0.5 to 0.25.
    updateVisuals();
}
void Slider::setMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    set(value_, true);
    updateVisuals();
}
void Slider::setMinValueWithoutNotify(float v) {
    min_ = v;
    set(value_, false);
    updateVisuals();
}
void Slider::setMaxValueWithoutNotify(float v) {
    max_ = v;
    set(value_, false);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero below.
    if (min_ == max_) return 0.0f;
    return math::clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) {
    setValue(math::lerp(min_, max_, t));
}

void Slider::setValueFromPointer(Vec2 canvasPoint) {
    if (!hasOwner()) return;
    const GameObject* area = &gameObject();
    if (GameObject* h = handleRect.get(); h && h->parentObject())
        area = h->parentObject();
    else if (GameObject* f = fillRect.get(); f && f->parentObject())
        area = f->parentObject();
    std::optional<UiBox> box = uiBoxOf(*area);
    if (!box || box->local.width() <= 0) return;
    Vec2 p = box->toLocal(canvasPoint);
    // In a 200 wide area starting at -100, a pointer at 50 gives 150 / 200 = 0.75, or 7.5 on a
    // 0..10 slider. Points beyond the area end at the nearer bound.
    setNormalizedValue((p.x - box->local.min.x) / box->local.width());
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (GameObject* f = fillRect.get())
        if (UiRect* r = f->getComponent<UiRect>()) {
            r->anchorMin.x = 0;
            r->anchorMax.x = t;
        }
    if (GameObject* h = handleRect.get())
        if (UiRect* r = h->getComponent<UiRect>()) r->anchorMin.x = r->anchorMax.x = t;
}

void Slider::describe(TypeBuilder<Slider>& t) {
    // Bounds before the value, so copies clamp the value against the copied bounds.
    t.property("minValue", &Slider::minValue, &Slider::setMinValueWithoutNotify)
        .property("maxValue", &Slider::maxValue, &Slider::setMaxValueWithoutNotify)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .property("value", &Slider::value, &Slider::setValueWithoutNotify)
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace rf
