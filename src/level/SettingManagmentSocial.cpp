// SettingManagment: the social row of the level's settings screen. The tile's button opens the
// address (SocialMediaLinks) after marking which visit is pending; the reward is decided when
// the player comes back to the game (the level's focus handling calls the two timers).
#include "level/SettingManagment.h"
#include "platform/text/DeviceClock.h"
#include "platform/ui/Label.h"
#include "state/Keys.h"

namespace rf {

namespace {
constexpr int kSocialReward = 1000;
constexpr const char* kClaimed = "CLAIMED";
// Entries of coinsIcons and socialMediaTexts.
constexpr int kChannel = 0, kPage = 1, kAccount = 2;
}  // namespace

void SettingManagment::socialRowAtStart() const {
    // The page and the account pay once per player: a claimed one shows so from the start.
    if (state::get(keys::FacebookClicked) != 0) showClaimed(kPage);
    if (state::get(keys::TwitterClicked) != 0) showClaimed(kAccount);
}

void SettingManagment::showClaimed(int entry) const {
    const auto i = static_cast<size_t>(entry);
    if (i < coinsIcons.size())
        if (GameObject* icon = coinsIcons[i].get()) icon->setActive(false);
    if (i < socialMediaTexts.size())
        if (Label* text = socialMediaTexts[i].get()) text->text = kClaimed;
}

void SettingManagment::FB() {
    isFBSharing = true;
    isTwitterSharing = false;
}

void SettingManagment::TW() {
    isTwitterSharing = true;
    isFBSharing = false;
}

// The channel pays nothing: the visit is only marked as made.
void SettingManagment::YT() {
    isFBSharing = false;
    isTwitterSharing = false;
    showClaimed(kChannel);
}

void SettingManagment::InitilizeTwitterTimer() {
    startTime = DeviceClock::localNow();
}

void SettingManagment::FinalTwitterTimer() {
    endTime = DeviceClock::localNow();
    if ((endTime - startTime).totalSeconds() < mainTIme) {
        isFBSharing = false;
        isTwitterSharing = false;
        return;
    }
    // A network already claimed (in the menu or an earlier level) pays nothing again.
    auto claim = [&](const IntKey& key, int entry) {
        if (state::get(key) == 0) {
            state::set(keys::Coins, state::get(keys::Coins) + kSocialReward);
            state::set(key, 1);
        }
        showClaimed(entry);
    };
    if (isTwitterSharing) {
        claim(keys::TwitterClicked, kAccount);
        isTwitterSharing = false;
    } else if (isFBSharing) {
        claim(keys::FacebookClicked, kPage);
        isFBSharing = false;
    }
}

}  // namespace rf
