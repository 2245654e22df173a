/*
 * Picks the button rectangle that gets the focus by scanning a list and returning an index into
 * it, or -1. The functions keep no state, and their strict comparisons let the earliest of equally
 * good rectangles win.
 */
#include "platform/ui/FocusNavigation.h"

#include <cmath>
#include <limits>

namespace rf {

Vec2 focusDirection(FocusMove move) {
    switch (move) {
        case FocusMove::Left:
            return {-1, 0};
        case FocusMove::Right:
            return {1, 0};
        case FocusMove::Up:
            return {0, -1};
        case FocusMove::Down:
            return {0, 1};
        case FocusMove::None:
            break;
    }
    return {0, 0};
}

int nextFocus(const std::vector<UiRectF>& rects, const UiRectF& from, FocusMove move) {
    Vec2 dir = focusDirection(move);
    if (dir == Vec2(0, 0)) return -1;
    const bool horizontal = dir.x != 0;
    const Vec2 start = from.center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < rects.size(); ++i) {
        const UiRectF& r = rects[i];
        Vec2 d = r.center() - start;
        float along = glm::dot(d, dir);
        // Skips centres at most half a pixel ahead, which drops `from` itself when it is in the
        // list, and NaN distances too.
        if (!(along > 0.5f)) continue;
        bool overlaps = horizontal ? (r.min.y < from.max.y && r.max.y > from.min.y)
                                   : (r.min.x < from.max.x && r.max.x > from.min.x);
        float sideways = overlaps ? 0.0f : std::abs(horizontal ? d.y : d.x);
        // Moving right from a centre at (0, 0), an overlapping rectangle centred at (100, 10)
        // scores 100. One at (60, 50) that does not overlap scores 60 + 2 * 50 = 160 and loses.
        float score = along + 2.0f * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int topLeftFocus(const std::vector<UiRectF>& rects) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < rects.size(); ++i) {
        // With y running down, min is the top-left corner, and its length is the distance to the
        // window's origin.
        float d = glm::length(rects[i].min);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int nearestFocus(const std::vector<UiRectF>& rects, Vec2 point) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < rects.size(); ++i) {
        float d = glm::length(rects[i].center() - point);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace rf
