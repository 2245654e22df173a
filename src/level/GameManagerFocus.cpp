// GameManager: the application losing and regaining focus during a level.
#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "state/Keys.h"
#include "state/SharedStatics.h"

namespace rf {

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        state::set(keys::ChristmasTimeRunning, christmasTime);
        isFirstTime = false;
        AudioListener::setPaused(true);
        levelads::DesssssRelatedToSize();
        levelads::DessssBanner();
        if (settingsManagerFocusLost()) Time::setTimeScale(0.0f);
        return;
    }
    AudioListener::setPaused(false);
    christmasTime = state::get(keys::ChristmasTimeRunning);
    if (isFirstTime) return;
    if (!isShowing(LevelPausePanel)) {
        Time::setTimeScale(1.0f);
        invoke("ReturnedFromFocused", 0.5f);
    } else {
        levelads::showBannerTopRight();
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
        levelads::showBannerTopRight();
        AudioListener::setPaused(true);
    }
    settingsManagerFocusReturned();
}

}  // namespace rf
