// STAND-IN until the in-level social and photo panels and the settings screen are built: the crash
// photo, sharing and web links of a level do nothing yet, and no settings manager takes part in
// focus changes. The photo and social panels come with the level-scripting work, the settings
// manager with the economy and settings work; between them they replace this file.
#include "level/GameManager.h"

namespace rf {

// ---- crash photo and sharing ----
void GameManager::FailSnap() {}
void GameManager::ShowSnap() {}
void GameManager::HideSnappp() {}
void GameManager::SavePhoto(const std::shared_ptr<const Image>&) {}
std::string GameManager::ScreenShotName(int, int) {
    return {};
}
void GameManager::shareText() {}
void GameManager::Privacy() {}
void GameManager::FBPage() {}

// ---- the settings screen ----
// Its share timers on focus loss (returns whether a settings manager exists) and on the return.
bool GameManager::settingsManagerFocusLost() {
    return false;
}
void GameManager::settingsManagerFocusReturned() {}

}  // namespace rf
