// STAND-IN until level scripting and tutorials are built: the GameManager operations that belong
// to them do nothing yet. That work replaces this file with the real tutorial steps, the tutorial
// triggers' flags and the intro's control hiding.
#include "level/GameManager.h"

namespace rf {

// ---- tutorials ----
void GameManager::tutorialFunction(bool) {}
void GameManager::EnableTutoraialObjects() {}
void GameManager::DisableTutoraialObjects() {}
void GameManager::DisableTutoraialObjects_Level_1() {}
void GameManager::EnableBrakeTutorialControls() {}
void GameManager::DisableBrakeTutorialControls() {}
void GameManager::GameManagerTutorialEnable() {}
// The level-2 throttle training and the level-7 brake training, run from the driving buttons.
void GameManager::evaluateThrottleTraining(bool) {}
void GameManager::evaluateBrakeTraining(bool) {}

// ---- links to the tutorial triggers and the intro ----
// The tutorial triggers' flags: throttle training done (is3rdLevelTut), inside the training
// stretch (isTutorialTrigger), the in-air tutorial zone fired (isInAir).
void GameManager::setThrottleTrainingDone(bool) {}
void GameManager::setInThrottleTrainingStretch(bool) {}
void GameManager::clearInAirTutorial() {}
// The intro's behaviour that hides the driving controls for its first 4.01 s
// (HideandShowControls) comes with level scripting; until then the intro has none to switch.
void GameManager::setGo321ControlHiding(bool) {}

}  // namespace rf
