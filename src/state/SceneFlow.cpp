/*
 * Maps levels to scene indices and moves the game between scenes. The menu statics say which level
 * runs, while the engine's active scene says where it is loaded; loadNextLevel advances both, and
 * its relative steps work only while the two agree. At the last level of a mode it changes neither
 * and reports the mode as finished.
 */
#include "state/SceneFlow.h"

#include "platform/core/Engine.h"
#include "state/SharedStatics.h"

namespace rf::sceneflow {

int freeRideScene(int level) {
    return level >= 1 && level <= levels::kFreeRideLevels ? level + 2 : -1;
}

int challengeScene(int level) {
    // Challenges reuse free-ride scenes in three runs: 1-10 are scenes 33-42, 11 is scene 32 and
    // 12-20 are scenes 23-31.
    if (level >= 1 && level <= 10) return level + 32;
    if (level == 11) return 32;
    if (level >= 12 && level <= levels::kChallengeLevels) return level + 11;
    return -1;
}

int raceScene(int level) {
    return level >= 1 && level <= levels::kRaceLevels ? level + 42 : -1;
}

int sceneOf(GameMode mode, int level) {
    switch (mode) {
        case GameMode::FreeRide:
            return freeRideScene(level);
        case GameMode::Challenge:
            return challengeScene(level);
        case GameMode::Race:
            return raceScene(level);
    }
    return -1;
}

LevelChoice pageSlotChoice(int modeNumber, int levelNum) {
    LevelChoice choice;
    // The mode number is the offset of the page's first slot: slot 3 with offset 10 is free-ride
    // level 13, scene 15.
    const int pageLevel = levelNum + modeNumber;
    if (pageLevel <= levels::kFreeRideLevels) {
        choice.currentLevel = pageLevel;
        choice.sceneIndex = pageLevel + 2;
        return choice;
    }
    choice.currentLevel = levels::kChallengeCurrentLevel;
    if (modeNumber == 40) {
        choice.secondModeLevel = levelNum;
        choice.sceneIndex = levelNum + 32;
    } else {
        choice.secondModeLevel = levelNum + 10;
        // With offset 50, slot 1 is challenge 11 in scene 32 and slot 2 is challenge 12 in scene 2
        // + 50 - 29 = 23, matching challengeScene.
        choice.sceneIndex = levelNum == 1 ? 32 : levelNum + modeNumber - 29;
    }
    return choice;
}

NextLevel loadNextLevel() {
    Engine& engine = Engine::current();
    switch (levels::runningMode()) {
        case GameMode::FreeRide:
            if (shared::MenuManager::CurrentLevel >= levels::kFreeRideLevels) return NextLevel::ModeFinished;
            // Free-ride scenes are consecutive, so the next level is one scene on.
            engine.loadSceneAsync(engine.activeSceneIndex() + 1);
            shared::MenuManager::CurrentLevel += 1;
            return NextLevel::Loading;
        case GameMode::Challenge: {
            if (shared::MenuManager::CurrentLevelSecondMode >= levels::kChallengeLevels)
                return NextLevel::ModeFinished;
            // Raised before loading because the choice of scene below depends on the new level.
            // After challenge 10 (scene 42) a plain step would land on scene 43, the first race.
            const int next = ++shared::MenuManager::CurrentLevelSecondMode;
            shared::MenuManager::CurrentLevel = levels::kChallengeCurrentLevel;
            // Challenge 11 and 12 leave the run of consecutive scenes, so they are jumped to.
            if (next == 11 || next == 12)
                engine.loadScene(challengeScene(next));
            else
                engine.loadSceneAsync(engine.activeSceneIndex() + 1);
            return NextLevel::Loading;
        }
        case GameMode::Race: {
            if (shared::MenuManager::CurrentLevelThirdMode >= levels::kRaceLevels)
                return NextLevel::ModeFinished;
            const int next = ++shared::MenuManager::CurrentLevelThirdMode;
            shared::MenuManager::CurrentLevel = levels::kRaceCurrentLevel;
            // The scene comes from the race number, so this step does not depend on the active
            // scene.
            engine.loadSceneAsync(raceScene(next));
            return NextLevel::Loading;
        }
    }
    return NextLevel::ModeFinished;
}

void reloadLevel() {
    Engine& engine = Engine::current();
    engine.loadScene(engine.activeSceneIndex());
}

std::shared_ptr<AsyncSceneLoad> loadMenuAsync() {
    return Engine::current().loadSceneAsync(kMenuScene);
}

void loadMenu() {
    Engine::current().loadScene(kMenuScene);
}

void loadFollowingScene() {
    Engine& engine = Engine::current();
    engine.loadScene(engine.activeSceneIndex() + 1);
}

}  // namespace rf::sceneflow
