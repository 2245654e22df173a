/*
 * Works out where UI objects sit. childBox() turns a parent box plus anchors, pivot and transform
 * into the child's box, and uiBoxOf() repeats that from the outermost canvas down. A box holds its
 * rectangle in layout units with origin and scale kept apart, so a scaled parent does not change
 * the layout numbers beneath it.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/ui/Canvas.h"

namespace rf {

UiRectF UiRectF::intersect(const UiRectF& o) const {
    UiRectF r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
              {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    // Disjoint rectangles would leave max below min. Spans 0..10 and 20..30 give min 20 and max
    // 10; max is pulled up to 20, a zero width that empty() reports.
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

void UiRect::setAnchorPreset(std::string preset) {
    if (preset.empty()) return;  // instantiation copies the (empty) getter value
    struct Preset {
        const char* name;
        Vec2 point;
    };
    static const Preset kPoints[] = {
        {"center", {0.5f, 0.5f}}, {"topLeft", {0, 1}},   {"top", {0.5f, 1}},
        {"topRight", {1, 1}},     {"left", {0, 0.5f}},   {"right", {1, 0.5f}},
        {"bottomLeft", {0, 0}},   {"bottom", {0.5f, 0}}, {"bottomRight", {1, 0}},
    };
    if (preset == "stretch") {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        return;
    }
    for (const Preset& p : kPoints)
        if (preset == p.name) {
            anchorMin = anchorMax = pivot = p.point;
            return;
        }
    throw std::invalid_argument(
        "unknown anchor preset '" + preset +
        "' (center, topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight, stretch)");
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
    t.property("anchors", &UiRect::anchorPreset, &UiRect::setAnchorPreset)
        .field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("pivot", &UiRect::pivot)
        .field("anchoredPosition", &UiRect::anchoredPosition)
        .field("sizeDelta", &UiRect::sizeDelta)
        .field("size", &UiRect::sizeDelta);
}

Vec2 UiBox::toLocal(Vec2 p) const {
    Vec2 d = p - origin;
    return {scale.x != 0 ? d.x / scale.x : 0.0f, scale.y != 0 ? d.y / scale.y : 0.0f};
}

UiRectF UiBox::canvasRect() const {
    Vec2 a = toCanvas(local.min), b = toCanvas(local.max);
    // A negative scale swaps the corners, so they are sorted again.
    return {glm::min(a, b), glm::max(a, b)};
}

UiBox childBox(const UiBox& parent, const UiRect* rect, const Vec3& localPosition, const Vec3& localScale) {
    const UiRectF& p = parent.local;
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchored{0, 0}, sizeDelta{0, 0};
    if (rect) {
        anchorMin = rect->anchorMin;
        anchorMax = rect->anchorMax;
        pivot = rect->pivot;
        anchored = rect->anchoredPosition;
        sizeDelta = rect->sizeDelta;
    }
    Vec2 lo = p.min + anchorMin * p.size();
    Vec2 hi = p.min + anchorMax * p.size();
    // With a parent 0..200 wide and anchors 0.25 and 0.75, lo is 50 and hi 150; a sizeDelta of 20
    // makes the size 120. A pivot of 0.5 then lands at 100, and the box spans 40..160.
    Vec2 size = (hi - lo) + sizeDelta;
    Vec2 pivotAt = lo + (hi - lo) * pivot + anchored + Vec2(localPosition.x, localPosition.y);

    UiBox box;
    box.local.min = pivotAt - size * pivot;
    box.local.max = box.local.min + size;
    // Scale about the pivot: canvas = parent(pivot + s * (x - pivot)).
    Vec2 s{localScale.x, localScale.y};
    box.scale = parent.scale * s;
    // For an unscaled parent at origin 0, a pivot at 100 and s = 2 give origin -100, so local 100
    // still maps to 100.
    box.origin = parent.origin + parent.scale * (pivotAt - s * pivotAt);
    return box;
}

Canvas* canvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Keeps climbing after a match, so the outermost canvas wins over nested ones.
    for (const GameObject* o = &object; o; o = o->parentObject())
        if (Canvas* c = o->getComponent<Canvas>()) found = c;
    return found;
}

std::optional<UiBox> uiBoxOf(const GameObject& object) {
    Canvas* canvas = canvasOf(object);
    if (!canvas) return std::nullopt;
    // The objects from just under the canvas down to `object`; the canvas itself fills the screen.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o && o != &canvas->gameObject(); o = o->parentObject())
        chain.push_back(o);
    UiBox box = canvas->rootBox();
    // Each box needs its parent's, so the chain gathered upwards is read backwards. For the canvas
    // object itself it is empty and the root box is returned.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        box = childBox(box, (*it)->getComponent<UiRect>(), t.localPosition(), t.localScale());
    }
    return box;
}

}  // namespace rf
