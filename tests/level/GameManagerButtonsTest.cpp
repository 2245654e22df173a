/*
 * Drives the in-level buttons, mostly by name through Buttonsargs, and checks what they leave
 * behind: run statics, stored values, panels, counted events and the active scene. Each test
 * builds a LevelWorld, starts it with a LevelSetup and works on its GameManager; dirtyTheRun
 * spoils the shared statics where a reset has to be proved. Many effects are there as soon as the
 * call returns, but a scene change needs frames to run, so it is checked in a second step.
 */
#include <gtest/gtest.h>

#include "level/LevelTestKit.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

// Statics as a level run leaves them after a few crashes and a checkpoint.
void dirtyTheRun() {
    // The values differ from the reset ones the tests expect (ischance 2, star 3, the others zero
    // or false), so a static that a button fails to reset shows up.
    GameManager::ischance = 0;
    GameManager::jungleFreeRevive = 3;
    GameManager::lastPointPosition = Vec3(55, 6, 3);
    GameManager::currentTimer = 33.0f;
    GameManager::star = 1;
    GameManager::isRespawn = true;
    GameManager::isFail = 1;
    GameManager::skipcount = 2;
}

TEST(GameManagerButtons, RetryRestartsTheRunFromTheStart) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(14));
    // Gravity is moved away from the -10 that Retry must put back. This comes after start, so the
    // change is in place when the button is pressed.
    PhysicsSettings::global().setGravity(Vec3(0, -5, 0));
    dirtyTheRun();
    w.gm().Buttonsargs("Retry");

    EXPECT_FALSE(GameManager::isRespawn);
    EXPECT_EQ(GameManager::ischance, 2);
    EXPECT_EQ(GameManager::jungleFreeRevive, 0);
    EXPECT_EQ(GameManager::lastPointPosition, Vec3(0.0f));
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);
    EXPECT_EQ(GameManager::star, 3);
    EXPECT_EQ(PhysicsSettings::global().gravity(), Vec3(0, -10, 0));
    // A retry keeps the failure counters of the run.
    EXPECT_EQ(GameManager::isFail, 1);
    // Next, unlike Retry, is expected to clear both counters.
    EXPECT_EQ(GameManager::skipcount, 2);
    EXPECT_TRUE(LevelWorld::showing(w.gm().loading));
    EXPECT_EQ(Analytics::current().count("restart"), 1u);
    // The key ends in the level number, which is what makes the restart event once per level and
    // not once per player.
    EXPECT_EQ(Store::getInt("restart14"), 1);

    // The scene reloads at the end of the frame; the bike is back at the start marker.
    w.frames(3);
    EXPECT_EQ(w.engine.activeSceneIndex(), sceneflow::freeRideScene(14));
    EXPECT_FLOAT_EQ(w.gm().playerBike->transform().position().x, 10.0f);

    // The restart event is sent once per level number.
    w.gm().Buttonsargs("Retry");
    EXPECT_EQ(Analytics::current().count("restart"), 1u);
}

TEST(GameManagerButtons, RetryFromThePauseSlowDownRestoresFullSpeed) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(3));
    w.gm().Buttonsargs("Pause");
    // Two seconds let the pause bring the scale down to 0.001. The assert matters: if time were
    // still at full speed, the 1.0 after Retry would prove nothing.
    w.run(2.0);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.001f);
    w.gm().Buttonsargs("Retry");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(LevelWorld::showing(w.gm().LevelPausePanel));
}

struct NextCase {
    const char* name;
    LevelSetup setup;
    bool loads;
    // Numbers expected after the press. A challenge row expects CurrentLevel 41 and a race row 61
    // whatever the level; only the number of the mode being played moves on.
    int currentLevel, challengeLevel, raceLevel;
    int scene;  // the build index loaded, or -1
};

