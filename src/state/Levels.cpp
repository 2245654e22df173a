/*
 * Turns the menu's level statics into a mode and a level within it, and maps that pair to the
 * store keys of progress and stars. Progress and stars are written by separate calls. The race
 * unlock is computed from stored progress, so a completion counts towards it only if
 * recordProgress runs before updateRaceUnlock.
 */
#include "state/Levels.h"

#include "state/SharedStatics.h"

namespace rf::levels {

GameMode runningMode() {
    return modeOf(shared::MenuManager::CurrentLevel);
}

int runningLevelInMode() {
    return levelInMode(shared::MenuManager::CurrentLevel, shared::MenuManager::CurrentLevelSecondMode,
                       shared::MenuManager::CurrentLevelThirdMode);
}

const IntKey& progressKey(GameMode mode) {
    switch (mode) {
        case GameMode::Challenge:
            return keys::LevelsSecondMode;
        case GameMode::Race:
            return keys::LevelsThirdMode;
        case GameMode::FreeRide:
        default:
            return keys::Levels;
    }
}

std::optional<std::string> starsKey(GameMode mode, int level) {
    // The range is checked first because freeStars and challengeStars throw outside it; here such
    // a level gives no key.
    if (mode == GameMode::FreeRide && level >= 1 && level <= kFreeRideLevels) return keys::freeStars(level);
    if (mode == GameMode::Challenge && level >= 1 && level <= kChallengeLevels)
        return keys::challengeStars(level);
    return std::nullopt;
}

const IntKey& runningProgressKey() {
    return progressKey(runningMode());
}

std::optional<std::string> runningStarsKey() {
    return starsKey(runningMode(), runningLevelInMode());
}

int completed(GameMode mode) {
    return state::get(progressKey(mode));
}

int nextPlayable(GameMode mode) {
    return completed(mode) + 1;
}

bool isPlayable(GameMode mode, int level) {
    int count = mode == GameMode::FreeRide    ? kFreeRideLevels
                : mode == GameMode::Challenge ? kChallengeLevels
                                              : kRaceLevels;
    // With 12 completed, 13 is playable and 14 is not. With all 40 free-ride levels completed the
    // next would be 41, which the count rejects.
    return level >= 1 && level <= count && level <= nextPlayable(mode);
}

bool recordProgress(GameMode mode, int level) {
    const IntKey& key = progressKey(mode);
    // An equal level passes and is written again, so finishing level 12 with 12 stored still
    // returns true.
    if (level < state::get(key)) return false;
    state::set(key, level);
    return true;
}

bool recordStars(GameMode mode, int level, int starCount) {
    auto key = starsKey(mode, level);
    if (!key) return false;
    Store::setInt(*key, starCount);
    return true;
}

int stars(GameMode mode, int level) {
    auto key = starsKey(mode, level);
    return key ? Store::getInt(*key, keys::StarsDefault) : 0;
}

bool isRaceModeOpen() {
    return state::get(keys::Levels) + state::get(keys::LevelsSecondMode) >= kRaceUnlockSum ||
           state::get(keys::MultiPlayer) == 1;
}

bool updateRaceUnlock() {
    if (state::get(keys::Levels) + state::get(keys::LevelsSecondMode) > kRaceUnlockSum - 1)
        state::set(keys::MultiPlayer, 1);
    return state::get(keys::MultiPlayer) == 1;
}

int countLaunch() {
    // The key's default is also 0, so only its presence tells the first launch (0) from the second
    // (1).
    int value = Store::hasKey(keys::CrossPlateFormAd) ? state::get(keys::CrossPlateFormAd) + 1 : 0;
    state::set(keys::CrossPlateFormAd, value);
    return value;
}

void grantFirstBike() {
    Store::setInt(keys::bike(0), 1);
}

}  // namespace rf::levels
