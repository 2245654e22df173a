// _ads_manager: the reward of a finished video. The networks' callbacks only schedule GetReward;
// it runs in the frame loop and pays what the scene's requester flags say.
#include "ads/AdSceneSides.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace rf {

namespace {

constexpr int kMenuVideoCoins = 3000;

// The store key of a video variant of a part, or "" when `variant` is not one.
std::string partVariantKey(ads::CustomPart part, int variant) {
    auto key = [variant](std::string_view prefix) { return std::string(prefix) + std::to_string(variant); };
    switch (part) {
        case ads::CustomPart::Handle:
            return variant == 1 || variant == 2 ? key(keys::HandlePrefix) : "";
        case ads::CustomPart::Tyre:
            return variant == 3 || variant == 4 ? key(keys::TyrePrefix) : "";
        case ads::CustomPart::Exhaust:
            return variant == 2 || variant == 3 ? key(keys::ExhaustPrefix) : "";
        case ads::CustomPart::NumberPlate:
            return variant == 1 || variant == 4 ? key(keys::NumberPlatePrefix) : "";
    }
    return "";
}

void payPartVariant(ads::GarageVideoSide& garage) {
    garage.hideConfirmDialog();
    for (ads::CustomPart part : ads::kCustomParts) {
        if (!garage.partFlag(part)) continue;
        const int variant = garage.waitingVariant(part);
        const std::string key = partVariantKey(part, variant);
        if (key.empty()) continue;
        Store::setInt(key, 1);
        garage.markClaimed(part, variant);
        garage.setPartFlag(part, false);  // the other parts' flags stay
        return;
    }
}

}  // namespace

void _ads_manager::GetReward() {
    if (isMenuScene()) {
        guarded(this, "menu video reward", [] {
            ads::GarageVideoSide* garage = ads::garageSide();
            bool partAsked = false;
            if (garage)
                for (ads::CustomPart part : ads::kCustomParts)
                    partAsked = partAsked || garage->partFlag(part);
            if (partAsked) {
                payPartVariant(*garage);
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
