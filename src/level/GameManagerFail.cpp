// GameManager: what a crash leads to (a free respawn at the last checkpoint, a revive offer, the
// plain fail panel), the fail panel itself, revives, the level skip and the promotional icons.
#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelManager.h"
#include "level/LevelNumbers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Random.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {

namespace {
// Decides what follows a crash and runs the fail panel. CheckLevelFail and CheckLevelForJungleFail
// fall back to Faileddelay when there is no checkpoint or no chance left; otherwise they prepare a
// revive offer, or a free respawn, in the sections of LevelFailedPanel. ischance counts the offers
// left, isFail the crashes since the last reset, and skipcount the failures that lead to a level
// skip. A revive marks the run as a respawn and reloads the level.
void clearScriptedControls(const Ref<Motorcycle_Controller>& bike) {
    if (Motorcycle_Controller* m = bike.get()) m->is_OverrideControls = false;
}
}  // namespace

void GameManager::CheckLevelFail() {
    // The delayed calls below depend on running time, so a crash in slowed or stopped time must
    // not hold them back.
    Time::setTimeScale(1.0f);
    isFail += 1;
    clearScriptedControls(motorcycle);

    // An x of exactly 0 stands for no checkpoint reached. There is nowhere to revive, yet a chance
    // is still used up.
    if (lastPointPosition.x == 0.0f) {
        ischance -= 1;
        Faileddelay();
        return;
    }
    if (ischance <= 0) {
        Faileddelay();
        return;
    }
    // Section 0 is the plain fail view and section 1 the offer. They are set now, but levelFailed
    // opens the panel around them 4 seconds later.
    showFailSection(0, false);
    showFailSection(1, true);
    const int L = level::currentLevel();
    if (L == 10 || L == 12 || L == 13 || L == 17) {
        // Taken before ischance drops. On these levels a value of 2 offers the video and a value
        // of 1 offers the skip button instead.
        const bool lastChance = ischance == 1;
        show(skipButton, lastChance);
        show(watchVideoButton, !lastChance);
    } else {
        show(watchVideoButton, true);
    }
    isFailRewarded = true;
    ischance -= 1;
    // Tested after the drop, so the rewarded skip appears with the last offer, on levels below 20.
    if (ischance == 0 && L < 20) show(SkipLevelRewardedButton, true);
    invoke("levelFailed", 4.0f);
}

void GameManager::WaitForSeondsssFail() {
    invoke("CheckLevelForJungleFail", 1.0f);
}

void GameManager::CheckLevelForJungleFail() {
    clearScriptedControls(motorcycle);
    if (isShowing(LevelCompletepanel) || isShowing(LevelFailedPanel) || isFinished) return;
    // Counted before the test below, so crashes 1 to 3 respawn free and the fourth reaches the
    // offer.
    jungleFreeRevive += 1;

    if (lastPointPosition.x == 0.0f) {
        ischance -= 1;
        Faileddelay();
        return;
    }
    if (jungleFreeRevive > 3) {
        // With ischance at 2, the fourth crash makes the offer and leaves 0. The next one ends
        // here, and the count returns to 0.
        if (ischance <= 0) {
            Faileddelay();
            jungleFreeRevive = 0;
            return;
        }
        showFailSection(0, false);
        showFailSection(1, true);
        show(watchVideoButton, true);
        isFailRewarded = true;
        ischance -= 2;  // the offer after the free respawns spends both chances of the run
        jungleFreeRevive = 4;
        if (ischance == 0 && level::currentLevel() < 20) show(SkipLevelRewardedButton, true);
        invoke("levelFailed", 4.0f);
        return;
    }
    // One of the three free respawns of this checkpoint.
    show(LevelFailedPanel, true);
    const bool race = level::isRace();
    showFailSection(0, race);
    showFailSection(1, false);
    showFailSection(5, !race);
    isFailRewarded = true;
}

void GameManager::Faileddelay() {
    RandomGameIcon();
    // The first crash brings isFail to 1 and schedules the fail panel. A second one brings it to
    // 2, which restarts the count and schedules FailSnap instead.
    if (isFail < 2) {
        invoke("levelFailed", 2.0f);
        skipcount += 1;
        invoke("FailLargeBanner", 1.5f);
    } else {
        isFail = 0;
        if (!isFinished) invoke("FailSnap", 1.0f);
        skipcount += 1;
    }
    if (Motorcycle_Controller* bike = motorcycle.get()) bike->OnFailAndCompleteHideExaust();
}

