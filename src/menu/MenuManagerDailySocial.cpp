// MenuManager: the free-coins panel. A visit to the game's social page or the maker's account
// pays 1000 coins once, when the player comes back after at least `mainTIme`; the share button
// pays 3000 coins behind its cooldown; a rewarded video pays through the ad manager.
#include "ads/ShareCooldown.h"
#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/services/DeviceServices.h"
#include "platform/text/DeviceClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "state/Keys.h"

namespace rf {

namespace {
constexpr int kSocialReward = 1000;
constexpr int kShareReward = 3000;
constexpr const char* kClaimed = "CLAIMED";
// Entries of claimedTxt.
constexpr int kChannelText = 0, kPageText = 1, kAccountText = 2;

// Unset entries are passed over. This blocks the press and leaves the button's visibility as it
// was.
void setClickable(const std::vector<Ref<Button>>& pair, bool clickable) {
    for (const auto& b : pair)
        if (Button* button = b.get()) button->interactable = clickable;
}
void setEntry(const std::vector<Ref<Label>>& texts, int i, const std::string& text) {
    if (static_cast<size_t>(i) < texts.size()) menu::setText(texts[static_cast<size_t>(i)], text);
}
// An index past the end is skipped here, whereas the list form of menu::show reads with at() and
// would throw.
void showEntry(const std::vector<Ref<GameObject>>& list, int i, bool visible) {
    if (static_cast<size_t>(i) < list.size()) menu::show(list[static_cast<size_t>(i)], visible);
}
void openPage(const std::string& address) {
    guarded("menu social page", [&] { DeviceServices::current().openUrl(address); });
}
void addCoins(int amount) {
    state::set(keys::Coins, state::get(keys::Coins) + amount);
}
}  // namespace

// The stored click flag of each network decides both things at once: a claimed one gets dead
// buttons and the CLAIMED text, an unclaimed one gets live buttons and keeps the text it has.
void MenuManager::socialButtonsAtStart() {
    struct Network {
        const std::vector<Ref<Button>>& buttons;
        const IntKey& key;
        int text;
    };
    for (const Network& n : {Network{youtubeButton, keys::YouTubeClicked, kChannelText},
                             Network{FacebookButton, keys::FacebookClicked, kPageText},
                             Network{twitterButton, keys::TwitterClicked, kAccountText}}) {
        const bool done = state::get(n.key) != 0;
        setClickable(n.buttons, !done);
        if (done) setEntry(claimedTxt, n.text, kClaimed);
    }
    // No visit is pending once the menu is set up, so a return is paid or refused for a press made
    // after this point.
    isTwitterSharing = isFacebookSharing = isEmail = isSharing = false;
    showEntry(notAvailableRew, 0, false);
    showEntry(notAvailableRew, 1, false);
}

bool MenuManager::socialVisitPending() const {
    return isTwitterSharing || isFacebookSharing || isEmail || isSharing;
}

// The flag is how the return is later matched to the page: FinalTwitterTimer reads it to pick the
// claim or the message.
void MenuManager::Like() {
    isFacebookSharing = true;
    openPage(facebookLink);
}

void MenuManager::Follow() {
    isTwitterSharing = true;
    openPage(twitterLink);
}

// Stamps the start of a visit for whichever page was opened, not just the account. It has to run
// before FinalTwitterTimer, which subtracts this stamp.
void MenuManager::InitilizeTwitterTimer() {
    startTime = DeviceClock::localNow();
}

// Settles a return from a visit by the device clock. Reaching `mainTIme` exactly is enough: with
// 10 set, 10 seconds pay and 9 do not. The coins are added before any flag is read, so the caller
// has to know that a visit is pending.
void MenuManager::FinalTwitterTimer() {
    endTime = DeviceClock::localNow();
    if ((endTime - startTime).totalSeconds() >= mainTIme) {
        addCoins(kSocialReward);
        SetText();
        menu::show(claimTwitterReward, true);
        // One reward per return, for the first pending visit.
        if (isTwitterSharing) {
            state::set(keys::TwitterClicked, 1);
            setClickable(twitterButton, false);
            setEntry(claimedTxt, kAccountText, kClaimed);
            isTwitterSharing = false;
        } else if (isFacebookSharing) {
            state::set(keys::FacebookClicked, 1);
            setClickable(FacebookButton, false);
            setEntry(claimedTxt, kPageText, kClaimed);
            isFacebookSharing = false;
        } else if (isEmail) {
            // Mail and sharing drop their flag and store no claim, so no button is locked for
            // them.
            isEmail = false;
        } else if (isSharing) {
            isSharing = false;
        }
        return;
    }
    // Too short a visit pays nothing, and clearing all four flags below means the player has to
    // press again to start a new one.
    menu::show(didnotFollowTwitter, true);
    // Child 0 of the pop-up holds its two messages: 0 for the account, 1 for the page.
    if (GameObject* messages = menu::child(didnotFollowTwitter.get(), 0)) {
        GameObject* account = menu::child(messages, 0);
        GameObject* page = menu::child(messages, 1);
        // With neither page pending, both messages stay as they were.
        if (isFacebookSharing) {
            if (page) page->setActive(true);
            if (account) account->setActive(false);
        } else if (isTwitterSharing) {
            if (account) account->setActive(true);
            if (page) page->setActive(false);
        }
    }
    isTwitterSharing = isFacebookSharing = isEmail = isSharing = false;
}

// Pays unconditionally; the cooldown is not consulted here.
void MenuManager::ShareReward() {
    addCoins(kShareReward);
    SetText();
}

void MenuManager::checkTotalTimeForShare(bool reset) {
    ShareCooldown::running().checkTotalTimeForShare(reset, Sharebutton.get());
}

void MenuManager::WatchVideoReward() {
    guarded("menu rewarded video", [] { menuads::_show_rewarded_vexa_pelto(); });
}

// Shows up to three notices, then hides the same three after two seconds through the method named
// in the string, whose spelling has to match.
void MenuManager::NoVideoAvailable() {
    for (int i = 0; i < 3; ++i) showEntry(notAvailableRew, i, true);
    invoke("NoVideoAvailbeHide", 2.0f);
}

void MenuManager::NoVideoAvailbeHide() {
    for (int i = 0; i < 3; ++i) showEntry(notAvailableRew, i, false);
}

}  // namespace rf
