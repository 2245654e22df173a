/*
 * Checks how GameManager pauses and resumes a free ride, by button, by back key and when the
 * application loses focus. A pause works in steps: the panel, the hidden HUD and the silenced
 * audio come at once, the pause is counted about 0.1 s later, and only after that does the time
 * scale drop to 0.001. Resuming must undo this and cancel what is still queued, so the tests
 * resume at different moments. The fixture starts level 9 anew for each test, while the focus
 * tests build their own world.
 */
#include <gtest/gtest.h>

#include "level/LevelTestKit.h"
#include "riding/Motorcycle_Controller.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

// A free-ride level after its start-up, riding (HUD on).
struct GameManagerPause : testing::Test {
    LevelWorld w;
    void SetUp() override { w.start(LevelSetup::freeRide(9)); }
    GameManager& gm() { return w.gm(); }
    // One call takes two frames, 0.04 s in all. The key is released again so that a second call is
    // a new press.
    void backKey() {
        w.input->pressKey(Key::Escape);
        w.frames(1);
        w.input->releaseKey(Key::Escape);
        w.frames(1);
    }
};

TEST_F(GameManagerPause, PauseHidesTheHudAndNearlyStopsTheGameAfterAWhile) {
    gm().isThrottleforward = gm().isleftside = true;
    gm().Buttonsargs("Pause");
    EXPECT_TRUE(LevelWorld::showing(gm().LevelPausePanel));
    EXPECT_FALSE(LevelWorld::showing(gm().HUDPanel));
    EXPECT_FALSE(gm().isThrottleforward);
    EXPECT_FALSE(gm().isleftside);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_TRUE(gm().videoAd);
    EXPECT_EQ(Analytics::current().count("pause"), 1u);
    EXPECT_EQ(Analytics::current().last("pause")->params.at("level_index"), AnalyticsValue(0));

    // At 0.12 s the pause is counted but time still runs at full speed; the slow-down has to land
    // before 0.12 + 1.72 = 1.84 s.
    w.run(0.12);
    EXPECT_EQ(gm().isPause, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    w.run(1.72);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);

    gm().Buttonsargs("Resume");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
    EXPECT_TRUE(LevelWorld::showing(gm().HUDPanel));
    EXPECT_FALSE(AudioListener::paused());
    EXPECT_TRUE(gm().pauseButton->activeSelf());
}

