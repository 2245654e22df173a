#pragma once
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

class Canvas;

// An axis-aligned rectangle, min = lower-left, max = upper-right (UI units have y up).
struct UiRectF {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    UiRectF intersect(const UiRectF& o) const;
    bool operator==(const UiRectF&) const = default;
};

// Layout data of a UI object, relative to its parent's rectangle:
//   anchorMin/anchorMax  fractions of the parent rect (0,0 = lower-left, 1,1 = upper-right)
//   pivot                fraction of this rect that anchoredPosition places
//   anchoredPosition     offset of the pivot from the anchor reference point, in canvas units
//   sizeDelta            size when the anchors meet; added to the anchored span when they spread
// The object's transform adds its local position (x, y) as a further offset and scales the rect
// (and everything under it) about the pivot with its local scale (x, y).
class UiRect : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Named anchor layouts for content: "center", "topLeft", "top", "topRight", "left", "right",
    // "bottomLeft", "bottom", "bottomRight" (anchors and pivot at that point) and "stretch"
    // (anchors spread over the parent, pivot centred). Throws std::invalid_argument when unknown.
    void setAnchorPreset(std::string preset);
    std::string anchorPreset() const { return {}; }

    static void describe(TypeBuilder<UiRect>& t);
};

// Where a UI object sits. `local` is its rectangle in its own layout units; canvas units are
// origin + scale * local (scale is the product of the local scales above it).
struct UiBox {
    UiRectF local;
    Vec2 origin{0, 0};
    Vec2 scale{1, 1};

    Vec2 toCanvas(Vec2 p) const { return origin + scale * p; }
    Vec2 toLocal(Vec2 canvasPoint) const;
    UiRectF canvasRect() const;
};

// The box of a child inside `parent`; an object without a UiRect fills its parent.
UiBox childBox(const UiBox& parent, const UiRect* rect, const Vec3& localPosition, const Vec3& localScale);

// The canvas that lays out `object` (the outermost one above it, itself included), or nullptr.
Canvas* canvasOf(const GameObject& object);
// The box of any object under a canvas, computed from the canvas down; nullopt when none.
std::optional<UiBox> uiBoxOf(const GameObject& object);

}  // namespace rf
