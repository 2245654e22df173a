/*
 * Finishes levels through levelComplete and checks what is stored, paid and shown. Stars are
 * judged from currentTimer, coins and progress go to the Store, and the complete panel opens, with
 * its numbers, stars and interstitial following after delays. A bike gift or the rating prompt can
 * come first and holds the panel back until it is answered. Stored values steer this path, so the
 * tests set them after building a LevelWorld, whose Store begins empty, and before calling start.
 */
#include <gtest/gtest.h>

#include "level/LevelTestKit.h"
#include "level/StarFxController.h"
#include "state/Keys.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

// The race mode is already open: completions use the short timings.
void openRaceMode() {
    // Call this after the LevelWorld is built, or the value is lost with the old Store, and before
    // levelComplete, whose delays depend on it.
    Store::setInt("MultiPlayer", 1);
}

// Finishes the running level after `seconds` on the clock, with the given flips. The panel of a
// player who has rated the game fills in 0.1 s later.
void finish(LevelWorld& w, float seconds, int front = 0, int back = 0) {
    // The clock must be set before levelComplete, which takes the stars and the time coins from
    // it. The run of 0.12 s goes just past the 0.1 s wait; if a gift or prompt is pending, the
    // panel is still closed afterwards.
    GameManager::currentTimer = seconds;
    w.gm().isCompleted = true;
    w.gm().front_flips = front;
    w.gm().back_flips = back;
    w.gm().levelComplete();
    w.run(0.12);
}

