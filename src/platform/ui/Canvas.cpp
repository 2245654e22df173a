/*
 * Converts between canvas units and window pixels. The conversions rest on screenSize() and
 * scaleFactor(), which are worked out afresh on each call, so nothing is cached here.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace rf {

float canvasScaleFactor(Vec2 screen, Vec2 reference, float match) {
    // The negated test also catches NaN sizes, which fall back to 1 like zero or negative ones.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms lets opposite ratios cancel: double width and half height at match 0.5
    // give lerp(1, -1, 0.5) = 0, so a factor of 1.
    float weighted = math::lerp(logWidth, logHeight, match);
    float factor = std::exp2(weighted);
    return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

Vec2 Canvas::screenSize() const {
    if (hasOwner())
        if (Engine* e = gameObject().engine())
            if (UiSystem* ui = e->system<UiSystem>()) return ui->windowSize();
    return {1280, 720};
}

float Canvas::scaleFactor() const {
    return canvasScaleFactor(screenSize(), referenceResolution, matchWidthOrHeight);
}

UiBox Canvas::rootBox() const {
    UiBox box;
    box.local.max = screenSize() / scaleFactor();
    return box;
}

Vec2 Canvas::canvasToWindow(Vec2 p) const {
    float s = scaleFactor();
    return {p.x * s, screenSize().y - p.y * s};
}

Vec2 Canvas::windowToCanvas(Vec2 px) const {
    float s = scaleFactor();
    return {px.x / s, (screenSize().y - px.y) / s};
}

UiRectF Canvas::canvasToWindow(const UiRectF& r) const {
    // The y flip swaps top and bottom, so the corner (min.x, max.y) becomes the pixel minimum.
    Vec2 a = canvasToWindow(Vec2(r.min.x, r.max.y)), b = canvasToWindow(Vec2(r.max.x, r.min.y));
    return {a, b};
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("navigation", &Canvas::navigation);
}

}  // namespace rf
