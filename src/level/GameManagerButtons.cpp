// GameManager: the dispatcher of the level's named on-screen buttons, and the ways out of a
// level ("Retry", "Home", "Next" and the cross-promotion panel).
#include "level/GameManager.h"
#include "level/LevelAds.h"
#include "level/LevelLinks.h"
#include "level/LevelNumbers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/DeviceServices.h"
#include "platform/text/Format.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {

// Maps a button's name to its action and holds the ways out of a level. Retry, home and nextLevel
// each clear the run's state, such as the clock, the last checkpoint position and the revive
// counters, before a scene load that starts afresh. Names that match nothing are ignored.
// "reward", "Skip" and "CashDoubler" make the same rewarded-ad call, which takes no argument, so
// the last two raise their own flag first to tell them apart. After the last level of a mode,
// nextLevel opens the promotion panel, whose two buttons lead to the menu.
void GameManager::Buttonsargs(const std::string& btnName) {
    if (btnName == "Retry") {
        retry();
    } else if (btnName == "upgrade") {
        upgrade = true;
        home();
        levelads::hideBannerRelatedToSize();
    } else if (btnName == "Home") {
        home();
    } else if (btnName == "Pause") {
        pause();
    } else if (btnName == "Resume") {
        resume();
    } else if (btnName == "Next") {
        nextLevel();
    } else if (btnName == "adButton") {
        isMoodSelection = true;
        DeviceServices::current().openUrl(levellinks::kCrossPromotionStorePage);
        show(loading, true);
        show(staticAdComp, false);
        sceneflow::loadMenu();
    } else if (btnName == "adClose") {
        isMoodSelection = true;
        show(staticAdComp, false);
        show(loading, true);
        sceneflow::loadMenu();
    } else if (btnName == "reward") {
        levelads::_show_rewarded_vexa_pelto();
    } else if (btnName == "WatchVideo") {
        revive();
    } else if (btnName == "control") {
        toggleControlScheme();
    } else if (btnName == "usecoins") {
        reviveWithCoins();
    } else if (btnName == "SaveSnap") {
        askToSaveSnap();
    } else if (btnName == "Allow") {
        answerSavePermission(true);
    } else if (btnName == "Deny") {
        answerSavePermission(false);
    } else if (btnName == "CloseSnap") {
        closeSnap(0.1f, false);
    } else if (btnName == "Skip") {
        skipAd = true;
        levelads::_show_rewarded_vexa_pelto();
    } else if (btnName == "Close") {
        if (GameObject* panel = LevelCompletepanel.get())
            if (Animator* anim = panel->getComponent<Animator>()) anim->setTrigger("_2");
    } else if (btnName == "CashDoubler") {
        doubleCashAd = true;
        const int L = level::currentLevel();
        Analytics::current().customEvent(text::concat("cashDoublerVideoLevel", L), {{"index", L}});
        levelads::_show_rewarded_vexa_pelto();
    } else if (btnName == "CloseFlipInfoPanel") {
        show(flipInformationPanel, false);
        showGo321WithoutControlHiding();
        show(HUDPanel, false);
        invoke("ControlsPanelOn", 4.0f);
        invoke("TimerOff", 4.0f);
    }
}

void GameManager::resetRun() {
    // The pending call has to go first, or it could still arrive after the scale is back at 1.
    cancelInvoke("TimeScaleToZero");
    Time::setTimeScale(1.0f);
}

void GameManager::retry() {
    resetRun();
    isRespawn = false;
    setThrottleTrainingDone(true);
    setInThrottleTrainingStretch(false);
    ischance = 2;
    jungleFreeRevive = 0;
    // Gravity is a global setting rather than part of the scene, so it is put back by hand before
    // the reload.
    PhysicsSettings::global().setGravity(Vec3(0.0f, -10.0f, 0.0f));
    star = 3;
    // The zero vector replaces the stored point, so the new run doesn't inherit a position from
    // the old one; home and nextLevel do the same.
    lastPointPosition = Vec3(0.0f);
    const int L = level::currentLevel();
    // A stored flag per level limits the event to the first restart of that level: the first retry
    // finds 0, reports and writes 1, and later ones skip it.
    if (Store::getInt(keys::restart(L), 0) == 0) {
        Analytics::current().customEvent("restart", {{"level_index", L}});
        Store::setInt(keys::restart(L), 1);
    }
    currentTimer = 0.0f;
    show(loading, true);
    show(completeeeComp, false);
    RandomGameIcon();
    sceneflow::reloadLevel();
    playButtonSound();
    show(LevelPausePanel, false);
    if (pauseCompleteOrFailShowing()) {
        levelads::hideBannerRelatedToSize();
        levelads::hideBanner();
    }
}

void GameManager::home() {
    resetRun();
    // Saves the running countdown before leaving, so the value in the store matches the one held
    // here.
    state::set(keys::ChristmasTimeRunning, christmasTime);
    isFail = 0;
    setThrottleTrainingDone(true);
    setInThrottleTrainingStretch(false);
    skipcount = 0;
    isPause = 0;
    jungleFreeRevive = 0;
    ischance = 2;
    playButtonSound();
    lastPointPosition = Vec3(0.0f);
    stopEngineSound();
    currentTimer = 0.0f;
    show(loading, true);
    show(completeeeComp, false);
    show(LevelPausePanel, false);
    // The menu load waits a tenth of a second after the loading panel is shown. It goes by name to
    // loadlevel, so the two must be renamed together.
    invoke("loadlevel", 0.1f);
    Time::setTimeScale(1.0f);
    levelads::DesBannerRelatedToSize();
}

// Target of the delayed call in home; it loads asynchronously, unlike the promotion buttons, which
// use loadMenu directly.
void GameManager::loadlevel() {
    sceneflow::loadMenuAsync();
}

void GameManager::nextLevel() {
    ischance = 2;
    jungleFreeRevive = 0;
    skipcount = 0;
    playButtonSound();
    isRespawn = false;
    lastPointPosition = Vec3(0.0f);
    currentTimer = 0.0f;
    isFail = 0;
    show(completeeeComp, false);

    // Each mode keeps its own level counter and its own limit. The test is "at or past the limit",
    // so a counter beyond the last level also ends the mode rather than asking for a level that
    // isn't there.
    bool lastOfMode = false;
    if (level::isFreeRide())
        lastOfMode = level::currentLevel() >= levels::kFreeRideLevels;
    else if (level::isChallenge())
        lastOfMode = shared::MenuManager::CurrentLevelSecondMode >= levels::kChallengeLevels;
    else
        lastOfMode = shared::MenuManager::CurrentLevelThirdMode >= levels::kRaceLevels;

    // On the last level no scene is loaded here: the panel stays up until "adButton" or "adClose"
    // loads the menu.
    if (lastOfMode) {
        show(staticAdComp, true);
        isMoodSelection = true;
    } else {
        show(loading, true);
        // Only free ride clears the flag; challenge and race leave it as it was.
        if (level::isFreeRide()) isMoodSelection = false;
        sceneflow::loadNextLevel();
    }

    lastPointPosition = Vec3(0.0f);
    levelads::hideBanner();
    levelads::hideBannerRelatedToSize();
}

void GameManager::ShowInfoPanel() {
    Engine& engine = Engine::current();
    // Goes by scene order, so the info scene has to sit directly after the active one in the scene
    // list.
    engine.loadScene(engine.activeSceneIndex() + 1);
}

}  // namespace rf
