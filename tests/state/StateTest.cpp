// Saved progress and shared state.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "state/Keys.h"
#include "state/Levels.h"
#include "state/Statics.h"

namespace rf {
namespace {

class StateTest : public ::testing::Test {
  protected:
    // Statics live as long as the program, so a new fixture does not clear them. They are reset on
    // both sides of a test, to drop what earlier tests left and to leave nothing behind. The store
    // member exists before SetUp and after TearDown, so both resets run with it in place.
    void SetUp() override { resetAllStatics(); }
    void TearDown() override { resetAllStatics(); }
    ScopedMemoryStore store_;
};

// ---- keys ----

// A new player's store: every key reads its default, and what the game writes lands under the
// names saved progress files already hold.
TEST_F(StateTest, FreshStoreReadsDefaultsAndWritesUnderTheSavedNames) {
    EXPECT_EQ(state::get(keys::Coins), 0);
    EXPECT_EQ(state::get(keys::Levels), 0);
    // A missing entry does not always read as zero: this key holds text and yields "0", and the
    // quality level yields 1.
    EXPECT_EQ(state::get(keys::TimeAtLeave), "0");
    EXPECT_EQ(state::get(keys::ChristmasTimeRunning), 0.0f);
    EXPECT_EQ(state::get(keys::qualityLevel), 1);
    // Reading "BikeForAILevel5" before any upgrade proposal yields 0: every bike satisfies it.
    EXPECT_EQ(state::get(keys::BikeForAILevel5), 0);

    state::set(keys::Coins, 300);
    state::set(keys::LevelsSecondMode, 4);
    // Read by literal name and not through the key, so that a renamed key fails here instead of
    // losing players' saved progress.
    EXPECT_EQ(Store::getInt("Coins"), 300);
    EXPECT_EQ(Store::getInt("LevelsSecondMode"), 4);
    Store::setInt("LevelsThirdMode", 2);  // as an older save holds it
    EXPECT_EQ(state::get(keys::LevelsThirdMode), 2);

    // This key is a flag whose presence is what counts: has asks whether an entry exists, mark
    // writes 1, and remove deletes the entry instead of writing 0.
    EXPECT_FALSE(state::has(keys::PurchaseForcefully));
    state::mark(keys::PurchaseForcefully);
    EXPECT_TRUE(state::has(keys::PurchaseForcefully));
    EXPECT_EQ(Store::getInt("PurchaseForcefully"), 1);
    state::remove(keys::PurchaseForcefully);
    EXPECT_FALSE(state::has(keys::PurchaseForcefully));
}

// The names are built from a prefix and a number, and a number out of range throws instead of
// forming a key nobody reads. Free stars stop at 40, challenge stars at 20, and part numbers start
// at 1.
TEST_F(StateTest, KeysBuiltAtRunTime) {
    EXPECT_EQ(keys::bike(0), "Bike0");
    EXPECT_EQ(keys::bike(3), "Bike3");
    EXPECT_EQ(keys::bike(7), "Bike7");
    EXPECT_THROW(keys::bike(8), std::out_of_range);  // only 0-7 form ownership keys
    EXPECT_THROW(keys::bike(-1), std::out_of_range);
    EXPECT_EQ(keys::freeStars(12), "FreeStars12");
    EXPECT_EQ(keys::challengeStars(3), "ChallengeStars3");
    EXPECT_THROW(keys::freeStars(41), std::out_of_range);
    EXPECT_THROW(keys::challengeStars(21), std::out_of_range);
    EXPECT_EQ(keys::restart(41), "restart41");
    EXPECT_EQ(keys::levelFail(7), "level_fail7");
    EXPECT_EQ(keys::levelFail(0), "level_fail0");  // a stale challenge number in a race level
    EXPECT_EQ(keys::levelSkip(12), "level_skip12");
    EXPECT_EQ(keys::part(keys::PartKind::Handle, 1), "handle_1");
    EXPECT_EQ(keys::part(keys::PartKind::Body, 2), "body_2");
    // The prefix is part of the stored name, so spelling it differently would look up another
    // entry.
    EXPECT_EQ(keys::part(keys::PartKind::Exhaust, 3), "exaut_3");
    EXPECT_EQ(keys::part(keys::PartKind::Tyre, 4), "tyre_4");
    EXPECT_EQ(keys::part(keys::PartKind::NumberPlate, 1), "nplate_1");
    EXPECT_THROW(keys::part(keys::PartKind::Tyre, 0), std::out_of_range);
}

// Both modes have a level 3, so the prefix alone keeps their stars apart. Race is turned down with
// false on writing and reads as 0.
TEST_F(StateTest, FreeAndChallengeStarsOfTheSameNumberAreIndependent) {
    levels::recordStars(GameMode::FreeRide, 3, 2);
    levels::recordStars(GameMode::Challenge, 3, 1);
    EXPECT_EQ(Store::getInt("FreeStars3"), 2);
    EXPECT_EQ(Store::getInt("ChallengeStars3"), 1);
    EXPECT_EQ(levels::stars(GameMode::FreeRide, 3), 2);
    EXPECT_EQ(levels::stars(GameMode::Challenge, 3), 1);
    EXPECT_FALSE(levels::recordStars(GameMode::Race, 3, 3));  // race levels store no stars
    EXPECT_EQ(levels::stars(GameMode::Race, 3), 0);
}

// ---- level numbering ----

TEST_F(StateTest, ModeOfCurrentLevel) {
    // One number carries the mode: up to 40 is free ride, 41 to 60 challenge, 61 and above race.
    // Zero, the value before a level is chosen, also counts as free ride.
    EXPECT_EQ(levels::modeOf(0), GameMode::FreeRide);
    EXPECT_EQ(levels::modeOf(1), GameMode::FreeRide);
    EXPECT_EQ(levels::modeOf(40), GameMode::FreeRide);
    EXPECT_EQ(levels::modeOf(41), GameMode::Challenge);
    EXPECT_EQ(levels::modeOf(60), GameMode::Challenge);
    EXPECT_EQ(levels::modeOf(61), GameMode::Race);
    EXPECT_EQ(levels::modeOf(200), GameMode::Race);
    // The mode of the first argument picks the answer: 12 is free ride and is its own level, 41
    // takes the second argument, 5, and 61 takes the third, 2.
    EXPECT_EQ(levels::levelInMode(12, 5, 2), 12);
    EXPECT_EQ(levels::levelInMode(41, 5, 2), 5);
    EXPECT_EQ(levels::levelInMode(61, 5, 2), 2);
}

TEST_F(StateTest, RunningLevelKeys) {
    // The running functions take no arguments and read MenuManager's statics, so these must be set
    // before the keys are asked for.
    MenuManager::CurrentLevel = 12;
    EXPECT_EQ(levels::runningMode(), GameMode::FreeRide);
    EXPECT_EQ(levels::runningProgressKey().name, "Levels");
    EXPECT_EQ(levels::runningStarsKey(), "FreeStars12");
    MenuManager::CurrentLevel = 41;
    // From here CurrentLevel only names the mode; the level inside it comes from the mode's own
    // counter, so the stars key ends in 7 and not 41.
    MenuManager::CurrentLevelSecondMode = 7;
    EXPECT_EQ(levels::runningLevelInMode(), 7);
    EXPECT_EQ(levels::runningProgressKey().name, "LevelsSecondMode");
    EXPECT_EQ(levels::runningStarsKey(), "ChallengeStars7");
    MenuManager::CurrentLevel = 61;
    MenuManager::CurrentLevelThirdMode = 4;
    EXPECT_EQ(levels::runningLevelInMode(), 4);
    EXPECT_EQ(levels::runningProgressKey().name, "LevelsThirdMode");
    EXPECT_EQ(levels::runningStarsKey(), std::nullopt);
}

// ---- progress rules ----

TEST_F(StateTest, CompletingAnEarlierLevelKeepsProgressButOverwritesStars) {
    Store::setInt("Levels", 12);
    Store::setInt("FreeStars5", 3);
    // 5 is below the stored 12, so progress stays and the call returns false. Stars have no such
    // comparison: the last run counts.
    EXPECT_FALSE(levels::recordProgress(GameMode::FreeRide, 5));
    EXPECT_TRUE(levels::recordStars(GameMode::FreeRide, 5, 1));  // a worse run overwrites a better one
    EXPECT_EQ(Store::getInt("Levels"), 12);
    EXPECT_EQ(Store::getInt("FreeStars5"), 1);
}

// Progress holds the highest level completed, and the next one up is playable: with nothing stored
// that is level 1, and after level 2 it is level 3.
TEST_F(StateTest, ProgressRisesWhenTheLevelIsAtLeastTheKey) {
    EXPECT_EQ(levels::nextPlayable(GameMode::FreeRide), 1);
    EXPECT_TRUE(levels::isPlayable(GameMode::FreeRide, 1));
    EXPECT_FALSE(levels::isPlayable(GameMode::FreeRide, 2));
    EXPECT_TRUE(levels::recordProgress(GameMode::FreeRide, 1));
    EXPECT_EQ(Store::getInt("Levels"), 1);
    EXPECT_TRUE(levels::recordProgress(GameMode::FreeRide, 1));  // equal: written again
    EXPECT_TRUE(levels::recordProgress(GameMode::FreeRide, 2));
    EXPECT_EQ(levels::completed(GameMode::FreeRide), 2);
    EXPECT_EQ(levels::nextPlayable(GameMode::FreeRide), 3);
    // Only the stored value is compared, so 3 is accepted on an empty key although levels 1 and 2
    // were not recorded.
    EXPECT_TRUE(levels::recordProgress(GameMode::Challenge, 3));
    EXPECT_EQ(Store::getInt("LevelsSecondMode"), 3);
    EXPECT_TRUE(levels::recordProgress(GameMode::Race, 1));
    EXPECT_EQ(Store::getInt("LevelsThirdMode"), 1);
    EXPECT_EQ(Store::getInt("Levels"), 2);
    // With 40 completed, adding one would give 41, which is past the last free ride level and must
    // not be offered.
    Store::setInt("Levels", 40);
    EXPECT_TRUE(levels::isPlayable(GameMode::FreeRide, 40));
    EXPECT_FALSE(levels::isPlayable(GameMode::FreeRide, 41));
}

// Race opens when free ride and challenge progress add up to 40: 25 + 14 = 39 is one short, 25 +
// 15 is enough. Asking writes nothing; updateRaceUnlock stores the flag, and once that is set the
// sum no longer matters.
TEST_F(StateTest, RaceModeUnlock) {
    Store::setInt("Levels", 25);
    Store::setInt("LevelsSecondMode", 14);
    EXPECT_FALSE(levels::isRaceModeOpen());
    EXPECT_FALSE(levels::updateRaceUnlock());
    EXPECT_FALSE(Store::hasKey("MultiPlayer"));
    Store::setInt("LevelsSecondMode", 15);  // sum 40
    EXPECT_TRUE(levels::isRaceModeOpen());  // open while "MultiPlayer" is still 0
    EXPECT_EQ(Store::getInt("MultiPlayer"), 0);
    EXPECT_TRUE(levels::updateRaceUnlock());
    EXPECT_EQ(Store::getInt("MultiPlayer"), 1);
    Store::setInt("Levels", 0);
    Store::setInt("LevelsSecondMode", 0);
    EXPECT_TRUE(levels::isRaceModeOpen());  // never reset
}

TEST_F(StateTest, LaunchCounterAndFirstBike) {
    // The number returned is also the number stored, and the first launch counts as 0, so three
    // launches leave 2 and not 3.
    EXPECT_EQ(levels::countLaunch(), 0);
    EXPECT_EQ(levels::countLaunch(), 1);
    EXPECT_EQ(levels::countLaunch(), 2);
    EXPECT_EQ(Store::getInt("CrossPlateFormAd"), 2);
    levels::grantFirstBike();
    EXPECT_EQ(Store::getInt("Bike0"), 1);
}

// ---- statics ----

TEST_F(StateTest, ResetAllStaticsRestoresProgramStartValues) {
    // These two pointers keep the objects alive past the reset. The handles do not own what they
    // point to, so without them a null instance could come from the object's death and not from
    // the reset.
    auto menu = std::make_shared<MenuManager>();
    auto level = std::make_shared<GameManager>();
    MenuManager::instance = menu;
    GameManager::instance = level;
    EXPECT_EQ(MenuManager::instance.get(), menu.get());
    // Each value set here differs from its start value, so a static the reset forgets shows up
    // below. A new static needs a line in both halves.
    MenuManager::CurrentLevel = 41;
    MenuManager::CurrentLevelSecondMode = 5;
    MenuManager::CurrentLevelThirdMode = 3;
    MenuManager::bikeindex = 4;
    MenuManager::CurrentBike = 6;
    MenuManager::musiconoff = false;
    MenuManager::soundonoff = false;
    MenuManager::idDontComeAgain = true;
    GameManager::currentTimer = 17.5f;
    GameManager::isRespawn = true;
    GameManager::lastPointPosition = Vec3(10, 2, -3);
    GameManager::ischance = 0;
    GameManager::jungleFreeRevive = 4;
    GameManager::isFail = 2;
    GameManager::skipcount = 3;
    GameManager::star = 1;
    GameManager::fromGameManager = true;

    resetAllStatics();

    EXPECT_EQ(MenuManager::instance, nullptr);
    EXPECT_EQ(MenuManager::CurrentLevel, 0);
    EXPECT_EQ(MenuManager::CurrentLevelSecondMode, 0);
    EXPECT_EQ(MenuManager::CurrentLevelThirdMode, 0);
    EXPECT_EQ(MenuManager::bikeindex, 0);
    EXPECT_EQ(MenuManager::CurrentBike, 0);
    EXPECT_TRUE(MenuManager::musiconoff);
    EXPECT_TRUE(MenuManager::soundonoff);
    EXPECT_FALSE(MenuManager::idDontComeAgain);
    EXPECT_EQ(GameManager::instance, nullptr);
    EXPECT_EQ(GameManager::currentTimer, 0.0f);
    EXPECT_FALSE(GameManager::isRespawn);
    EXPECT_EQ(GameManager::lastPointPosition, Vec3(0, 0, 0));
    // Some start values are not zero: 2 here, 3 for star, and true for music and sound. The reset
    // must put back each one's own value, not clear them.
    EXPECT_EQ(GameManager::ischance, 2);
    EXPECT_EQ(GameManager::jungleFreeRevive, 0);
    EXPECT_EQ(GameManager::isFail, 0);
    EXPECT_EQ(GameManager::skipcount, 0);
    EXPECT_EQ(GameManager::star, 3);
    EXPECT_FALSE(GameManager::fromGameManager);
}

TEST_F(StateTest, InstanceHandleDoesNotOutliveItsObject) {
    {
        // Storing the pointer in the handle does not extend the object's life: the local
        // shared_ptr is the sole owner, so the closing brace destroys the menu.
        auto menu = std::make_shared<MenuManager>();
        MenuManager::instance = menu;
        EXPECT_TRUE(static_cast<bool>(MenuManager::instance));
    }
    EXPECT_FALSE(static_cast<bool>(MenuManager::instance));
    // Going through an expired handle throws, so a late caller gets an error it can catch instead
    // of reading freed memory.
    EXPECT_THROW(MenuManager::instance->enabled(), NullReferenceError);
}

int g_customStatic = 5;
// Repeats the initial value above; the two must be changed together, or a reset would no longer
// restore the program start.
void resetCustomStatic() {
    g_customStatic = 5;
}

TEST_F(StateTest, LaterClassesRegisterTheirOwnReset) {
    // Both classes are in the list before this test registers anything, so a class needs no call
    // from the tests to be reset.
    auto owners = registeredStaticsOwners();
    EXPECT_NE(std::find(owners.begin(), owners.end(), "MenuManager"), owners.end());
    EXPECT_NE(std::find(owners.begin(), owners.end(), "GameManager"), owners.end());
    registerStaticsReset("StateTestCustom", &resetCustomStatic);
    registerStaticsReset("StateTestCustom", &resetCustomStatic);  // once per owner
    owners = registeredStaticsOwners();
    EXPECT_EQ(std::count(owners.begin(), owners.end(), "StateTestCustom"), 1);
    // Moved away from 5 first, so the check can only pass if resetAllStatics really called the
    // registered function.
    g_customStatic = 99;
    resetAllStatics();
    EXPECT_EQ(g_customStatic, 5);
}

}  // namespace
}  // namespace rf