TEST(GameManagerComplete, StarsComeFromTheWholeSecondsOfTheClock) {
    struct Case {
        int starsTime;
        float time;
        int stars;
        const char* needed;
    };
    // The 2-star limit is the 3-star time plus a tenth: 60 + 6 = 66, so 66.9 counts as 66 and
    // passes, while 67.0 does not. For 90 the limit is 99, shown as 01:39. The text gives the
    // limit of the next better result, so one star names the 2-star time.
    const std::vector<Case> cases = {
        {60, 60.9f, 3, " You Have Earned 3 Stars "}, {59, 59.9f, 3, " You Have Earned 3 Stars "},
        {60, 12.0f, 3, " You Have Earned 3 Stars "}, {60, 61.0f, 2, "Time for 3 Stars: 01:00"},
        {60, 66.9f, 2, "Time for 3 Stars: 01:00"},  // a tenth over the 3-star time still earns 2
        {60, 67.0f, 1, "Time for 2 Stars: 01:06"},   {90, 200.0f, 1, "Time for 2 Stars: 01:39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        LevelWorld w;
        openRaceMode();
        Store::setInt("RateusDone", 1);
        LevelSetup s = LevelSetup::freeRide(9);
        s.starsTime = c.starsTime;
        w.start(s);
        finish(w, c.time);
        w.frames(10);
        EXPECT_EQ(GameManager::star, c.stars);
        EXPECT_EQ(w.gm().starTextNeededText->text, c.needed);
        EXPECT_EQ(Store::getInt("FreeStars9"), c.stars);
    }
}

TEST(GameManagerComplete, ALaterWorseRunOverwritesTheStoredStars) {
    for (auto [time, stars] : {std::pair{30.0f, 3}, std::pair{99.0f, 1}}) {
        LevelWorld w;
        openRaceMode();
        Store::setInt("RateusDone", 1);
        w.start(LevelSetup::challenge(4));
        // The challenge tests call GOFunction before finishing; the free ride ones go without it.
        w.gm().GOFunction();
        finish(w, time);
        w.frames(10);
        EXPECT_EQ(Store::getInt("ChallengeStars4"), stars);
    }
}

// Reached only directly until the rewarded-video flow is wired: no play path delivers the
// doubler's reward (CashDoublerPaanaal) yet, so the test calls it itself.
TEST(GameManagerComplete, CoinsOfTheRunAndTheDoublerReachedOnlyDirectly) {
    LevelWorld w;
    openRaceMode();
    Store::setInt("RateusDone", 1);
    Store::setInt("Coins", 1000);
    w.start(LevelSetup::freeRide(5));  // base reward 500
    // 500 for the level, 2 x 100 for front flips, 100 for the back flip and 450 for the time make
    // 1250, so 1000 coins become 2250.
    finish(w, 20.0f, 2, 1);
    GameManager& g = w.gm();
    EXPECT_TRUE(LevelWorld::showing(g.LevelCompletepanel));
    EXPECT_EQ(g.completeCoinsText->text, "500");
    EXPECT_EQ(g.frontFlipCoinsText->text, "200");
    EXPECT_EQ(g.backFlipCoinsText->text, "100");
    EXPECT_EQ(g.totalTimeCoinsText->text, "450");
    EXPECT_EQ(g.totalText->text, "1250");
    EXPECT_EQ(g.totalTimeText->text, "00:20");
    EXPECT_EQ(g.doubleCoinText[0]->text, "2500");
    EXPECT_EQ(g.doubleCoinText[2]->text, "3");
    EXPECT_EQ(Store::getInt("Coins"), 2250);
    EXPECT_EQ(g.TotalCoinsText->text, "2250");
    EXPECT_TRUE(g.totalText->gameObject().parentObject()->transform().child(0).gameObject().activeSelf());
    EXPECT_EQ(Store::getInt("Levels"), 5);

    // The request sets doubleCashAd and the reward call clears it. The reward pays the run's 1250
    // once more, 2250 + 1250 = 3500, although the panel's total then reads 2500.
    g.Buttonsargs("CashDoubler");
    g.CashDoublerPaanaal();  // reached only directly (see above)
    EXPECT_FALSE(g.doubleCashAd);
    EXPECT_EQ(Store::getInt("Coins"), 3500);
    EXPECT_EQ(g.totalText->text, "2500");
    EXPECT_FALSE(LevelWorld::showing(g.cashDoubler));
}

TEST(GameManagerComplete, ASecondCallOrACallAfterAFailureChangesNothing) {
    LevelWorld w;
    openRaceMode();
    Store::setInt("RateusDone", 1);
    w.start(LevelSetup::freeRide(5));
    finish(w, 20.0f);
    const int coins = Store::getInt("Coins");
    // The level has already been paid, so a repeated call must not pay it again.
    w.gm().levelComplete();
    EXPECT_EQ(Store::getInt("Coins"), coins);

    LevelWorld failed;
    failed.start(LevelSetup::freeRide(5));
    // An open failed panel marks the run as lost, so a late levelComplete must neither open the
    // complete panel nor raise Levels. The 0 expected below also relies on the new world's empty
    // Store, since the first world has already stored progress.
    failed.gm().LevelFailedPanel->setActive(true);
    finish(failed, 20.0f);
    EXPECT_FALSE(LevelWorld::showing(failed.gm().LevelCompletepanel));
    EXPECT_EQ(Store::getInt("Levels"), 0);
}

TEST(GameManagerComplete, ProgressNeverGoesBack) {
    LevelWorld w;
    openRaceMode();
    Store::setInt("RateusDone", 1);
    // Levels holds the furthest progress, so finishing level 5 must not pull 12 down to 5.
    Store::setInt("Levels", 12);
    w.start(LevelSetup::freeRide(5));
    finish(w, 20.0f);
    EXPECT_EQ(Store::getInt("Levels"), 12);
}

TEST(GameManagerComplete, BikeGiftComesBeforeTheCoinsOfTheLevel) {
    LevelWorld w;
    // With 95000 coins the gift takes 90000, leaves 5000 and marks Bike1 as owned. The level's own
    // coins are not yet in the Store while the pop-up is open.
    Store::setInt("Coins", 95000);
    w.start(LevelSetup::freeRide(5));
    finish(w, 20.0f);
    GameManager& g = w.gm();
    EXPECT_EQ(Store::getInt("Coins"), 5000);
    EXPECT_EQ(Store::getInt("Bike1"), 1);
    EXPECT_TRUE(LevelWorld::showing(g.EquipBikePopUp));
    EXPECT_FALSE(LevelWorld::showing(g.LevelCompletepanel));

    // Equipping selects and stores the bike, then lets the held-back completion go on, which pays
    // 500 + 450 and brings the coins to 5950.
    g.EquipBike();
    EXPECT_EQ(MenuManager::CurrentBike, 1);
    EXPECT_EQ(Store::getInt("BikeModels"), 1);
    EXPECT_FALSE(LevelWorld::showing(g.EquipBikePopUp));
    EXPECT_TRUE(LevelWorld::showing(g.LevelCompletepanel));
    EXPECT_EQ(Store::getInt("Coins"), 5000 + 500 + 450);
}

TEST(GameManagerComplete, RatingLevelAsksFirstAndLaterStillCompletes) {
    LevelWorld w;
    openRaceMode();
    // RateusDone is left unset here, since a player who has rated would not be asked at level 16.
    w.start(LevelSetup::freeRide(16));
    finish(w, 20.0f);
    GameManager& g = w.gm();
    EXPECT_TRUE(LevelWorld::showing(g.rateUsPanelShow));
    EXPECT_FALSE(LevelWorld::showing(g.LevelCompletepanel));
    g.RateUsLaterFunction();
    EXPECT_FALSE(LevelWorld::showing(g.rateUsPanelShow));
    // Putting the question off must not count as having rated.
    EXPECT_EQ(Store::getInt("RateusDone"), 0);
    w.run(0.12);
    EXPECT_TRUE(LevelWorld::showing(g.LevelCompletepanel));
    // The first 0.12 s opens the panel and the second fills in its numbers, 1600 + 450 = 2050.
    w.run(0.12);
    EXPECT_EQ(g.totalText->text, std::to_string(1600 + 450));
}

// A player who leaves the game while the rating prompt asks keeps the level's stars and coins:
// they are stored when the prompt comes up, and answering it pays nothing more.
TEST(GameManagerComplete, RatingLevelStoresStarsAndCoinsBeforeThePrompt) {
    struct Case {
        LevelSetup setup;
        const char* starsKey;
        // How the prompt is answered. Each row takes a different way out, since all three must
        // lead on to the panel without a second payment.
        void (GameManager::*answer)();
    };
    const Case cases[] = {
        {LevelSetup::freeRide(6), "FreeStars6", &GameManager::RateUsLaterFunction},
        {LevelSetup::freeRide(39), "FreeStars39", &GameManager::YesEmailFunction},
        {LevelSetup::challenge(6), "ChallengeStars6", &GameManager::RateUsFunction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starsKey);
        LevelWorld w;
        openRaceMode();
        Store::setInt("Coins", 100);
        w.start(c.setup);
        if (c.setup.challengeLevel) w.gm().GOFunction();
        finish(w, 20.0f, 1, 0);
        GameManager& g = w.gm();
        ASSERT_TRUE(LevelWorld::showing(g.rateUsPanelShow));
        EXPECT_EQ(Store::getInt(c.starsKey), 3);
        const int atPrompt = Store::getInt("Coins");
        // The 100 coins owned before, 100 for one front flip and 450 for the time make 650. The
        // amount must be higher because the level's own reward is stored by now too.
        EXPECT_GT(atPrompt, 100 + 100 + 450);

        (g.*c.answer)();
        w.run(0.3);
        ASSERT_TRUE(LevelWorld::showing(g.LevelCompletepanel));
        EXPECT_EQ(Store::getInt("Coins"), atPrompt);
        // The total covers this run alone, so the 100 coins owned before are taken off.
        EXPECT_EQ(g.totalText->text, std::to_string(atPrompt - 100));
        EXPECT_EQ(g.TotalCoinsText->text, std::to_string(atPrompt));
    }
}

TEST(GameManagerComplete, BackKeyOnTheRatingPromptMeansLater) {
    LevelWorld w;
    openRaceMode();
    w.start(LevelSetup::challenge(6));
    w.gm().GOFunction();
    finish(w, 20.0f);
    ASSERT_TRUE(LevelWorld::showing(w.gm().rateUsPanelShow));
    w.input->pressKey(Key::Escape);
    w.frames(1);
    w.input->releaseKey(Key::Escape);
    EXPECT_FALSE(LevelWorld::showing(w.gm().rateUsPanelShow));
    // The prompt must use up the key press: Escape may not open the pause panel as well.
    EXPECT_FALSE(LevelWorld::showing(w.gm().LevelPausePanel));
    w.run(0.3);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelCompletepanel));
}

