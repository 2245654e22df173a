// MenuManager: the Back key, a panel-by-panel retreat that ends in the exit dialog. The first
// row that matches acts.
#include "garage/BikeCustomise.h"
#include "menu/ControlsSettings.h"
#include "menu/MenuAds.h"
#include "menu/MenuManager.h"
#include "menu/MenuObjects.h"
#include "platform/core/Guarded.h"

namespace rf {

using menu::show;
using menu::showing;

void MenuManager::back_operation() {
    if (showing(purchaseForcefullyPanl)) return;  // the proposal is left by its own buttons
    if (ControlsSettings* controlsPage = ControlsSettings::ins.get()) {
        controlsPage->BackKey();
        return;
    }
    if (showing(crossPlateFormAds)) {
        show(crossPlateFormAds, false);
        show(menuPanel, true);
    } else if (showing(exitPanel)) {
        buttonsargs("No");
    } else if (showing(settingsPanel)) {
        show(settingsPanel, false);
        show(menuPanel, true);
    } else if (showing(menuPanel) && showing(getCoinsPanel)) {
        if (showing(claimTwitterReward))
            show(claimTwitterReward, false);
        else if (showing(didnotFollowTwitter))
            show(didnotFollowTwitter, false);
        else
            show(getCoinsPanel, false);
    } else if (showing(menuPanel) && showing(dailyPanel)) {
        show(dailyPanel, false);
        show(menuPanel, true);
    } else if (showing(menuPanel)) {
        show(exitPanel, true);
        show(menuPanel, false);
        invoke("QuitAds", 0.1f);
    } else if (showing(bikeSelectionPanel)) {
        BikeCustomise* custom = BikeCustomise::Instance.get();
        if (custom && custom->closeTopNotice()) return;  // a notice over the garage closes first
        if (custom && custom->isOpen()) {
            custom->LeaveCustomisation();
            resetShowroomCamera();
        } else {
            leaveGarage();
        }
    } else if (showing(levelSelectionPanel)) {
        // Back from a level page goes to the page chooser it was opened from.
        show(levelSelectionPanel, false);
    } else if (showing(freeModeSelection) && !showing(multiplayerPopup)) {
        show(freeModeSelection, false);
        show(levelSelectionPanel, false);
        show(bikeSelectionPanel, true);
    } else if (showing(multiplayerPopup)) {
        show(multiplayerPopup, false);
    } else if (showing(LoadingPanel)) {
        return;
    } else if (showing(dailyPanel)) {
        show(dailyPanel, false);
        show(menuPanel, true);
    } else if (showing(multiLevelSelectionPanel)) {
        show(multiLevelSelectionPanel, false);
        show(combinedModeSelection, true);
    }
}

}  // namespace rf
