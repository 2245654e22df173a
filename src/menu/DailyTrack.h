#pragma once
// The seven-day reward track: what each day pays, how the panel names it, and where the day
// list scrolls to show it. One claim per 24 hours; "Day" counts the claims made so far.
#include <array>
#include <string>

namespace rf::daily {

inline constexpr int kTrackDays = 7;
// The wait between two claims, in seconds.
inline constexpr float kRewardWaitSeconds = 86400.0f;

struct TrackDay {
    const char* title;      // "DAY - 1"
    const char* prizeText;  // what the day pays, as the panel says it
    int coins;              // added to "Coins"
    int bike;               // bike index whose ownership key the day sets, or -1
    float scrollPosition;   // the day list's position while this is the current day
};

// Indexed by "Day" before the claim (0-6). Bike numbers in the texts count from 1.
inline constexpr std::array<TrackDay, kTrackDays> kTrack{{
    {"DAY - 1", "1000 COINS + Bike 1", 1000, 0, 0.01f},
    {"DAY - 2", "2000 COINS", 2000, -1, 0.16f},
    {"DAY - 3", "BIKE 2 ", 0, 1, 0.325f},
    {"DAY - 4", "3000 COINS", 3000, -1, 0.5f},
    {"DAY - 5", "4000 COINS", 4000, -1, 0.7f},
    {"DAY - 6", "5000 COINS", 5000, -1, 0.8f},  // inside day 6's stretch of the list
    {"DAY - 7", "BIKE 6", 0, 5, 1.0f},
}};

// The day (0-6) under the day list when it stands at normalised position `p`, or -1 past the
// end (p > 1), where the panel leaves its texts as they are.
int dayUnderScroll(float p);
// The prize text while the player scrolls: the last day keeps its prize a surprise.
const char* scrolledPrizeText(int day);

// Seconds as the countdown shows them, "hours:minutes:seconds" without leading zeros
// (23 h 5 min 9 s -> "23:5:9"); whole days are dropped.
std::string countdownText(int seconds);

}  // namespace rf::daily
