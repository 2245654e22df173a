// STAND-IN until level scripting and ambience are built: the GameManager operations that belong
// to them do nothing yet. That work replaces this file with the real sky, headlights, rain and
// lightning and the intro's control hiding.
#include "level/GameManager.h"

namespace rf {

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

// ---- link to the intro ----
// The intro's behaviour that hides the driving controls for its first 4.01 s
// (HideandShowControls) comes with level scripting; until then the intro has none to switch.
void GameManager::setGo321ControlHiding(bool) {}

}  // namespace rf
