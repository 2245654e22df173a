// GameManager: the pause cycle. Pausing hides the HUD and shows the pause panel at once, counts
// the pause 0.1 s later (every second pause of an attempt asks for an interstitial) and nearly
// stops the game 1.7 s after that; resuming restores full speed.
#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SharedStatics.h"

namespace rf {

namespace {
constexpr float kPausedTimeScale = 0.001f;
}

void GameManager::pause() {
    videoAd = true;
    RandomGameIcon();
    show(go_321, false);
    stopLevelMusic();
    AudioListener::setPaused(true);
    show(HUDPanel, false);
    setControlFlags(false);
    show(LevelPausePanel, true);
    tutorialPaused();
    stopEngineSound();
    invoke("gameHault", 0.1f);
    levelads::CheckBanneerAvailablity();
    Analytics::current().customEvent("pause", {{"level_index", 0}});
    levelads::showBannerTopRight(ads::AdPlacement::Pause);
}

void GameManager::gameHault() {
    videoAd = true;
    const int pausesBefore = isPause;
    isPause += 1;
    if (pausesBefore % 2 == 1) levelads::_level_pause_ads();
    invoke("TimeScaleToZero", 1.7f);
}

void GameManager::TimeScaleToZero() {
    Time::setTimeScale(kPausedTimeScale);
}

void GameManager::resume() {
    // A resume within 0.1 s of the pause also drops the pending pause count, which would
    // otherwise schedule the slow-down again after the pause panel is gone.
    cancelInvoke("gameHault");
    CheckInvoking();
    show(blackImage, false);
    ShowControls();
    if (shared::MenuManager::musiconoff) {
        if (LevelManager* lm = LevelManager::inst.get())
            if (AudioSource* music = lm->gamePlayeAudio.get()) music->play();
        if (Motorcycle_Controller* bike = motorcycle.get())
            if (AudioSource* engine = bike->audioSource.get()) engine->play();
    }
    AudioListener::setPaused(!shared::MenuManager::soundonoff);
    Time::setTimeScale(1.0f);
    if (!Motorcycle_Controller::crashed) show(HUDPanel, true);
    show(LevelPausePanel, false);
    // A tutorial card that held the game before the pause holds it again.
    tutorialResumed();
    playButtonSound();
    levelads::DesBannerRelatedToSize();
}

void GameManager::CheckInvoking() {
    cancelInvoke("TimeScaleToZero");
    Time::setTimeScale(1.0f);
}

void GameManager::PauseDelay() {
    levelads::CheckBanneerAvailablity();
    levelads::showBannerTopRight(ads::AdPlacement::Pause);
    levelads::_level_fail_ads();
}

}  // namespace rf