void GameManager::levelFailed() {
    // Several delayed calls can arrive here; once a panel is open or the run is finished, the late
    // ones do nothing.
    if (isShowing(LevelCompletepanel) || isShowing(LevelFailedPanel) || isFinished) return;
    stopEngineSound();
    stopLevelMusic();
    if (skipcount > 1) show(SkipLevelButton, true);
    show(LevelFailedPanel, true);

    const int n = level::isFreeRide() ? level::currentLevel() : shared::MenuManager::CurrentLevelSecondMode;
    const std::string recorded = keys::levelFail(n);
    // The stored flag limits the event to the first failure recorded under this number.
    if (Store::getInt(recorded, 0) == 0) {
        Analytics::current().customEvent("level_fail", {{"level_index", n}});
        Store::setInt(recorded, 1);
    }
    if (LevelManager* lm = LevelManager::inst.get())
        if (AudioSource* jingle = lm->FailedSound.get()) jingle->play();
}

void GameManager::cancel() {
    isFail = 0;
    skipcount += 1;
    showFailSection(0, true);
    // Free ride offers the skip, with an ad, from a skipcount of 2 and the other modes from 3. The
    // count was raised just above, so a free-ride value of 1 already qualifies.
    if ((level::isFreeRide() && skipcount >= 2) || (!level::isFreeRide() && skipcount >= 3)) {
        show(SkipLevelButton, true);
        invoke("ShowFailAd", 0.25f);
    }
    levelads::CheckBanneerAvailablity();
    levelads::showBannerTopRight(ads::AdPlacement::LevelFail);
}

void GameManager::CancelRewardedAdsss() {
    // Hidden and shown again so that its opening animation plays once more.
    show(LevelFailedPanel, false);
    show(LevelFailedPanel, true);
    // Declining the offer swaps it for the plain fail view.
    if (isFailRewarded) {
        showFailSection(1, false);
        showFailSection(0, true);
        showFailSection(5, false);
    }
    invoke("ShowFailAd", 0.5f);
    RandomGameIcon();
}

void GameManager::OnReviveClicked() {
    revive();
}

void GameManager::ShowFailAd() {
    videoAd = true;
    levelads::CheckBanneerAvailablity();
    levelads::showBannerTopRight(ads::AdPlacement::LevelFail);
    levelads::_level_fail_ads();
}

void GameManager::FailLargeBanner() {
    if (GameObject* border = BorderImage.get())
        if (GameObject* holder = border->parentObject())
            if (GameObject* frame = holder->parentObject(); frame && frame->activeInHierarchy())
                frame->setActive(false);
    levelads::CheckBanneerAvailablity();
    levelads::showBannerTopRight(ads::AdPlacement::LevelFail);
}

void GameManager::revive() {
    show(loading, true);
    // Set before the reload so that the level can start as a respawn.
    isRespawn = true;
    setThrottleTrainingDone(true);
    sceneflow::reloadLevel();
    if (level::isRace()) setRaceStartFlag(false);
}

void GameManager::reviveWithCoins() {
    // A balance equal to the price is enough and leaves 0. The coins go before the reload, and a
    // refusal changes nothing but the notice.
    if (state::get(keys::Coins) < CoinsToRevive) {
        show(NotEnoughCoins, true);
        return;
    }
    show(loading, true);
    state::set(keys::Coins, state::get(keys::Coins) - CoinsToRevive);
    revive();
}

void GameManager::NoVideoAvailable() {
    show(notAvailableSkip, true);
    show(notAvailableRevive, true);
    show(notAvailableCoin2X, true);
    invoke("NoVideoAvailbeHide", 2.0f);
}

void GameManager::NoVideoAvailbeHide() {
    show(notAvailableSkip, false);
    show(notAvailableRevive, false);
    show(notAvailableCoin2X, false);
}

void GameManager::SkipPaanaal() {
    show(loading, true);
    show(watchVideoLoading, false);
    const int L = level::currentLevel();
    const std::string recorded = keys::levelSkip(L);
    if (Store::getInt(recorded, 0) == 0) {
        Analytics::current().customEvent("level_skip", {{"level_index", L}});
        Store::setInt(recorded, 1);
    }
    // Progress is recorded before moving on, so a skipped level counts as passed, though no stars
    // or coins are stored for it.
    recordProgress();
    nextLevel();
    skipAd = false;
}

void GameManager::RandomGameIcon() {
    // One draw serves the three groups, so they show the same position. A group too short for it
    // shows no icon.
    const int r = Random::range(0, 3);
    for (const std::vector<Ref<GameObject>>* group : {&patchIcons, &patchicons1, &patchIcons2})
        for (size_t i = 0; i < group->size(); ++i) show((*group)[i], static_cast<int>(i) == r);
}

void GameManager::GameLinks(const std::string& address) {
    guarded("open link", [&] { DeviceServices::current().openUrl(address); });
}

}  // namespace rf
