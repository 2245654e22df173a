#include "platform/host/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {
// Display times that land within this of a game frame boundary count as on it, so a display
// running at exactly the game's rate (or a multiple) never slips a frame to rounding.
constexpr double kBoundaryTolerance = 1e-6;
}  // namespace

int FramePacer::advance(double elapsed) {
    if (!(elapsed > 0.0) || !std::isfinite(elapsed)) return 0;
    owed_ += elapsed;
    const double whole = std::floor((owed_ + kBoundaryTolerance) / kGameFrame);
    int due = static_cast<int>(std::min(whole, 1e6));
    owed_ = std::max(0.0, owed_ - whole * kGameFrame);
    if (due > kMaxCatchUp) {
        dropped_ += (due - kMaxCatchUp) * kGameFrame;
        due = kMaxCatchUp;
    }
    return due;
}

}  // namespace rf
