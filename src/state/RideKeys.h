#pragma once
// Store keys of the ride recordings, the ghost and the personal bests.
#include <array>
#include <optional>
#include <string>

#include "state/Keys.h"
#include "state/Levels.h"

namespace rf {
namespace keys {

// 1 (the default): finished rides are recorded, the best one rides along as a ghost and the level
// page shows personal bests; 0: none of it, the game plays as it did before these existed.
inline constexpr IntKey RideGhosts{"RideGhosts", 1};
inline constexpr std::string_view BestTimePrefix = "BestTime";    // + "Free"/"Challenge" + level: seconds
inline constexpr std::string_view BestFlipsPrefix = "BestFlips";  // + "Free"/"Challenge" + level: flips

// The saved progress a ride depends on (which tutorial cards stop it, lean buttons or tilt):
// a recording keeps their values at the level's load and a replay starts from them.
inline constexpr std::array<std::string_view, 7> kRideStartKeys = {
    TutorialRace.name, TutorialRace_level1.name, TutorialBrake.name, TutorialLeftRight.name, control.name,
    Levels.name,       LevelsSecondMode.name};

// "BestTimeFree7", "BestFlipsChallenge12" (std::out_of_range for races and levels out of range).
std::string bestTime(GameMode mode, int level);
std::string bestFlips(GameMode mode, int level);

}  // namespace keys

namespace rides {
bool switchedOn();

struct PersonalBest {
    float time = 0.0f;
    int flips = 0;
};
// The fastest finish stored for a level, when there is one.
std::optional<PersonalBest> personalBest(GameMode mode, int level);
// Stores a finish; true when it is faster than the stored best (or the first).
bool notePersonalBest(GameMode mode, int level, float time, int flips);
// "47.3 s · 3 flips"
std::string bestText(const PersonalBest& best);
}  // namespace rides

}  // namespace rf
