/*
 * Takes GameManager through the ways a ride can fail and checks what the fail panel then offers: a
 * free respawn, a revive for a video or coins, a skip or the plain options. Panels mostly come up
 * through delayed calls, so the tests trigger a failure and let simulated time run before they
 * look. Results are read from the panel's children, GameManager's static counters, the Store and
 * the recorded analytics and ad calls. Retry and respawn reload the scene, so a few frames must
 * pass before the new state is read.
 */
#include <gtest/gtest.h>

#include "level/LevelTestKit.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

// The sections are told apart by child index alone: 0 holds the plain fail options, 1 the revive
// offer and 5 the free respawn. Reordering the panel's children breaks these checks.
bool sectionShown(const LevelWorld& w, int i) {
    return w.gm().LevelFailedPanel->transform().child(i).gameObject().activeSelf();
}

// The rider's crash report of a level with checkpoints, as the rider's body sends it.
void crashAndWait(LevelWorld& w) {
    w.gm().isCompleted = true;
    w.gm().WaitForSeondsssFail();
    w.run(1.04);
}

TEST(GameManagerFail, CrashBeforeAnyCheckpointInTheMiddleLevelsFailsAfterTwoSeconds) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(15));
    // Levels 11 to 19 evaluate a crash at once, so CheckLevelFail is called directly instead of
    // through WaitForSeondsssFail.
    w.gm().CheckLevelFail();
    EXPECT_EQ(GameManager::ischance, 1);
    EXPECT_EQ(GameManager::isFail, 1);
    // Checked at 1.9 s and again at 2.1 s, which brackets the two-second delay from both sides.
    w.run(1.9);
    EXPECT_FALSE(LevelWorld::showing(w.gm().LevelFailedPanel));
    w.run(0.2);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelFailedPanel));
    EXPECT_EQ(Analytics::current().count("level_fail"), 1u);
    EXPECT_EQ(Store::getInt("level_fail15"), 1);

    // After a retry the next such crash takes the crash photo instead.
    w.gm().Buttonsargs("Retry");
    w.frames(3);
    w.gm().CheckLevelFail();
    EXPECT_EQ(GameManager::isFail, 0);
    EXPECT_TRUE(w.gm().isInvoking("FailSnap"));
    EXPECT_FALSE(w.gm().isInvoking("levelFailed"));
}

TEST(GameManagerFail, CheckpointGivesThreeFreeRespawnsThenOneRevive) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(5).revive({40, 5, 3}));
    GameManager::isRespawn = false;  // a checkpoint was passed in this attempt
    // isRespawn is cleared by hand only before the first crash; later rounds start from what
    // OnReviveClicked and the reload leave behind. jungleFreeRevive counts the crashes, 1 to 3,
    // while ischance reads 2 each time.
    for (int crash = 1; crash <= 3; ++crash) {
        SCOPED_TRACE(crash);
        crashAndWait(w);
        EXPECT_TRUE(LevelWorld::showing(w.gm().LevelFailedPanel));
        EXPECT_FALSE(sectionShown(w, 0));
        EXPECT_FALSE(sectionShown(w, 1));
        EXPECT_TRUE(sectionShown(w, 5));
        EXPECT_EQ(GameManager::jungleFreeRevive, crash);
        EXPECT_EQ(GameManager::ischance, 2);
        w.gm().OnReviveClicked();
        EXPECT_TRUE(GameManager::isRespawn);
        w.frames(3);
        EXPECT_FLOAT_EQ(w.gm().playerBike->transform().position().x, 40.0f);
    }
    // The fourth crash has no free respawn left: jungleFreeRevive reaches 4, ischance drops to 0
    // and child 1 comes up with its video button.
    crashAndWait(w);
    EXPECT_TRUE(sectionShown(w, 1));
    EXPECT_FALSE(sectionShown(w, 0));
    EXPECT_TRUE(w.gm().watchVideoButton->activeSelf());
    EXPECT_EQ(GameManager::ischance, 0);
    EXPECT_EQ(GameManager::jungleFreeRevive, 4);
    EXPECT_TRUE(w.gm().SkipLevelRewardedButton->activeSelf());
    EXPECT_TRUE(w.gm().isFailRewarded);
    w.run(4.1);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelFailedPanel));
}

TEST(GameManagerFail, RaceLevelsShowTheStandardOptionsInsteadOfTheFreeRespawn) {
    LevelWorld w;
    w.start(LevelSetup::race(4).revive({40, 5, 3}));
    crashAndWait(w);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelFailedPanel));
    EXPECT_TRUE(sectionShown(w, 0));
    EXPECT_FALSE(sectionShown(w, 5));
}

TEST(GameManagerFail, CrashAfterTheFinishFailsNothing) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(25).revive({40, 5, 3}));
    w.gm().isFinished = true;
    crashAndWait(w);
    // Together with crashAndWait this makes about 4 s, well past the one- and two-second delays
    // used above, so a queued failure would have shown by now.
    w.run(3.0);
    EXPECT_FALSE(LevelWorld::showing(w.gm().LevelFailedPanel));
    EXPECT_EQ(GameManager::jungleFreeRevive, 0);
    // The direct call involves no delay, so this shows that levelFailed itself honours isFinished.
    w.gm().levelFailed();
    EXPECT_FALSE(LevelWorld::showing(w.gm().LevelFailedPanel));
}

