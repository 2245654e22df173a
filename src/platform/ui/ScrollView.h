#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"

namespace rf {

// A horizontally scrolling list: the `content` object (with a UiRect) slides inside the
// viewport (the `viewport` object, or this object) and is drawn clipped to it.
//
// Normalised position p = (view.min.x - content.min.x) / (content.width - view.width):
// 0 puts the content's left edge at the view's left edge, 1 its right edge at the view's right
// edge. Content not wider than the view reads 1 when the view's left edge is right of the
// content's, else 0 (narrow content counts as the view's width, grown from its pivot). Setting
// p moves the content without clamping (only when that moves it more than 0.01 units) and stops
// the scroll; with elastic movement content past an end springs back after the frame.
// Inertia and the spring run on unscaled time. onValueChanged(p) fires in the UI's after-frame
// step of every frame in which the content or the view moved, whoever moved it.
class ScrollView : public Component {
  public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // empty: this object
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // spring time in seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting
    bool clipContent = true;
    UiValueEvent onValueChanged;

    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float p);
    float velocity() const { return velocity_; }  // content units per second
    void setVelocity(float v) { velocity_ = v; }
    void stopMovement() { velocity_ = 0; }
    bool isDragging() const { return dragging_; }

    GameObject& viewObject() const;
    // Slides the content the least that brings the object (inside the content) wholly into the
    // view, `margin` canvas units clear of its edges where there is room; stops the coasting.
    void reveal(const GameObject& object, float margin = 16.0f);

    // Pointer handling, called by the UI system with canvas points.
    void pointerDown() { velocity_ = 0; }
    void beginDrag(Vec2 canvasPoint);
    void drag(Vec2 canvasPoint);
    void endDrag() { dragging_ = false; }

    // The after-frame step: inertia, spring and the value-changed event.
    void afterFrame(float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;

    static void describe(TypeBuilder<ScrollView>& t);

  private:
    // View and content rectangles in the view's layout units, and the factor from those units
    // to the content's anchored position.
    struct Bounds {
        UiRectF view, content;
        float toAnchored = 1;
    };
    std::optional<Bounds> bounds() const;
    UiRect* contentRect() const;
    float offset(const Bounds& b, float anchoredDelta) const;
    void setContentX(float x);
    bool movedSincePrevious(const Bounds& b) const;
    void rememberPrevious(const Bounds& b);

    float velocity_ = 0;
    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    float contentStart_ = 0;
    bool hasPrevious_ = false;
    UiRectF prevView_, prevContent_;
    Vec2 prevPosition_{0, 0};
};

}  // namespace rf
