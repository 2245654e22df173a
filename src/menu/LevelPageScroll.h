#pragma once
// Where the level page's scroll view rests so that the next level to play is in view.
// Positions are the view's normalised horizontal position; values above 1 are passed on as
// they are (the view rests at its end).
#include <optional>

namespace rf::levelpage {

// Free-ride pages: by "Levels" relative to the page's offset. A page far behind or ahead of
// progress scrolls to the start.
float freeRideScroll(int levels, int modeNumber);
// Challenge pages: by "LevelsSecondMode" alone; nullopt leaves the position as it is.
std::optional<float> challengeScroll(int levelsSecondMode);

}  // namespace rf::levelpage