TEST(GameManagerFail, CoinReviveNeedsEnoughCoins) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(1).revive({40, 5, 3}));
    // The amounts below are built around this price: 499 is one coin short and must stay
    // untouched, while 700 leaves 700 - 500 = 200.
    ASSERT_EQ(w.gm().CoinsToRevive, 500);
    Store::setInt("Coins", 499);
    w.gm().Buttonsargs("usecoins");
    EXPECT_TRUE(LevelWorld::showing(w.gm().NotEnoughCoins));
    EXPECT_EQ(Store::getInt("Coins"), 499);
    EXPECT_FALSE(LevelWorld::showing(w.gm().loading));

    Store::setInt("Coins", 700);
    // Cleared first so that the true read below can only come from the paid revive.
    GameManager::isRespawn = false;
    w.gm().Buttonsargs("usecoins");
    EXPECT_EQ(Store::getInt("Coins"), 200);
    EXPECT_TRUE(GameManager::isRespawn);
    w.frames(3);
    EXPECT_FLOAT_EQ(w.gm().playerBike->transform().position().x, 40.0f);
}

TEST(GameManagerFail, ChallengeTimeOutCollapsesTheBike) {
    LevelWorld w;
    LevelSetup s = LevelSetup::challenge(3);
    s.levelTimer = 2;
    w.start(s);
    w.gm().TimeScaleSetting();
    // Set to true so that the false read after the time-out is a real change. The time-out must
    // also set crashed, although the test reports no crash.
    Motorcycle_Controller::isControllable = true;
    w.run(2.1);
    EXPECT_TRUE(LevelWorld::showing(w.gm().LevelFailedPanel));
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_EQ(Store::getInt("level_fail3"), 1);
}

// Reached only directly until the rewarded-video flow is wired: the revive offer's animation,
// whose end calls cancel(), does not exist yet, so the test calls it itself.
TEST(GameManagerFail, TheReviveOfferRunningOutLeadsToTheSkipOfferReachedOnlyDirectly) {
    struct Case {
        LevelSetup setup;
        int skipsBefore;
        bool skipOffered;
    };
    // The skipcount needed differs by mode: 1 is enough in a free ride, while a challenge refuses
    // at 1 and offers the skip at 2.
    for (const Case& c :
         {Case{LevelSetup::freeRide(8), 1, true}, Case{LevelSetup::freeRide(8), 0, false},
          Case{LevelSetup::challenge(8), 1, false}, Case{LevelSetup::challenge(8), 2, true}}) {
        LevelWorld w;
        w.start(c.setup);
        w.gm().GOFunction();  // past the challenge objective
        GameManager::skipcount = c.skipsBefore;
        w.gm().LevelFailedPanel->setActive(true);
        w.gm().cancel();
        EXPECT_EQ(w.gm().SkipLevelButton->activeSelf(), c.skipOffered)
            << c.setup.currentLevel << " " << c.skipsBefore;
        EXPECT_TRUE(sectionShown(w, 0));
        w.run(0.3);
        EXPECT_EQ(levelads::count("_level_fail_ads"), c.skipOffered ? 1 : 0)
            << c.setup.currentLevel << " " << c.skipsBefore;
    }
}

TEST(GameManagerFail, NoVideoNoticesShowForTwoSeconds) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(3));
    w.gm().NoVideoAvailable();
    EXPECT_TRUE(w.gm().notAvailableRevive->activeSelf());
    w.run(2.1);
    EXPECT_FALSE(w.gm().notAvailableRevive->activeSelf());
    EXPECT_FALSE(w.gm().notAvailableSkip->activeSelf());
    EXPECT_FALSE(w.gm().notAvailableCoin2X->activeSelf());
}

// Reached only directly until the rewarded-video flow is wired: no play path delivers the skip
// video's reward (SkipPaanaal) yet, so the test calls it itself.
TEST(GameManagerFail, SkipRecordsProgressAndMovesOnReachedOnlyDirectly) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(12));
    w.gm().Buttonsargs("Skip");
    w.gm().SkipPaanaal();
    EXPECT_FALSE(w.gm().skipAd);
    EXPECT_EQ(Store::getInt("Levels"), 12);
    EXPECT_EQ(Store::getInt("FreeStars12"), 0);
    EXPECT_EQ(MenuManager::CurrentLevel, 13);
    EXPECT_EQ(Analytics::current().count("level_skip"), 1u);
    // CurrentLevel already reads 13 before these frames; they let the scene change follow.
    w.frames(3);
    EXPECT_EQ(w.engine.activeSceneIndex(), sceneflow::freeRideScene(13));
}

TEST(GameManagerFail, PromotionalIconsShowOneOfThreeInEveryGroup) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(3));
    for (int roll = 0; roll < 10; ++roll) {
        w.gm().RandomGameIcon();
        int shownIndex = -1;
        for (const auto* group : {&w.gm().patchIcons, &w.gm().patchicons1, &w.gm().patchIcons2}) {
            int shown = 0, index = -1;
            for (int i = 0; i < 3; ++i)
                if ((*group)[i]->activeSelf()) ++shown, index = i;
            EXPECT_EQ(shown, 1);
            // The first group only sets the index, as shownIndex is still -1; the other two must
            // match it. If the first shows icon 2, the others must show icon 2 as well.
            if (shownIndex >= 0) {
                EXPECT_EQ(index, shownIndex);
            }
            shownIndex = index;
        }
    }
}

}  // namespace
}  // namespace rf
