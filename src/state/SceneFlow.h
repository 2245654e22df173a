#pragma once
// The game's scenes by build index and the moves between them.
//
//   0        permission gate (SplashScript)
//   1        start-up wait of the ad manager
//   2        main menu
//   3 - 42   free-ride levels 1-40 (level + 2)
//            challenge levels reuse free-ride scenes: 1-10 -> 33-42, 11 -> 32, 12-20 -> 23-31
//   43 - 50  race levels 1-8 (level + 42)
//
// A level scene never derives its level from its build index: it reads MenuManager's
// CurrentLevel / CurrentLevelSecondMode / CurrentLevelThirdMode, so one scene serves a free-ride
// and a challenge level.
#include <memory>

#include "state/Levels.h"

namespace rf {

struct AsyncSceneLoad;

namespace sceneflow {

inline constexpr int kPermissionGateScene = 0;
inline constexpr int kStartupWaitScene = 1;
inline constexpr int kMenuScene = 2;
inline constexpr int kFirstFreeRideScene = 3;
inline constexpr int kFirstRaceScene = 43;
inline constexpr int kSceneCount = 51;

// Build index of a level of a mode; -1 for a level outside the mode.
int freeRideScene(int level);
int challengeScene(int level);
int raceScene(int level);
int sceneOf(GameMode mode, int level);

// What the menu's level page loader does with slot `levelNum` (1-10) of the page at offset
// `modeNumber` (0, 10, 20, 30 free ride; 40, 50 challenge).
struct LevelChoice {
    int currentLevel = 0;
    int secondModeLevel = 0;  // only meaningful when currentLevel is 41
    int sceneIndex = -1;
};
LevelChoice pageSlotChoice(int modeNumber, int levelNum);

// ---- transitions from a running level (GameManager's "Next", "Retry", "Home", mode-end panel) ----

enum class NextLevel {
    Loading,       // the next level of the mode is loading; the statics already name it
    ModeFinished,  // the last level of the mode: nothing loads (the mode-end panel takes over)
};
// "Next": moves MenuManager's level statics on to the next level of the running mode and loads
// its scene (free ride: the next build index; challenge 11 and 12 jump to 32 and 23 at once;
// race: 42 + level). Nothing changes after free-ride 40, challenge 20 or race 8.
NextLevel loadNextLevel();
// "Retry" and revive: the running scene again, at the end of this frame.
void reloadLevel();
// "Home" (its delayed loadlevel): the menu, asynchronously.
std::shared_ptr<AsyncSceneLoad> loadMenuAsync();
// The mode-end panel's buttons: the menu at the end of this frame.
void loadMenu();
// The start-up chain: the scene after the running one, at the end of this frame.
void loadFollowingScene();

}  // namespace sceneflow
}  // namespace rf
