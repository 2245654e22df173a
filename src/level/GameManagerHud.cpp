// GameManager: the HUD counters, which driving controls show, and the banner placeholders.
#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "platform/text/Format.h"
#include "platform/ui/Label.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"

namespace rf {

// Keeps the HUD in step with the level: the flip counter, the driving buttons, the panel as a
// whole and the banner placeholders. Showing the buttons just makes them visible, but hiding them
// also lets go of the controls they held.
void GameManager::CountFlipsandSet() {
    // Without a LevelManager the target reads 0; with one, a single flip out of three shows as
    // 1/3.
    const int target = LevelManager::inst ? LevelManager::inst->targetFlips : 0;
    if (Label* counter = flipCounter.get())
        counter->text = text::concat(state::get(keys::Flips), "/", target);
}

void GameManager::ShowControls() {
    for (const Ref<GameObject>* b :
         {&jumpButton, &rightButton, &leftButton, &throttleButton, &brakeButton, &pauseButton})
        show(*b, true);
}

void GameManager::HideControls() {
    for (const Ref<GameObject>* b : {&jumpButton, &rightButton, &leftButton, &throttleButton, &brakeButton})
        show(*b, false);
    if (Motorcycle_Controller* bike = motorcycle.get()) bike->Fffff();
    show(pauseButton, false);
    // A button hidden while pressed may not report its release, so the controls are let go here.
    // Throttle and brake use their handlers, which also update the race animator and the training
    // checks.
    isThrottledefine(false);
    isleftside = false;
    isRightside = false;
    isbrakedefine(false);
}

void GameManager::EnableControl() {
    show(HUDPanel, true);
}
void GameManager::DiscableControl() {
    show(HUDPanel, false);
}
void GameManager::hideHud() {
    show(HUDPanel, false);
}

void GameManager::GameBannerContainerEnable() {
    show(bannerContainerComp, true);
    show(bannerContainerPause, true);
    show(bannerContainerFail, true);
}

void GameManager::GameBannerContainerDisable() {
    show(bannerContainerComp, false);
    show(bannerContainerPause, false);
    show(bannerContainerFail, false);
}

void GameManager::HideBanner() {
    levelads::hideBannerRelatedToSize();
}

}  // namespace rf
