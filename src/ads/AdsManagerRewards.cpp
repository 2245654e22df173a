// _ads_manager: the reward of a finished video. The networks' callbacks only schedule GetReward;
// it runs in the frame loop and pays what the scene's requester flags say.
#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace rf {

namespace {
constexpr int kMenuVideoCoins = 3000;
}  // namespace

void _ads_manager::GetReward() {
    if (isMenuScene()) {
        guarded(this, "menu video reward", [] {
            // A part video pays its part (or nothing when no flagged part has a video variant
            // waiting); the coins are for the menu's own video.
            if (ads::GarageVideoSide* garage = ads::garageSide(); garage && garage->anyPartVideoFlag()) {
                garage->RewardPartVideo();
                return;
            }
            state::set(keys::Coins, state::get(keys::Coins) + kMenuVideoCoins);
            if (ads::MenuVideoSide* menu = ads::menuSide()) menu->SetText();
        });
        return;
    }
    guarded(this, "level video reward", [] {
        ads::LevelVideoSide* level = ads::levelSide();
        if (!level) return;
        const bool skip = level->skipAd(), doubleCash = level->doubleCashAd(), video = level->videoAd();
        if (!skip && !doubleCash && !video) level->revive();
        if (skip)
            level->SkipPaanaal();
        else if (doubleCash)
            level->CashDoublerPaanaal();
        else if (video)
            level->clearVideoAd();
    });
}

}  // namespace rf