// Free ride 40, challenge 20 and race 8 are the last of their modes: the number stays and the
// promotion panel opens instead of a load. Elsewhere the number rises by one, as in race 3, which
// becomes 4 and loads build index 46.
TEST(GameManagerButtons, NextMovesOnOrShowsTheCrossPromotionAtTheEndOfAMode) {
    const std::vector<NextCase> cases = {
        {"free ride 5", LevelSetup::freeRide(5), true, 6, 0, 0, 8},
        {"free ride 40", LevelSetup::freeRide(40), false, 40, 0, 0, -1},
        {"challenge 10", LevelSetup::challenge(10), true, 41, 11, 0, 32},
        {"challenge 11", LevelSetup::challenge(11), true, 41, 12, 0, 23},
        {"challenge 14", LevelSetup::challenge(14), true, 41, 15, 0, 26},
        {"challenge 20", LevelSetup::challenge(20), false, 41, 20, 0, -1},
        {"race 3", LevelSetup::race(3), true, 61, 0, 4, 46},
        {"race 8", LevelSetup::race(8), false, 61, 0, 8, -1},
    };
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        w.start(c.setup);
        dirtyTheRun();
        GameManager& g = w.gm();
        g.Buttonsargs("Next");
        EXPECT_EQ(GameManager::ischance, 2);
        EXPECT_EQ(GameManager::jungleFreeRevive, 0);
        EXPECT_EQ(GameManager::skipcount, 0);
        EXPECT_EQ(GameManager::isFail, 0);
        EXPECT_FALSE(GameManager::isRespawn);
        EXPECT_EQ(GameManager::lastPointPosition, Vec3(0.0f));
        EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);
        EXPECT_EQ(MenuManager::CurrentLevel, c.currentLevel);
        EXPECT_EQ(MenuManager::CurrentLevelSecondMode, c.challengeLevel);
        EXPECT_EQ(MenuManager::CurrentLevelThirdMode, c.raceLevel);
        EXPECT_EQ(LevelWorld::showing(g.staticAdComp), !c.loads);
        EXPECT_EQ(LevelWorld::showing(g.loading), c.loads);
        EXPECT_EQ(GameManager::isMoodSelection, !c.loads);
        EXPECT_GE(levelads::count("hideBanner"), 1);
        // Taken before any frame runs, because the load waits for the end of the frame. At the
        // last level of a mode the index must still be the same after three frames.
        const int before = w.engine.activeSceneIndex();
        w.frames(3);
        EXPECT_EQ(w.engine.activeSceneIndex(), c.loads ? c.scene : before);
    }
}

TEST(GameManagerButtons, CrossPromotionPanelLeavesForTheModeSelection) {
    for (const char* button : {"adButton", "adClose"}) {
        LevelWorld w;
        w.start(LevelSetup::freeRide(40));
        // Level 40 ends the free ride, so Next opens the promotion panel that both buttons belong
        // to.
        w.gm().Buttonsargs("Next");
        w.gm().Buttonsargs(button);
        EXPECT_TRUE(GameManager::isMoodSelection);
        EXPECT_FALSE(LevelWorld::showing(w.gm().staticAdComp));
        w.frames(1);
        EXPECT_EQ(w.engine.activeSceneIndex(), sceneflow::kMenuScene) << button;
        // Of the two buttons, adButton alone opens a page. The second pass expects 0 again because
        // the new LevelWorld starts with nothing opened.
        EXPECT_EQ(DeviceServices::current().openedUrls().size(), std::string(button) == "adButton" ? 1u : 0u);
    }
}

TEST(GameManagerButtons, HomeResetsTheRunAndLoadsTheMenuShortlyAfter) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(7));
    dirtyTheRun();
    w.gm().isPause = 3;
    // The countdown is held in a member, so Home has to write it to the Store for it to outlast
    // the level.
    w.gm().christmasTime = 500.0f;
    w.gm().Buttonsargs("Home");
    EXPECT_EQ(GameManager::isFail, 0);
    EXPECT_EQ(GameManager::skipcount, 0);
    EXPECT_EQ(GameManager::ischance, 2);
    EXPECT_EQ(GameManager::jungleFreeRevive, 0);
    EXPECT_EQ(GameManager::lastPointPosition, Vec3(0.0f));
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);
    EXPECT_EQ(w.gm().isPause, 0);
    EXPECT_FLOAT_EQ(Store::getFloat("ChristmasTimeRunning"), 500.0f);
    EXPECT_TRUE(GameManager::isRespawn);  // the menu clears it when it starts
    // Home does not load the menu within the press; 0.3 s covers its delay.
    w.run(0.3);
    EXPECT_EQ(w.engine.activeSceneIndex(), sceneflow::kMenuScene);
}