// When the interstitial and the star display come after a completion.
struct Timing {
    // Both times are in seconds from the call to levelComplete; -1 means not seen within the
    // frames allowed.
    double adAfter;
    double starsAfter;
};
Timing completionTiming(int levelsBefore, int multiPlayer) {
    LevelWorld w;
    Store::setInt("RateusDone", 1);
    Store::setInt("Levels", levelsBefore);
    Store::setInt("MultiPlayer", multiPlayer);
    // Playing the level after levelsBefore makes the completion raise Levels by one, which lets
    // the caller choose whether 40 is reached.
    w.start(LevelSetup::freeRide(levelsBefore + 1));
    GameManager::currentTimer = 20.0f;
    w.gm().levelComplete();
    Timing t{-1, -1};
    // 400 frames of 0.02 s allow 8 s, and the loop ends early once both times are known. Each is
    // taken at the first frame that shows the effect, so it can be a frame late; the callers allow
    // 0.05 s.
    for (int frame = 1; frame <= 400 && (t.adAfter < 0 || t.starsAfter < 0); ++frame) {
        w.frames(1);
        if (t.adAfter < 0 && levelads::count("_level_complete_ads") > 0) t.adAfter = frame * 0.02;
        if (t.starsAfter < 0 && w.gm().starfx->activeSelf()) t.starsAfter = frame * 0.02;
    }
    return t;
}

