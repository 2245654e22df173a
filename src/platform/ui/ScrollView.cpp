/*
 * Scrolls a content object horizontally inside a view by changing its anchored x position.
 * Positions are measured in the view's units relative to its pivot, and a factor converts them to
 * anchored units. A drag sets the position from where it began; afterFrame() then handles spring,
 * inertia and limits, and reports changes against a remembered baseline. It has to run once per
 * frame after the position changes for velocity and reports to follow them.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>
#include <limits>

namespace rf {

namespace {

bool approximately(float a, float b) {
    // A relative tolerance; the tiny second term keeps it above zero, so that two zeros pass the
    // strict comparison.
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min() * 8);
}

bool near(Vec2 a, Vec2 b) {
    // Compares squared lengths, so points closer than about 0.00001 units count as equal.
    return glm::dot(a - b, a - b) < 9.99999944e-11f;
}
bool near(const UiRectF& a, const UiRectF& b) {
    return near(a.center(), b.center()) && near(a.size(), b.size());
}

// Critically damped approach of current toward target (the spring that pulls content back).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // When the step passes the target, it lands exactly there and the velocity becomes 0. dt
    // divides here, so it must not be 0.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / dt;
    }
    return output;
}

float rubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0.0f;
    // Grows ever more slowly and stays below the view size: a pull of 100 in a view of 200 gives
    // (1 - 1 / 1.275) * 200, about 43.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           math::sign(overStretching);
}

// Content smaller than the view counts as the view's size, grown away from its pivot.
void adjust(const UiRectF& view, Vec2 pivot, UiRectF& content) {
    for (int axis = 0; axis < 2; ++axis) {
        float excess = view.size()[axis] - content.size()[axis];
        if (excess > 0) {
            // With view 200, content from 0 to 100 and pivot 0, the centre moves from 50 to 100
            // and the content becomes 0 to 200: the pivot's side stays put.
            float center = content.center()[axis] - excess * (pivot[axis] - 0.5f);
            float half = view.size()[axis] * 0.5f;
            content.min[axis] = center - half;
            content.max[axis] = center + half;
        }
    }
}

}  // namespace

GameObject& ScrollView::viewObject() const {
    // Without a viewport, the object that carries this component is the view.
    if (GameObject* v = viewport.get()) return *v;
    return gameObject();
}

UiRect* ScrollView::contentRect() const {
    GameObject* c = content.get();
    return c ? c->getComponent<UiRect>() : nullptr;
}

// Returns nullopt while the content or one of the boxes is missing; callers then leave the
// position alone.
std::optional<ScrollView::Bounds> ScrollView::bounds() const {
    UiRect* rect = contentRect();
    if (!rect || !hasOwner()) return std::nullopt;
    std::optional<UiBox> view = uiBoxOf(viewObject());
    std::optional<UiBox> box = uiBoxOf(rect->gameObject());
    if (!view || !box) return std::nullopt;
    // Both relative to the view's pivot, so moving the whole list is not scrolling it.
    Vec2 pivot{0.5f, 0.5f};
    if (const UiRect* own = viewObject().getComponent<UiRect>()) pivot = own->pivot;
    Vec2 at = view->local.min + view->local.size() * pivot;
    Bounds b;
    b.view = {view->local.min - at, view->local.max - at};
    UiRectF c = box->canvasRect();
    Vec2 a = view->toLocal(c.min) - at, z = view->toLocal(c.max) - at;
    // Puts the corners in order again in case the conversion mirrors an axis.
    b.content = {glm::min(a, z), glm::max(a, z)};
    adjust(b.view, rect->pivot, b.content);
    // Moving the anchored position by d moves the content by d * parent scale in canvas units.
    float parentScale = 1.0f;
    if (GameObject* parent = rect->gameObject().parentObject())
        if (std::optional<UiBox> pb = uiBoxOf(*parent)) parentScale = pb->scale.x;
    // View units to anchored units: with view scale 2 and parent scale 1, a shift of 1 in the view
    // needs 2 on the anchored position. The test keeps the factor from becoming zero or infinite.
    if (parentScale != 0 && view->scale.x != 0) b.toAnchored = view->scale.x / parentScale;
    return b;
}

// Scrolls by the least amount that brings the object and its margin into view, and does nothing if
// a box is missing. No end limit is applied here; afterFrame() corrects an overshoot for the
// movement types that have limits.
void ScrollView::reveal(const GameObject& object, float margin) {
    std::optional<Bounds> b = bounds();
    std::optional<UiBox> view = uiBoxOf(viewObject());
    std::optional<UiBox> box = uiBoxOf(object);
    UiRect* rect = contentRect();
    if (!b || !view || !box || !rect || b->toAnchored == 0) return;
    Vec2 pivot{0.5f, 0.5f};
    if (const UiRect* own = viewObject().getComponent<UiRect>()) pivot = own->pivot;
    Vec2 at = view->local.min + view->local.size() * pivot;
    UiRectF c = box->canvasRect();
    float lo = std::min(view->toLocal(c.min).x, view->toLocal(c.max).x) - at.x;
    float hi = std::max(view->toLocal(c.min).x, view->toLocal(c.max).x) - at.x;
    // The margin shrinks to half of the spare width so that it fits on both sides: object 280 in a
    // view of 300 with margin 20 leaves 10.
    float room = std::max(0.0f, std::min(margin, (b->view.width() - (hi - lo)) * 0.5f));
    float shift = 0.0f;  // in view units, positive moves the content right
    // An object wider than the view is aligned by its left edge. Otherwise, with the view from
    // -150 to 150, margin 20 and an object from 140 to 190, the second case gives 130 - 190 = -60.
    if (hi - lo > b->view.width() || lo < b->view.min.x + room)
        shift = b->view.min.x + room - lo;
    else if (hi > b->view.max.x - room)
        shift = b->view.max.x - room - hi;
    stopMovement();
    if (std::abs(shift) > 0.01f) setContentX(rect->anchoredPosition.x + shift * b->toAnchored);
}

// The correction, in view units, that would bring the content back to its limit after a move of
// `anchoredDelta`; 0 when it is within limits. With the view from 0 to 100 and content from 10 to
// 310 it is -10. Both sides cannot be short at once, because bounds() widens small content to the
// view's size.
float ScrollView::offset(const Bounds& b, float anchoredDelta) const {
    if (movementType == Movement::Unrestricted || b.toAnchored == 0) return 0.0f;
    float delta = anchoredDelta / b.toAnchored;
    float maxOffset = b.view.max.x - (b.content.max.x + delta);
    float minOffset = b.view.min.x - (b.content.min.x + delta);
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
}

void ScrollView::setContentX(float x) {
    if (UiRect* r = contentRect())
        if (r->anchoredPosition.x != x) r->anchoredPosition.x = x;
}

float ScrollView::horizontalNormalizedPosition() const {
    std::optional<Bounds> b = bounds();
    if (!b) return 0.0f;
    float contentWidth = b->content.width(), viewWidth = b->view.width();
    // Content that fits has no range to divide by, so the answer is one end or the other.
    if (contentWidth <= viewWidth || approximately(contentWidth, viewWidth))
        return b->view.min.x > b->content.min.x ? 1.0f : 0.0f;
    // 0 when the left edges meet, 1 when the right edges do: view 0 to 100 over content -100 to
    // 200 gives 100 / 200 = 0.5.
    return (b->view.min.x - b->content.min.x) / (contentWidth - viewWidth);
}

void ScrollView::setHorizontalNormalizedPosition(float p) {
    std::optional<Bounds> b = bounds();
    UiRect* rect = contentRect();
    if (!b || !rect) return;
    float hidden = b->content.width() - b->view.width();
    // The inverse of the getter: p = 0.5 with 200 hidden puts the content's left edge 100 left of
    // the view's. p is not limited to 0 to 1.
    float targetMin = b->view.min.x - p * hidden;
    float next = rect->anchoredPosition.x + (targetMin - b->content.min.x) * b->toAnchored;
    if (std::abs(rect->anchoredPosition.x - next) > 0.01f) {
        rect->anchoredPosition.x = next;
        velocity_ = 0;
    }
}

void ScrollView::beginDrag(Vec2 canvasPoint) {
    UiRect* rect = contentRect();
    std::optional<UiBox> view = uiBoxOf(viewObject());
    if (!rect || !view || !isActiveAndEnabled()) return;
    // Both starting points are kept, so drag() works from the total distance and rounding does not
    // add up from move to move.
    pointerStart_ = view->toLocal(canvasPoint);
    contentStart_ = rect->anchoredPosition.x;
    dragging_ = true;
}

void ScrollView::drag(Vec2 canvasPoint) {
    if (!dragging_) return;
    UiRect* rect = contentRect();
    std::optional<UiBox> view = uiBoxOf(viewObject());
    std::optional<Bounds> b = bounds();
    if (!rect || !view || !b) return;
    float pointerDelta = view->toLocal(canvasPoint).x - pointerStart_.x;
    float position = contentStart_ + pointerDelta * b->toAnchored;
    // The bounds were measured at the current position, so the offset is asked for the difference
    // to it.
    float off = offset(*b, position - rect->anchoredPosition.x);
    // First back to the limit, then for Elastic a damped part past it: 100 too far in a view of
    // 200 ends about 43 past. Clamped stops at the limit.
    position += off * b->toAnchored;
    if (movementType == Movement::Elastic && off != 0)
        position -= rubberDelta(off, b->view.width()) * b->toAnchored;
    setContentX(position);
}

void ScrollView::afterFrame(float dt) {
    UiRect* rect = contentRect();
    std::optional<Bounds> b = bounds();
    if (!rect || !b) return;
    // Gives the first measurable frame a baseline, so that appearing is not reported as a move.
    if (!hasPrevious_) rememberPrevious(*b);

    float off = offset(*b, 0);
    if (!dragging_ && (off != 0 || velocity_ != 0) && dt > 0) {
        float position = rect->anchoredPosition.x;
        if (movementType == Movement::Elastic && off != 0) {
            // The spring changes the velocity too, which lets a fling run past the end and swing
            // back smoothly.
            float speed = velocity_;
            position = smoothDamp(position, position + off * b->toAnchored, speed, elasticity, dt);
            if (std::abs(speed) < 1) speed = 0;
            velocity_ = speed;
        } else if (inertia) {
            // decelerationRate is the share of speed left after one second, whatever the frame
            // rate: at 0.25, half a second leaves 0.5.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_) < 1) velocity_ = 0;
            position += velocity_ * dt;
        } else {
            velocity_ = 0;
        }
        if (movementType == Movement::Clamped)
            position += offset(*b, position - rect->anchoredPosition.x) * b->toAnchored;
        setContentX(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Speed for the fling after release, smoothed by a blend factor of 0.2 at dt 0.02. This
        // must come before rememberPrevious() below, or the difference would be 0.
        float newVelocity = (rect->anchoredPosition.x - prevPosition_.x) / dt;
        velocity_ = math::lerp(velocity_, newVelocity, dt * 10);
    }

    // Measured again because setContentX() above may have moved the content.
    std::optional<Bounds> now = bounds();
    if (now && movedSincePrevious(*now)) {
        // Stored before the listeners run, so a move made by one of them is noticed on the next
        // frame.
        rememberPrevious(*now);
        // The qualifier is needed because this class's own static describe hides the one in
        // Component.
        onValueChanged.invoke(Component::describe(), horizontalNormalizedPosition());
    }
}

bool ScrollView::movedSincePrevious(const Bounds& b) const {
    const UiRect* rect = contentRect();
    // The view and content rectangles are compared as well, so a resize is reported even when the
    // anchored position stays.
    return !near(b.view, prevView_) || !near(b.content, prevContent_) ||
           (rect && !near(rect->anchoredPosition, prevPosition_));
}

void ScrollView::rememberPrevious(const Bounds& b) {
    prevView_ = b.view;
    prevContent_ = b.content;
    if (const UiRect* rect = contentRect()) prevPosition_ = rect->anchoredPosition;
    hasPrevious_ = true;
}

void ScrollView::OnEnable() {
    // What the view shows when it appears is the baseline; moves from here on are reported.
    if (std::optional<Bounds> b = bounds())
        rememberPrevious(*b);
    else
        hasPrevious_ = false;
}

void ScrollView::OnDisable() {
    // A drag or fling cut short by disabling does not resume when the view is enabled again; the
    // content stays where it was.
    dragging_ = false;
    velocity_ = 0;
}

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("viewport", &ScrollView::viewport)
        .fieldWith(
            "movementType", &ScrollView::movementType, "movement",
            [](const nlohmann::json& j, Movement& v, FieldContext&) {
                // A value that is not a string ends in the same error as an unknown name.
                std::string s = j.is_string() ? j.get<std::string>() : "";
                if (s == "Elastic")
                    v = Movement::Elastic;
                else if (s == "Clamped")
                    v = Movement::Clamped;
                else if (s == "Unrestricted")
                    v = Movement::Unrestricted;
                else
                    throw std::invalid_argument("expected \"Elastic\", \"Clamped\" or \"Unrestricted\"");
            })
        .field("elasticity", &ScrollView::elasticity)
        .field("inertia", &ScrollView::inertia)
        .field("decelerationRate", &ScrollView::decelerationRate)
        .field("clipContent", &ScrollView::clipContent)
        .field("onValueChanged", &ScrollView::onValueChanged);
}

}  // namespace rf
