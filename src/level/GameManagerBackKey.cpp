// GameManager: the device's back key (Escape, a gamepad's Back) in a level. During the ride it
// pauses and resumes; on the panels that end a ride it is the way out: it turns down a revive
// or respawn offer, closes the coin notice, and otherwise leaves for the menu as "Home" would.
// On the crash photo it closes the photo.
#include "level/GameManager.h"
#include "level/SettingManagment.h"

namespace rf {

void GameManager::backKey() {
    // The panels as they stood when the key went down: what the key does below must not carry
    // on into a panel it has just opened or closed in this frame.
    const bool ridingOnOffer =
        isShowing(LevelFailedPanel) && (failSectionShowing(1) || failSectionShowing(5));
    const bool coinNoticeShowing = isShowing(NotEnoughCoins);
    const bool failPanelShowing = isShowing(LevelFailedPanel);
    const bool completePanelShowing = isShowing(LevelCompletepanel);
    const bool ratingPromptShowing = isShowing(rateUsPanelShow);

    if (snapOpen_) {
        // On the crash photo the key is the way out: "no" to the save question, else CLOSE.
        if (isShowing(AskPermissionPanel))
            answerSavePermission(false);
        else
            closeSnap(0.1f, false);
        return;
    }
    if (isShowing(settings)) {
        // The settings screen steps back to the pause panel, as its BACK button does.
        if (SettingManagment* screen = SettingManagment::ins.get()) screen->DisableSettings();
        return;
    }
    if (isShowing(LevelPausePanel)) {
        resume();
    } else {
        const bool endPanelShowing = isShowing(LevelFailedPanel) || isShowing(LevelCompletepanel) ||
                                     isShowing(rateUsPanelShow) || isShowing(settings) ||
                                     isShowing(contract) || isShowing(Race_Lost) || isShowing(Race_Won) ||
                                     isShowing(forcefullyFailedPanel) || isShowing(flipInformationPanel) ||
                                     isShowing(congoPanelForMultiplayer);
        if (!endPanelShowing && isShowing(HUDPanel)) pause();
    }
    if (isShowing(rateUsPanelShow)) {
        show(rateUsPanelShow, false);
        RateUsLaterFunction();
    }
    if (isFailRewarded) {
        showFailSection(1, false);
        showFailSection(0, true);
        showFailSection(5, false);
    }

    leaveRideOverPanel(failPanelShowing && !ridingOnOffer, coinNoticeShowing,
                       completePanelShowing && !ratingPromptShowing);
}

void GameManager::leaveRideOverPanel(bool failOptionsShowing, bool coinNoticeShowing,
                                     bool completePanelShowing) {
    // Already on the way out: a second press must not start the menu load twice.
    if (isShowing(loading)) return;
    if (coinNoticeShowing) {
        show(NotEnoughCoins, false);
        return;
    }
    if (isShowing(EquipBikePopUp)) return;  // the gift popup wants an answer first
    if (failOptionsShowing || completePanelShowing) Buttonsargs("Home");
}

bool GameManager::failSectionShowing(int index) const {
    GameObject* section = failSection(index);
    return section && section->activeSelf();
}

}  // namespace rf
