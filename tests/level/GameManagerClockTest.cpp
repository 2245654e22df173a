/*
 * Checks the level clock: its text, when it starts and stops, and what happens when time runs
 * short. In free ride the time counts up from the first throttle press; in a challenge level it
 * counts down from levelTimer, warns below 12 s and fails the level at zero. The tests move time
 * on with run (seconds) and frames, then compare currentTimer, the text and the warning sound. A
 * separate stored countdown, christmasTime, runs alongside and is tested last.
 */
#include <gtest/gtest.h>

#include "level/LevelTestKit.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

TEST(GameManagerClock, TextShowsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* hud;
        const char* panel;
    };
    // Seconds are cut and not rounded, so 59.7 shows 59. Minutes never turn into hours: 6000 s
    // shows 100 minutes.
    for (const Case& c : {Case{0.0f, "00 : 00", "00:00"}, Case{59.7f, "00 : 59", "00:59"},
                          Case{60.0f, "01 : 00", "01:00"}, Case{65.0f, "01 : 05", "01:05"},
                          Case{3599.9f, "59 : 59", "59:59"}, Case{6000.0f, "100 : 00", "100:00"}}) {
        EXPECT_EQ(GameManager::clockText(c.seconds), c.hud) << c.seconds;
        EXPECT_EQ(GameManager::clockText(c.seconds, ":"), c.panel) << c.seconds;
    }
}

TEST(GameManagerClock, FreeRideClockStartsAtTheFirstThrottle) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(3));
    w.run(2.0);
    EXPECT_EQ(w.clock(), "00 : 00");
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);

    w.press(w.gm().throttleButton);
    w.frames(1);
    EXPECT_TRUE(w.gm().isThrottleforward);
    w.release(w.gm().throttleButton);
    // Letting go of the throttle does not stop the clock. One frame of 0.02 s plus 59.7 s is
    // 59.72, still 59; another 0.4 s makes 60.12.
    w.run(59.7);
    EXPECT_EQ(w.clock(), "00 : 59");
    w.run(0.4);
    EXPECT_EQ(w.clock(), "01 : 00");
    EXPECT_EQ(w.gm().minutes, "01");
    EXPECT_EQ(w.gm().seconds, "00");
}

TEST(GameManagerClock, StoppedClockIsNotRedrawn) {
    LevelWorld w;
    w.start(LevelSetup::race(4));
    w.run(1.0);
    w.gm().isCompleted = true;
    const float stoppedAt = GameManager::currentTimer;
    w.run(2.0);
    EXPECT_FLOAT_EQ(GameManager::currentTimer, stoppedAt);
    EXPECT_EQ(w.gm().minutes, "");
    EXPECT_EQ(w.gm().seconds, "");
}

// A challenge level whose objective has been read (the countdown runs).
void startCountdown(LevelWorld& w, int levelTimer) {
    LevelSetup s = LevelSetup::challenge(2);
    // The timer has to be in the setup before start, since the level takes its countdown from
    // there.
    s.levelTimer = levelTimer;
    w.start(s);
    w.gm().AcceptContract();
    w.gm().TimeScaleSetting();
}

TEST(GameManagerClock, ChallengeCountdownStopsAtZeroAndFailsTheLevel) {
    LevelWorld w;
    startCountdown(w, 3);
    w.run(1.0);
    EXPECT_EQ(w.clock(), "00 : 02");
    // Now 3.5 s have run against a 3 s timer, so the clock must be held at zero and not reach
    // -0.5.
    w.run(2.5);
    EXPECT_EQ(w.clock(), "00 : 00");
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelFailedPanel));
    w.run(1.0);
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);
}

TEST(GameManagerClock, LowTimeWarningStartsOnceAndATimeBonusRearmsIt) {
    LevelWorld w;
    startCountdown(w, 15);
    AudioSource& warning = w.warningSound();
    // 15 - 2.9 = 12.1 s, just above the limit of 12.
    w.run(2.9);
    EXPECT_FALSE(warning.isPlaying());
    w.run(0.2);  // 11.9 s left
    EXPECT_TRUE(warning.isPlaying());
    // True means the warning is armed; it turns false when the warning fires, which keeps it from
    // starting again on the next frame.
    EXPECT_FALSE(w.gm().onceTimerSound);
    Animator* pulse = w.gm().currentTimeText->gameObject().parentObject()->getComponent<Animator>();
    EXPECT_TRUE(pulse->enabled());

    w.run(2.9);  // 9 s left; a flip gives 4 s
    w.gm().IncreaseTime();
    EXPECT_NEAR(GameManager::currentTimer, 13.0f, 0.05f);
    EXPECT_FALSE(warning.isPlaying());
    EXPECT_FALSE(pulse->enabled());
    EXPECT_TRUE(w.gm().onceTimerSound);

    w.run(1.1);  // below 12 s again: warned once more
    EXPECT_TRUE(warning.isPlaying());
}

TEST(GameManagerClock, TimeBonusBelowTheWarningKeepsItGoing) {
    LevelWorld w;
    startCountdown(w, 13);
    w.run(6.0);  // 7 s left, warning on
    ASSERT_TRUE(w.warningSound().isPlaying());
    // The bonus rearms the warning only if it lifts the clock out of the warning range, and 7 + 4
    // = 11 does not.
    w.gm().IncreaseTime();  // 11 s: still below 12
    EXPECT_TRUE(w.warningSound().isPlaying());
    EXPECT_FALSE(w.gm().onceTimerSound);
}

TEST(GameManagerClock, TimedRewardCountdownKeepsRunningInLevels) {
    LevelWorld w;
    Store::setFloat("ChristmasTimeRunning", 100.0f);
    w.start(LevelSetup::freeRide(2));
    w.run(1.0);
    EXPECT_NEAR(Store::getFloat("ChristmasTimeRunning"), 99.0f, 0.1f);

    // Less than one frame is left, so the next frame passes zero. The countdown starts again at
    // exactly 86400 s, which is 24 hours, with the overshoot dropped.
    w.gm().christmasTime = 0.01f;
    w.frames(1);
    EXPECT_FLOAT_EQ(w.gm().christmasTime, 86400.0f);
}

}  // namespace
}  // namespace rf
