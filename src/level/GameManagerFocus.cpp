// GameManager: the application losing and regaining focus during a level. While the window is
// away (focus lost, or minimised) the level stands still: the bike, the clock and every timed
// sequence wait for the return. A visit to a social page from the settings screen is timed
// here: leaving starts the settings screen's share timer, the return finishes it.
#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "level/SettingManagment.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "state/Keys.h"
#include "state/SharedStatics.h"

namespace rf {

void GameManager::OnApplicationFocus(bool focused) {
    if (focused)
        focusGained();
    else
        focusLost();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        focusLost();
    else
        focusGained();
}

void GameManager::focusLost() {
    if (awayFromLevel_) return;
    awayFromLevel_ = true;
    state::set(keys::ChristmasTimeRunning, christmasTime);
    isFirstTime = false;
    AudioListener::setPaused(true);
    levelads::DesssssRelatedToSize();
    levelads::DessssBanner();
    // The settings screen only starts its share timers here; the level stops whether or not
    // one exists.
    settingsManagerFocusLost();
    timeScaleBeforeAway_ = Time::timeScale();
    Time::setTimeScale(0.0f);
}

void GameManager::focusGained() {
    // The focus that comes with the level's start is not a return.
    const bool returning = awayFromLevel_;
    awayFromLevel_ = false;
    AudioListener::setPaused(false);
    christmasTime = state::get(keys::ChristmasTimeRunning);
    if (isFirstTime || !returning) return;
    if (isShowing(settings)) {
        // Back to the settings screen of the pause: the game stays paused as it was left, and
        // the return steps (the share timer among them) run at once, paused or not.
        Time::setTimeScale(timeScaleBeforeAway_);
        invoke("ReturnedFromFocused", 0.0f);
    } else if (!isShowing(LevelPausePanel)) {
        Time::setTimeScale(1.0f);
        invoke("ReturnedFromFocused", 0.5f);
    } else {
        // Back to the pause panel: the game stays paused as it was left.
        Time::setTimeScale(timeScaleBeforeAway_);
        levelads::showBannerTopRight(ads::AdPlacement::Pause);
    }
}

void GameManager::ReturnedFromFocused() {
    if (!shared::MenuManager::musiconoff) stopLevelMusic();
    AudioListener::setPaused(!shared::MenuManager::soundonoff);
    const bool sectionShowing = [&] {
        GameObject* freeRespawn = failSection(5);
        GameObject* third = failSection(3);
        return (freeRespawn && freeRespawn->activeInHierarchy()) || (third && third->activeInHierarchy());
    }();
    if (pauseCompleteOrFailShowing() && !isShowing(revivePanal) && !sectionShowing) {
        levelads::showBannerTopRight(isShowing(LevelCompletepanel) ? ads::AdPlacement::LevelComplete
                                     : isShowing(LevelFailedPanel) ? ads::AdPlacement::LevelFail
                                                                   : ads::AdPlacement::Pause);
        AudioListener::setPaused(true);
    }
    settingsManagerFocusReturned();
}

bool GameManager::settingsManagerFocusLost() {
    SettingManagment* screen = SettingManagment::ins.get();
    if (!screen) return false;
    if (screen->socialVisitPending()) screen->InitilizeTwitterTimer();
    return true;
}

void GameManager::settingsManagerFocusReturned() {
    if (SettingManagment* screen = SettingManagment::ins.get(); screen && screen->socialVisitPending())
        screen->FinalTwitterTimer();
}

}  // namespace rf