TEST(GameManagerComplete, RaceModeOpeningKeepsTheLongTimingsOnce) {
    // A player who has rated the game gets the panel's numbers 0.1 s after the finish.
    const Timing before = completionTiming(30, 0);
    EXPECT_NEAR(before.adAfter, 2.8 + 1.25, 0.05);
    EXPECT_NEAR(before.starsAfter, 0.1 + 4.0, 0.05);
    EXPECT_EQ(Store::getInt("MultiPlayer"), 0);

    // The completion that opens the mode still runs with the long delays, though here the stars
    // come at 4.0 s, without the extra 0.1 s.
    const Timing opening = completionTiming(39, 0);  // "Levels" reaches 40: the race mode opens
    EXPECT_NEAR(opening.adAfter, 2.8 + 1.25, 0.05);
    EXPECT_NEAR(opening.starsAfter, 4.0, 0.05);

    // With the mode already open the waits shrink to 1.35 s for the interstitial and 1.1 s for the
    // stars.
    const Timing after = completionTiming(30, 1);
    EXPECT_NEAR(after.adAfter, 0.1 + 1.25, 0.05);
    EXPECT_NEAR(after.starsAfter, 0.1 + 1.0, 0.05);
}

TEST(GameManagerComplete, RaceModeOpensWithTheCompletion) {
    LevelWorld w;
    Store::setInt("Levels", 39);
    w.start(LevelSetup::freeRide(40));
    finish(w, 20.0f);
    EXPECT_EQ(Store::getInt("MultiPlayer"), 1);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelCompletepanel));
    // The panel's animator is told of the opening through this flag, so it must be set by the time
    // the panel shows.
    EXPECT_TRUE(w.gm().LevelCompletepanel->getComponent<Animator>()->getBool("Multiplayer"));
}

TEST(GameManagerComplete, FirstLevelShowsNoCompletionInterstitial) {
    LevelWorld w;
    openRaceMode();
    Store::setInt("RateusDone", 1);
    w.start(LevelSetup::freeRide(1));
    finish(w, 20.0f);
    // Five seconds is well past the 1.35 s at which the interstitial would come with the race mode
    // open.
    w.run(5.0);
    EXPECT_EQ(levelads::count("_level_complete_ads"), 0);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelCompletepanel));
}

TEST(GameManagerComplete, StarDisplaysLightTheRightStars) {
    struct Case {
        void (GameManager::*display)();
        int lit, blank;
        // Indices into offStar that must be on, and those that must be off, once the display has
        // run.
        std::vector<int> offShown, offHidden;
    };
    const std::vector<Case> cases = {
        {&GameManager::Stars3AnimationAndTime, 3, 0, {5}, {0, 1, 2}},
        {&GameManager::Stars2AnimationAndTime, 2, 1, {4, 2}, {0, 1}},
        {&GameManager::Stars1Animation, 1, 2, {3, 1, 2}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit);
        LevelWorld w;
        w.start(LevelSetup::freeRide(3));
        GameManager& g = w.gm();
        g.LevelCompletepanel->setActive(true);
        // The offStar objects start switched off for the 3-star display and on for the other two.
        // The display must therefore switch on number 5 in the first case, and switch off those
        // under the lit stars in the others.
        for (auto& o : g.offStar) o->setActive(c.lit != 3);
        (g.*c.display)();
        w.run(2.0);
        // Counts the children by their own switch, so the result does not depend on whether the
        // holder itself is active.
        auto shownStars = [](const Ref<GameObject>& holder) {
            int n = 0;
            for (size_t i = 0; i < holder->transform().childCount(); ++i)
                n += holder->transform().child(i).gameObject().activeSelf();
            return n;
        };
        EXPECT_TRUE(g.starfx->activeSelf());
        EXPECT_EQ(shownStars(g.starfx), c.lit);
        EXPECT_EQ(g.blankStarFX->activeSelf(), c.blank > 0);
        // With three stars lit the blank holder stays off, so its children are not counted.
        if (c.blank > 0) {
            EXPECT_EQ(shownStars(g.blankStarFX), c.blank);
        }
        for (int i : c.offShown) EXPECT_TRUE(g.offStar[i]->activeSelf()) << i;
        for (int i : c.offHidden) EXPECT_FALSE(g.offStar[i]->activeSelf()) << i;
        // The 2 s run above must be enough for the star effect to play through to its end.
        EXPECT_TRUE(g.starfx->getComponent<starFxController>()->isEnd);
    }
}

}  // namespace
}  // namespace rf
