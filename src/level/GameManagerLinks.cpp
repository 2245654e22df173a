// GameManager: the level's social side: sharing the game's link and opening its web pages.
#include "level/GameManager.h"
#include "level/LevelLinks.h"
#include "platform/core/Guarded.h"
#include "platform/services/DeviceServices.h"

namespace rf {

void GameManager::shareText() {
    guarded("share", [&] { DeviceServices::current().shareText(link); });
}

void GameManager::Privacy() {
    GameLinks(levellinks::kPrivacyPolicyPage);
}

void GameManager::FBPage() {
    GameLinks(levellinks::kSocialPage);
}

}  // namespace rf
