// STAND-IN until the in-level social and photo panels are built: the crash photo, sharing and web
// links of a level do nothing yet. They come with the level-scripting work, which replaces this
// file.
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

}  // namespace rf
