// GameManager: the level's social side: sharing the game's link and opening its web pages.
#include "level/GameManager.h"
#include "level/LevelLinks.h"
#include "platform/core/Guarded.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Label.h"

namespace rf {

void GameManager::shareText() {
    guarded("share", [&] {
        DeviceServices& services = DeviceServices::current();
        services.shareText(link);
        const std::optional<std::string> notice = services.takeNotice();
        if (Label* label = shareNotice.get(); label && notice) {
            label->text = *notice;
            label->gameObject().setActive(true);
        }
    });
}

void GameManager::Privacy() {
    GameLinks(levellinks::kPrivacyPolicyPage);
}

void GameManager::FBPage() {
    GameLinks(levellinks::kSocialPage);
}

}  // namespace rf
