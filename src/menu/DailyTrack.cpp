/*
 * Turns a scroll position, a day index or a number of seconds into what the daily reward panel
 * shows.
 */
#include "menu/DailyTrack.h"

#include "platform/text/Format.h"

namespace rf::daily {

int dayUnderScroll(float p) {
    // Upper bounds of each day's stretch of the list.
    constexpr std::array<float, kTrackDays> kUpTo{0.1f, 0.25f, 0.44f, 0.59f, 0.74f, 0.845f, 1.0f};
    // Each upper bound belongs to its own day: 0.25 gives 1, 0.26 gives 2.
    for (int d = 0; d < kTrackDays; ++d)
        if (p <= kUpTo[static_cast<size_t>(d)]) return d;
    return -1;
}

const char* scrolledPrizeText(int day) {
    return day == kTrackDays - 1 ? "SURPRISE" : kTrack.at(static_cast<size_t>(day)).prizeText;
}

std::string countdownText(int s) {
    return text::format("{0:0}:{1:0}:{2:0}", s / 3600 - (s / 86400) * 24, s / 60 - (s / 3600) * 60, s % 60);
}

}  // namespace rf::daily
