#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiRect.h"

namespace rf {

// The scale factor that fits a reference layout onto a screen: the geometric blend of the
// width ratio and the height ratio, weighted by `match` (0 = follow the width, 1 = the height).
float canvasScaleFactor(Vec2 screenPixels, Vec2 referenceResolution, float match);

// The root of a screen-space UI: everything under it is laid out on the reference resolution
// and scaled to the window. Canvases are drawn by ascending sortOrder (then scene order); a
// canvas inside another canvas is laid out as part of the outer one.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    // Arrow keys, the d-pad and the left stick move a focus between this canvas's buttons.
    bool navigation = false;

    // The window this canvas is drawn into (the UI system's window; 1280x720 without one).
    Vec2 screenSize() const;
    float scaleFactor() const;
    // The canvas rectangle in canvas units: (0, 0) to screen size / scale factor.
    UiBox rootBox() const;
    // Canvas units (y up) <-> window pixels (origin top-left, y down).
    Vec2 canvasToWindow(Vec2 p) const;
    Vec2 windowToCanvas(Vec2 px) const;
    UiRectF canvasToWindow(const UiRectF& r) const;  // min = top-left, max = bottom-right in pixels

    static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace rf
