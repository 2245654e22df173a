// Placeholder bodies for GameManager operations whose real code comes with other parts of the
// level (tutorials, ambience, the race opponent, the crash photo) and for the links to classes
// that do not exist yet (race coordinator, tutorial triggers, settings screen). The real ones
// replace these; until then each does nothing.
#include "level/GameManager.h"

namespace rf {

// ---- tutorials ----
void GameManager::tutorialFunction(bool isTutorial) {}
void GameManager::EnableTutoraialObjects() {}
void GameManager::DisableTutoraialObjects() {}
void GameManager::DisableTutoraialObjects_Level_1() {}
void GameManager::EnableBrakeTutorialControls() {}
void GameManager::DisableBrakeTutorialControls() {}
void GameManager::GameManagerTutorialEnable() {}
// The level-2 throttle training and the level-7 brake training, run from the driving buttons.
void GameManager::evaluateThrottleTraining(bool forward) {}
void GameManager::evaluateBrakeTraining(bool brake) {}

// ---- ambience ----
void GameManager::applySky() {}
void GameManager::applyNightSky() {}
void GameManager::HeadlightOn() {}
void GameManager::WaterDripping() {}
void GameManager::PlayLightning() {}
void GameManager::LightningOff() {}
void GameManager::PlaySound() {}
void GameManager::ResetOtherSounds() {}
void GameManager::SoundsOff() {}
void GameManager::SoundsOn() {}
void GameManager::RainOnOff() {}

// ---- race opponent ----
void GameManager::InstantiateAiBike() {}
int GameManager::GetRandomValue(int i) { return i; }

// ---- crash photo and sharing ----
void GameManager::FailSnap() {}
void GameManager::ShowSnap() {}
void GameManager::HideSnappp() {}
void GameManager::SavePhoto(const std::shared_ptr<const Image>& image) {}
std::string GameManager::ScreenShotName(int width, int height) { return {}; }
void GameManager::shareText() {}
void GameManager::Privacy() {}
void GameManager::FBPage() {}

// ---- links to other classes of the level ----
// The race coordinator's start flag (go_AI_bike).
void GameManager::setRaceStartFlag(bool on) {}
bool GameManager::raceStartFlag() const { return false; }
// The tutorial triggers' flags: throttle training done (is3rdLevelTut), inside the training
// stretch (isTutorialTrigger), the in-air tutorial zone fired (isInAir).
void GameManager::setThrottleTrainingDone(bool done) {}
void GameManager::setInThrottleTrainingStretch(bool inside) {}
void GameManager::clearInAirTutorial() {}
// The settings screen's share timers on focus loss (returns whether a settings manager exists)
// and on the return.
bool GameManager::settingsManagerFocusLost() { return false; }
void GameManager::settingsManagerFocusReturned() {}

}  // namespace rf
