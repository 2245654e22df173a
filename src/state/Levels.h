#pragma once
// Level numbering of the three modes and the progress rules.
//
// CurrentLevel <= 40: free-ride level CurrentLevel; 41-60: challenge mode (level
// CurrentLevelSecondMode); above 60: race mode (level CurrentLevelThirdMode).
#include <optional>
#include <string>

#include "state/Keys.h"

namespace rf {

enum class GameMode { FreeRide, Challenge, Race };

namespace levels {

inline constexpr int kFreeRideLevels = 40;
inline constexpr int kChallengeLevels = 20;
inline constexpr int kRaceLevels = 8;
// CurrentLevel while a level of the mode is played.
inline constexpr int kChallengeCurrentLevel = 41;
inline constexpr int kRaceCurrentLevel = 61;
// "Levels" + "LevelsSecondMode" that opens the race mode.
inline constexpr int kRaceUnlockSum = 40;

// The mode of a CurrentLevel value.
constexpr GameMode modeOf(int currentLevel) {
    return currentLevel <= 40   ? GameMode::FreeRide
           : currentLevel <= 60 ? GameMode::Challenge
                                : GameMode::Race;
}
// The level within its mode.
constexpr int levelInMode(int currentLevel, int secondMode, int thirdMode) {
    switch (modeOf(currentLevel)) {
        case GameMode::FreeRide:
            return currentLevel;
        case GameMode::Challenge:
            return secondMode;
        case GameMode::Race:
            return thirdMode;
    }
    return currentLevel;
}

// The running level, from MenuManager's statics.
GameMode runningMode();
int runningLevelInMode();

// The progress key of a mode: "Levels", "LevelsSecondMode", "LevelsThirdMode".
const IntKey& progressKey(GameMode mode);
// The stars key of a level of a mode ("FreeStars12", "ChallengeStars3"); none for race levels
// (and for a level outside the mode's range).
std::optional<std::string> starsKey(GameMode mode, int level);
// The same for the running level.
const IntKey& runningProgressKey();
std::optional<std::string> runningStarsKey();

// The mode's progress value (highest completed level) and its next playable level.
int completed(GameMode mode);
int nextPlayable(GameMode mode);
// Whether a level of a mode may be played: level <= progress + 1 (and within the mode).
bool isPlayable(GameMode mode, int level);

// Progress update after a level of a mode is completed or skipped: the key takes the level
// number when that number is >= its value (replaying an earlier level never lowers progress).
// Returns whether the key was written.
bool recordProgress(GameMode mode, int level);
// Stars update after a completion: the stars key of a free-ride or challenge level is
// overwritten with the run's stars (a worse run overwrites a better one); race levels store none.
// Returns whether a key was written.
bool recordStars(GameMode mode, int level, int stars);
// Stars of a level (0 before its first completion, and for race levels).
int stars(GameMode mode, int level);

// The race mode is open when "Levels" + "LevelsSecondMode" >= 40 or "MultiPlayer" = 1.
bool isRaceModeOpen();
// At a completion: "MultiPlayer" becomes 1 once the sum exceeds 39. Returns whether it is 1.
bool updateRaceUnlock();

// Launch counter of the ad manager's start-up: "CrossPlateFormAd" is set to 0 when absent,
// else to its value + 1. Returns the new value.
int countLaunch();
// Every menu start: "Bike0" = 1, so the first bike is always owned.
void grantFirstBike();

}  // namespace levels
}  // namespace rf
