#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace rf {

// The spatial choices of keyboard and gamepad focus, on button rectangles in window pixels
// (y down). Kept apart from the UI system so the geometry can be tested on plain rectangles.
enum class FocusMove { None, Left, Right, Up, Down };

// Window-pixel direction of a move (Up is -y).
Vec2 focusDirection(FocusMove move);

// The rectangle a move from `from` goes to: among those whose centre lies ahead in the move's
// direction, the one nearest along it, with sideways distance counting double (nothing
// sideways for rectangles that overlap `from` across the move). -1 when nothing lies ahead.
int nextFocus(const std::vector<UiRectF>& rects, const UiRectF& from, FocusMove move);

// The rectangle whose top-left corner is nearest the window's top-left corner; -1 for none.
int topLeftFocus(const std::vector<UiRectF>& rects);

// The rectangle whose centre is nearest the point; -1 for none.
int nearestFocus(const std::vector<UiRectF>& rects, Vec2 point);

}  // namespace rf
