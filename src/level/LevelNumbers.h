#pragma once
// Which level is running, as the level scene sees it.
#include "state/Levels.h"
#include "state/SharedStatics.h"

namespace rf::level {

inline int currentLevel() {
    return shared::MenuManager::CurrentLevel;
}
inline bool isFreeRide() {
    return shared::MenuManager::CurrentLevel <= levels::kFreeRideLevels;
}
inline bool isChallenge() {
    return levels::modeOf(shared::MenuManager::CurrentLevel) == GameMode::Challenge;
}
inline bool isRace() {
    return levels::modeOf(shared::MenuManager::CurrentLevel) == GameMode::Race;
}
// The challenge level while a challenge level runs, else 0 (the stored number of another mode
// does not count).
inline int challengeLevel() {
    return isChallenge() ? shared::MenuManager::CurrentLevelSecondMode : 0;
}
inline int raceLevel() {
    return isRace() ? shared::MenuManager::CurrentLevelThirdMode : 0;
}
// The level number within its mode (the number the player sees).
inline int levelInMode() {
    return levels::runningLevelInMode();
}

// The version code appended to analytics event names; the menu holds it.
int versionCode();

}  // namespace rf::level
