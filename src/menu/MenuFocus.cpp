// MenuManager: leaving and returning to the application while the menu runs. Pausing counts as
// losing focus, resuming as regaining it.
#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"

namespace rf {

using menu::showing;

namespace {
constexpr float kAwayTimeScale = 0.0001f;

// The garage's part customisation view; the banner stays hidden over it.
bool customisationViewOpen(const MenuManager& menu) {
    return false;
}
}  // namespace

void MenuManager::OnApplicationFocus(bool focused) {
    if (focused)
        focusGained();
    else
        focusLost();
}

void MenuManager::OnApplicationPause(bool paused) {
    if (paused)
        focusLost();
    else
        focusGained();
}

void MenuManager::focusLost() {
    state::set(keys::ChristmasTimeRunning, christmasTime);
    isFirstTime = false;
    DisableSounds();
    if (socialVisitPending()) InitilizeTwitterTimer();
    guarded("menu banners", [] {
        menuads::DesssssRelatedToSize();
        menuads::DessssBanner();
    });
    Time::setTimeScale(kAwayTimeScale);
}

void MenuManager::focusGained() {
    christmasTime = state::get(keys::ChristmasTimeRunning);
    const bool menuShowing = showing(menuPanel);
    const bool exitShowing = showing(exitPanel);
    guarded("menu banners", [&] {
        if (menuShowing || !exitShowing) {
            if (showing(bikeSelectionPanel) && customisationViewOpen(*this))
                menuads::hideBanner();
            else
                menuads::_show_pelto_Banner(ads::AdPosition::Top, ads::AdPlacement::LevelSelection);
        } else {
            menuads::hideBanner();
            menuads::_show_pelto_Banner_according_deviceSize(ads::AdPosition::TopRight,
                                                             ads::AdPlacement::Quit);
        }
    });
    // The focus gain that comes with the launch is not a return.
    if (isFirstTime) return;
    Time::setTimeScale(1.0f);
    invoke("ReturnedFromFocused", 0.5f);
}

void MenuManager::ReturnedFromFocused() {
    AudioListener::setPaused(!soundonoff);
    EnnableSounds();
    if (socialVisitPending()) FinalTwitterTimer();
}

void MenuManager::EnnableSounds() {
    if (AudioSource* music = mainmenumusic.get()) {
        music->setLoop(true);
        // Music switched off stays off when the player comes back to the game.
        if (musiconoff) music->play();
    }
}

void MenuManager::DisableSounds() {
    if (AudioSource* music = mainmenumusic.get()) {
        music->setLoop(false);
        music->stop();
    }
}

}  // namespace rf
