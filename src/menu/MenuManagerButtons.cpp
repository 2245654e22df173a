// MenuManager: the button dispatcher, the exit dialog, cross-promotion, outside pages, banners.
#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Random.h"

namespace rf {

namespace {
void openPage(const std::string& address) {
    guarded("menu outside page", [&] { DeviceServices::current().openUrl(address); });
}
void showTopBanner() {
    guarded("menu banner",
            [] { menuads::_show_pelto_Banner(ads::AdPosition::Top, ads::AdPlacement::LevelSelection); });
}
void hideTopBanner() {
    guarded("menu banner", [] { menuads::hideBanner(); });
}
void showLargeBanner() {
    guarded("menu banner", [] {
        menuads::_show_pelto_Banner_according_deviceSize(ads::AdPosition::TopRight, ads::AdPlacement::Quit);
    });
}
}  // namespace

// Names are matched exactly, case included ("Next" but "buy"), and the first match acts. Code can
// press a button too: back_operation sends "No" when Back is hit on the exit dialog, so both ways
// out share one path.
void MenuManager::buttonsargs(const std::string& btnName) {
    if (btnName == "play") {
        openGarage();
    } else if (btnName == "Next") {
        browse(+1);
    } else if (btnName == "Prev") {
        browse(-1);
    } else if (btnName == "buy") {
        buyShownBike();
    } else if (btnName == "select") {
        rideShownBike();
    } else if (btnName == "select1" || btnName == "select2") {
        // Only closes the garage panel; no other panel is opened from here.
        menu::show(bikeSelectionPanel, false);
    } else if (btnName == "rateus") {
        openPage(rateUsLink);
    } else if (btnName == "more") {
        openPage(moreGamesLink);
    } else if (btnName == "Yes") {
        guarded("menu banner", [] { menuads::DesssssRelatedToSize(); });
        Engine::current().requestQuit();
    } else if (btnName == "No") {
        menu::show(exitPanel, false);
        menu::show(menuPanel, true);
        // The dialog schedules QuitAds 0.1 s after it opens. A "No" inside that time must cancel
        // the call, or the large banner would appear over the menu just restored.
        cancelInvoke("QuitAds");
        showTopBanner();
        guarded("menu banner", [] { menuads::hideBannerRelatedToSize(); });
    } else if (btnName == "LevelSelectionBack") {
        menu::show(levelSelectionPanel, false);
        menu::show(bikeSelectionPanel, true);
    } else {
        settingsButton(btnName);  // the settings panel's names; any other name does nothing
    }
}

// Swaps the banners at once and again through QuitAds; the Back key's route to the dialog relies
// on the delayed call alone.
void MenuManager::Quit() {
    menu::show(exitPanel, true);
    invoke("QuitAds", 0.1f);
    hideTopBanner();
    showLargeBanner();
}

// Invoked by its name as a string, so a rename must also reach Quit, back_operation and the
// cancelInvoke under "No".
void MenuManager::QuitAds() {
    hideTopBanner();
    showLargeBanner();
}

void MenuManager::CrossAd() {
    menu::show(crossPlateFormAds, true);
    menu::show(menuPanel, false);
    // The draw counts from 1 and the children from 0: a 1 shows child 0, a 3 shows child 2, the
    // last of the three promotions.
    const int promotion = Random::range(1, 4);
    if (GameObject* promotions = menu::child(crossPlateFormAds.get(), 0))
        if (GameObject* chosen = menu::child(promotions, promotion - 1)) chosen->setActive(true);
    hideTopBanner();
}

void MenuManager::CrossPlateAd() {
    menu::show(crossPlateFormAds, false);
    menu::show(menuPanel, true);
    showTopBanner();
}

// Also closes the promotion panel, so the player comes back to the title menu; GameLinks1 leaves
// the panels as they are.
void MenuManager::GameLinks(const std::string& link) {
    openPage(link);
    CrossPlateAd();
}

void MenuManager::GameLinks1(const std::string& link) {
    openPage(link);
}

void MenuManager::Privacy() {
    openPage(privacyLink);
}

void MenuManager::Stunt2() {
    openPage(otherGameLink);
}

void MenuManager::ShowBanner() {
    showTopBanner();
}

void MenuManager::HideBanner() {
    hideTopBanner();
}

// Over the free-ride chooser, Back closes this notice first and keeps the chooser open.
void MenuManager::MultiPopUp() {
    menu::show(multiplayerPopup, true);
}

void MenuManager::HideNotEnoughCoins() {
    menu::show(notEnoughCoins, false);
}

}  // namespace rf
