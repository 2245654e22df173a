#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/Math.h"

namespace rf {

// The built-in icons as signed distance functions on the unit square (x right, y down, the
// icon's cell from 0 to 1; negative inside, in the same units). One drawing style for all:
// solid shapes, strokes about an eighth of the cell wide, round stroke ends, a margin of about
// a tenth so outlines and shadows have room.
using IconDistance = std::function<float(Vec2 p)>;
const std::map<std::string, IconDistance>& iconShapes();

}  // namespace rf
