#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiEvent.h"

namespace rf {

// A left-to-right slider. Its value is clamped to [minValue, maxValue] on every write (so a
// value computed below the minimum shows as the minimum). The fill object's rect spans from
// the left to the value and the handle object's rect sits at the value; a pointer pressed on
// the slider (or dragged along it) sets the value while it is interactable.
class Slider : public Component {
  public:
    bool interactable = true;
    bool wholeNumbers = false;
    Ref<GameObject> fillRect;    // its UiRect's anchors follow the value
    Ref<GameObject> handleRect;  // likewise; its parent is the area a drag maps onto
    UiValueEvent onValueChanged;

    float value() const { return value_; }
    void setValue(float v);  // fires onValueChanged when the value changes
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);  // re-clamps the value (and may fire onValueChanged)
    void setMaxValue(float v);
    void setMinValueWithoutNotify(float v);
    void setMaxValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    bool responds() const { return interactable && isActiveAndEnabled(); }
    // Sets the value from a pointer at a canvas point (press and drag).
    void setValueFromPointer(Vec2 canvasPoint);
    // Moves the fill and handle rects to the value.
    void updateVisuals();

    void OnEnable() override { updateVisuals(); }

    static void describe(TypeBuilder<Slider>& t);

  private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    float value_ = 0, min_ = 0, max_ = 1;
};

}  // namespace rf