TEST_F(GameManagerPause, ResumeBeforeTheSlowDownCancelsIt) {
    gm().Buttonsargs("Pause");
    // At 0.5 s the pause is counted and the slow-down is still queued. The 3 s after the resume go
    // well past its due time, so a call left behind would show as a time scale of 0.001.
    w.run(0.5);
    gm().Buttonsargs("Resume");
    w.run(3.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerPause, ResumeAfterACrashLeavesTheHudHidden) {
    gm().Buttonsargs("Pause");
    Motorcycle_Controller::crashed = true;
    gm().Buttonsargs("Resume");
    EXPECT_FALSE(LevelWorld::showing(gm().HUDPanel));
}

TEST_F(GameManagerPause, EverySecondPauseOfAnAttemptAsksForAnInterstitial) {
    // Requests expected after pauses 1 to 5: the second and the fourth add one each. The 0.2 s
    // wait in each round lets the pause be counted, since a resume within 0.1 s would drop it.
    const int expectedAfter[] = {0, 1, 1, 2, 2};
    for (int pause = 0; pause < 5; ++pause) {
        gm().Buttonsargs("Pause");
        w.run(0.2);
        EXPECT_EQ(levelads::count("_level_pause_ads"), expectedAfter[pause]) << "pause " << pause + 1;
        gm().Buttonsargs("Resume");
        w.run(0.2);
    }
}

TEST_F(GameManagerPause, BackKeyPausesAndResumes) {
    backKey();
    EXPECT_TRUE(LevelWorld::showing(gm().LevelPausePanel));
    backKey();
    EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
    EXPECT_TRUE(LevelWorld::showing(gm().HUDPanel));
}

TEST_F(GameManagerPause, BackKeyTwiceInQuickSuccessionLeavesTheGameRunning) {
    backKey();  // pause: two frames of 0.02 s each
    backKey();  // resume, well within the 0.1 s before the pause is counted
    EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
    w.run(3.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(gm().isPause, 0);
    EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
    EXPECT_TRUE(LevelWorld::showing(gm().HUDPanel));
}

// The fail and completion panels take the back key as their way out (LevelPanelsTest).
TEST_F(GameManagerPause, BackKeyDoesNotPauseOverPanelsOrWithoutTheHud) {
    // Each entry pairs a name for the failure trace with a pointer to the panel's member, so one
    // loop can switch a panel on, press the key and switch it off again before the next.
    const std::vector<std::pair<const char*, Ref<GameObject> GameManager::*>> panels = {
        {"objective", &GameManager::contract},
        {"race won", &GameManager::Race_Won},
        {"race lost", &GameManager::Race_Lost},
        {"bike requirement", &GameManager::forcefullyFailedPanel},
        {"flip information", &GameManager::flipInformationPanel},
        {"settings", &GameManager::settings},
        {"race congratulation", &GameManager::congoPanelForMultiplayer},
    };
    for (const auto& [name, member] : panels) {
        SCOPED_TRACE(name);
        (gm().*member)->setActive(true);
        backKey();
        EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
        (gm().*member)->setActive(false);
    }
    gm().HUDPanel->setActive(false);
    backKey();
    EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
}

TEST_F(GameManagerPause, BackKeyDismissesTheReviveOfferOnTheFailPanel) {
    // The offer state is set by hand with children 1 and 5 both on, so one press shows that either
    // offer gives way to the plain options in child 0.
    GameObject& fail = *gm().LevelFailedPanel;
    fail.setActive(true);
    fail.transform().child(0).gameObject().setActive(false);
    fail.transform().child(1).gameObject().setActive(true);
    fail.transform().child(5).gameObject().setActive(true);
    gm().isFailRewarded = true;
    backKey();
    EXPECT_TRUE(fail.transform().child(0).gameObject().activeSelf());
    EXPECT_FALSE(fail.transform().child(1).gameObject().activeSelf());
    EXPECT_FALSE(fail.transform().child(5).gameObject().activeSelf());
    EXPECT_FALSE(LevelWorld::showing(gm().LevelPausePanel));
}

TEST_F(GameManagerPause, CheckInvokingCancelsTheSlowDown) {
    gm().Buttonsargs("Pause");
    w.run(0.2);
    // The slow-down is still queued at 0.2 s; the 2 s that follow would bring it if this call left
    // it there.
    gm().CheckInvoking();
    w.run(2.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(GameManagerFocus, LosingFocusSilencesAndReturningResumesShortlyAfter) {
    leveltest::LevelWorld w;
    w.start(leveltest::LevelSetup::freeRide(6));
    GameManager& g = w.gm();
    g.christmasTime = 1234.0f;
    w.engine.setFocus(false);
    w.frames(1);
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FALSE(g.isFirstTime);
    EXPECT_NEAR(Store::getFloat("ChristmasTimeRunning"), 1234.0f, 0.1f);
    EXPECT_EQ(levelads::count("DessssBanner"), 1);

    w.engine.setFocus(true);
    w.frames(1);
    EXPECT_FALSE(AudioListener::paused());
    EXPECT_TRUE(g.isInvoking("ReturnedFromFocused"));
    // Gives the queued call time to run, so the checks below see the state it leaves.
    w.run(0.6);
    EXPECT_FALSE(AudioListener::paused());  // sound is on and no panel is showing
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(GameManagerFocus, ReturningToThePausePanelKeepsThePauseAndShowsTheBanner) {
    leveltest::LevelWorld w;
    w.start(leveltest::LevelSetup::freeRide(6));
    GameManager& g = w.gm();
    g.Buttonsargs("Pause");
    w.run(2.0);
    w.engine.setFocus(false);
    w.frames(1);
    // Taken after the focus loss, so the difference counts only the banner shown on return.
    const int bannersBefore = levelads::count("_show_pelto_Banner_according_deviceSize");
    w.engine.setFocus(true);
    w.frames(1);
    EXPECT_FALSE(g.isInvoking("ReturnedFromFocused"));
    EXPECT_EQ(levelads::count("_show_pelto_Banner_according_deviceSize"), bannersBefore + 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
}

}  // namespace
}  // namespace rf