TEST(GameManagerButtons, UpgradeGoesHomeWithTheGarageFlag) {
    LevelWorld w;
    w.start(LevelSetup::race(5));
    w.gm().Buttonsargs("upgrade");
    // The flag is static and is read before the menu loads, so the press itself must set it.
    EXPECT_TRUE(GameManager::upgrade);
    w.run(0.3);
    EXPECT_EQ(w.engine.activeSceneIndex(), sceneflow::kMenuScene);
}

TEST(GameManagerButtons, ControlToggleTwiceReturnsToTheSameScheme) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(2));
    // Both schemes are tried as the starting point: 0 goes to 1 and back to 0, then 1 goes to 0
    // and back to 1.
    for (int scheme : {0, 1}) {
        Store::setInt("control", scheme);
        w.gm().Buttonsargs("control");
        EXPECT_EQ(Store::getInt("control"), 1 - scheme);
        w.gm().Buttonsargs("control");
        EXPECT_EQ(Store::getInt("control"), scheme);
    }
    w.gm().controlPanel->setActive(true);
    // Time is stopped by hand to show that choosing a scheme also sets the scale back to 1 when it
    // closes the panel.
    Time::setTimeScale(0.0f);
    w.gm().select_a_control(1);
    EXPECT_EQ(Store::getInt("control"), 1);
    EXPECT_FALSE(LevelWorld::showing(w.gm().controlPanel));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(GameManagerButtons, RewardedVideoRequestsSetWhatTheyPayFor) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(12));
    GameManager& g = w.gm();
    // The flags record what a video is to pay for. Skip, CashDoubler and reward all go through the
    // same request, hence the count of 3 below.
    g.Buttonsargs("Skip");
    EXPECT_TRUE(g.skipAd);
    g.Buttonsargs("CashDoubler");
    EXPECT_TRUE(g.doubleCashAd);
    EXPECT_EQ(Analytics::current().count("cashDoublerVideoLevel12"), 1u);
    g.Buttonsargs("reward");
    EXPECT_EQ(levelads::count("_show_rewarded_vexa_pelto"), 3);
    // An unknown name must fall through without an error or a further request.
    g.Buttonsargs("no such button");
    EXPECT_EQ(levelads::count("_show_rewarded_vexa_pelto"), 3);
}

TEST(GameManagerButtons, HidingTheControlsReleasesEveryInput) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(9));
    GameManager& g = w.gm();
    for (const Ref<GameObject>* b : {&g.throttleButton, &g.brakeButton, &g.leftButton, &g.rightButton})
        w.press(*b);
    EXPECT_TRUE(g.isThrottleforward && g.isBrakebackward && g.isleftside && g.isRightside);
    // The four buttons are still held and get no release here, so HideControls must clear the
    // flags itself. Otherwise the inputs would stay on with no button left on screen to let go of.
    g.HideControls();
    EXPECT_FALSE(g.isThrottleforward || g.isBrakebackward || g.isleftside || g.isRightside);
    for (const Ref<GameObject>* b : {&g.throttleButton, &g.brakeButton, &g.jumpButton, &g.pauseButton})
        EXPECT_FALSE((*b)->activeSelf());
    g.ShowControls();
    for (const Ref<GameObject>* b : {&g.throttleButton, &g.brakeButton, &g.jumpButton, &g.pauseButton})
        EXPECT_TRUE((*b)->activeSelf());
}

}  // namespace
}  // namespace rf
