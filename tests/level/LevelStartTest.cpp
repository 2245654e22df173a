/*
 * Checks the state a level comes up in: where the bike stands, what the clock, texts, panels and
 * progress bars show, and what the start-up reports. A test makes a LevelWorld, describes the
 * level in a LevelSetup and passes it to start(), which loads the scene and runs two frames; the
 * results are then read from GameManager and from statics. The LevelWorld constructor resets the
 * statics and the random seed, so leftovers, seeds and the chosen bike have to be set after it and
 * before start(). Loops make a new world for each case to keep the cases apart.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "level/LevelTestKit.h"
#include "state/Keys.h"

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

// Gives the world position as a copy. The bike must have been spawned, as playerBike is used
// unchecked.
Vec3 bikePosition(const LevelWorld& w) {
    return w.gm().playerBike->transform().position();
}

struct SpawnCase {
    const char* name;
    LevelSetup setup;
    Vec3 expected;
};

// The rows at 19 and 20 pin the border between the bands: up to 19 a revive uses the checkpoint's
// x as it is (40), from 20 on it lands 2 further along (42). Challenges use the offset even at
// level 3, and race 2 does not.
TEST(LevelStart, BikeSpawnsAtStartOrCheckpointByLevelBand) {
    const Vec3 cp{40, 7, -2};  // z of a checkpoint never counts: the start marker's z does
    const std::vector<SpawnCase> cases = {
        {"free ride 1, first start", LevelSetup::freeRide(1), {10, 5, 3}},
        {"free ride 19, revive", LevelSetup::freeRide(19).revive(cp), {40, 7, 3}},
        {"free ride 20, revive", LevelSetup::freeRide(20).revive(cp), {42, 7, 3}},
        {"free ride 40, revive", LevelSetup::freeRide(40).revive(cp), {42, 7, 3}},
        {"challenge 3, first start", LevelSetup::challenge(3), {10, 5, 3}},
        {"challenge 3, revive", LevelSetup::challenge(3).revive(cp), {42, 7, 3}},
        {"race 2, first start", LevelSetup::race(2), {10, 5, 3}},
        {"race 2, revive", LevelSetup::race(2).revive(cp), {40, 7, 3}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelWorld w;
        // Index into the kit's bike templates: 3 picks "Bike3", and the spawned copy carries the
        // "(Clone)" suffix.
        MenuManager::CurrentBike = 3;
        w.start(c.setup);
        ASSERT_TRUE(w.gm().playerBike);
        EXPECT_EQ(w.gm().playerBike->name, "Bike3(Clone)");
        const Vec3 at = bikePosition(w);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
        EXPECT_FLOAT_EQ(at.z, c.expected.z);
    }
}

TEST(LevelStart, MovedStartMarkerPlacesTheBikeThere) {
    LevelWorld w;
    LevelSetup s = LevelSetup::freeRide(12);
    // With this switch on, level 12 ignores the Start marker of the setup and uses the coordinates
    // expected below.
    s.positionChanger = true;
    w.start(s);
    const Vec3 at = bikePosition(w);
    EXPECT_FLOAT_EQ(at.x, 281.83f);
    EXPECT_FLOAT_EQ(at.y, 86.187f);
    EXPECT_FLOAT_EQ(at.z, -18.83f);
}

TEST(LevelStart, FirstStartClearsTheRunButAReviveKeepsIt) {
    {
        LevelWorld w;
        // Stands for flips and time left behind by an earlier run; a first start has to wipe both.
        Store::setInt(keys::Flips.name, 6);
        GameManager::currentTimer = 42.0f;
        w.start(LevelSetup::freeRide(5));
        EXPECT_EQ(Store::getInt(keys::Flips.name), 0);
        EXPECT_FLOAT_EQ(GameManager::currentTimer, 0.0f);
        EXPECT_TRUE(LevelWorld::showing(w.gm().HUDPanel));
    }
    {
        LevelWorld w;
        Store::setInt(keys::Flips.name, 6);
        GameManager::currentTimer = 42.0f;
        w.start(LevelSetup::challenge(4).revive({40, 7, 3}));
        EXPECT_EQ(Store::getInt(keys::Flips.name), 6);
        // The frames run by start() may already have moved the clock a little, hence the tolerance
        // instead of equality.
        EXPECT_NEAR(GameManager::currentTimer, 42.0f, 0.05f);
        EXPECT_FALSE(LevelWorld::showing(w.gm().contract));
        EXPECT_TRUE(w.gm().timeStart);
        // The objective panel is skipped on a revive, so time runs at once, where a first
        // challenge start would be frozen at scale 0.
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST(LevelStart, StarTargetsAndLevelCounter) {
    LevelWorld w;
    LevelSetup s = LevelSetup::challenge(7);
    s.starsTime = 60;
    w.start(s);
    EXPECT_FLOAT_EQ(w.gm().target_time_for_3_stars, 60.0f);
    // Only the three-star time comes from the setup; the two-star time is derived from it, 54 for
    // 60.
    EXPECT_FLOAT_EQ(w.gm().target_time_for_2_stars, 54.0f);
    EXPECT_EQ(w.gm().LevelCounter->text, "Level 7");
    EXPECT_EQ(w.gm().isPause, 0);
}

TEST(LevelStart, ClockWaitsForTheThrottleOnlyInFreeRide) {
    struct Case {
        LevelSetup setup;
        // Expected isCompleted right after the start: while it is true the level clock does not
        // run.
        bool stopped;
    };
    for (const Case& c : {Case{LevelSetup::freeRide(40), true}, Case{LevelSetup::challenge(1), false},
                          Case{LevelSetup::race(3), false}}) {
        LevelWorld w;
        w.start(c.setup);
        EXPECT_EQ(w.gm().isCompleted, c.stopped) << c.setup.currentLevel;
    }
}

TEST(LevelStart, ChallengeObjectiveWaitsFrozenWithItsTexts) {
    LevelWorld w;
    LevelSetup s = LevelSetup::challenge(3);
    s.levelTimer = 90;
    w.start(s);
    GameManager& g = w.gm();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(LevelWorld::showing(g.contract));
    EXPECT_TRUE(LevelWorld::showing(g.HUDPanel));
    // The countdown is loaded with levelTimer and still reads exactly 90, because the two start
    // frames ran at time scale 0.
    EXPECT_FLOAT_EQ(GameManager::currentTimer, 90.0f);
    EXPECT_EQ(g.contractGoals[0]->text, " COMPLETE UNDER<color=Yellow> 90</color> SEC");
    // regex_match must cover the whole text, so the odd spaces count too. The stars are 2 or 3 and
    // the seconds 30 to 45.
    EXPECT_TRUE(std::regex_match(
        g.contractGoals[1]->text,
        std::regex(R"( GET <color=Yellow> [23]</color> STARS IN <color=Yellow> (3\d|4[0-5])</color> SEC )")))
        << g.contractGoals[1]->text;
    // The kit supplies goal0 to goal14. This text draws from the first five and contractGoals[4]
    // from the other ten, so the two can't name the same goal.
    EXPECT_TRUE(std::regex_match(g.contractGoals[2]->text, std::regex(R"( PERFORM goal[0-4])")))
        << g.contractGoals[2]->text;
    EXPECT_EQ(g.contractGoals[3]->text, "3");
    EXPECT_TRUE(std::regex_match(g.contractGoals[4]->text, std::regex(R"(goal([5-9]|1[0-4]))")))
        << g.contractGoals[4]->text;
    EXPECT_EQ(g.backFlipContract->text, " * 100 ");
    EXPECT_EQ(g.frontFlipContract->text, " * 100 ");
    // The two results add up as 0 or 1 each. Which rider appears is left open, but there must be
    // exactly one.
    const int shownRiders = LevelWorld::showing(g.characters[0]) + LevelWorld::showing(g.characters[1]);
    EXPECT_EQ(shownRiders, 1);

    // Reading the objective and pressing go starts the countdown.
    g.AcceptContract();
    g.TimeScaleSetting();
    EXPECT_FALSE(LevelWorld::showing(g.contract));
    EXPECT_TRUE(LevelWorld::showing(g.go_321));
    // One second of play takes the countdown from 90 to about 89, which also shows that time is no
    // longer frozen.
    w.run(1.0);
    EXPECT_NEAR(GameManager::currentTimer, 89.0f, 0.05f);
}

// Each seed is played twice, as a first start and as a revive, because the two fill the objective
// texts differently. The ranges are checked on each draw, the spread once at the end.
TEST(LevelStart, ChallengeObjectiveDrawsStayInTheirRanges) {
    std::set<std::string> completeUnder, rewards;
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        {
            LevelWorld w;
            // Must follow the constructor, which seeds with 7; otherwise the 25 rounds would
            // repeat the same draws.
            Random::seed(seed);
            w.start(LevelSetup::challenge(5));
            const std::string& coins = w.gm().coinsInfoContract->text;
            ASSERT_EQ(coins.substr(0, 3), " * ");
            // Skips the three characters " * " checked above, so that stoi starts at the digits.
            const int reward = std::stoi(coins.substr(3));
            EXPECT_EQ(reward % 500, 0) << coins;  // challenge level 5 x r x 100
            // For level 5 the limits are 10000 and 14000; in steps of 500 that leaves nine
            // possible rewards.
            EXPECT_GE(reward, 5 * 20 * 100);
            EXPECT_LE(reward, 5 * 28 * 100);
            rewards.insert(coins);
        }
        {
            LevelWorld w;
            Random::seed(seed);
            w.start(LevelSetup::challenge(5).revive({40, 7, 3}));
            GameManager& g = w.gm();
            const std::string& goal0 = g.contractGoals[0]->text;
            // On a revive the texts come without colour tags. The time limit may be 50 to 70
            // seconds, both ends included.
            EXPECT_TRUE(std::regex_match(goal0, std::regex(R"( COMPLETE UNDER (5\d|6\d|70) SEC)"))) << goal0;
            completeUnder.insert(goal0);
            EXPECT_TRUE(std::regex_match(g.contractGoals[1]->text,
                                         std::regex(R"( GET [23] STARS IN (3\d|4[0-5]) SEC )")))
                << g.contractGoals[1]->text;
        }
    }
    // The sets drop duplicates, so this asks for at least four different texts out of 25 seeds; a
    // constant draw would pass the range checks but fail here.
    EXPECT_GT(completeUnder.size(), 3u);
    EXPECT_GT(rewards.size(), 3u);
}

TEST(LevelStart, RevivePriceByLevel) {
    struct Case {
        LevelSetup setup;
        std::set<int> allowed;
    };
    std::set<int> challenge;
    // Gives 16400, 20500, 24600 and 28700 as the possible prices for challenge 9.
    for (int r = 4; r <= 7; ++r) challenge.insert(41 * r * 100);
    const std::vector<Case> cases = {
        {LevelSetup::freeRide(1), {500}},
        {LevelSetup::freeRide(2), {800, 1000, 1200, 1400}},
        {LevelSetup::challenge(9), challenge},
    };
    for (const Case& c : cases) {
        // Eight seeds only sample the draw: each price must be in the allowed set, but not every
        // allowed price has to turn up.
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            LevelWorld w;
            Random::seed(seed);
            w.start(c.setup);
            EXPECT_TRUE(c.allowed.count(w.gm().CoinsToRevive)) << w.gm().CoinsToRevive;
            EXPECT_EQ(w.gm().UseCoinsText->text, std::to_string(w.gm().CoinsToRevive));
        }
    }
}

TEST(LevelStart, ProgressBarsMarkTheCheckpointsAlongTheCourse) {
    // Start (10,5,3), finish (110,5,3): the course is 100 long; checkpoints at 20, 40, 60, 70, 80.
    struct Case {
        LevelSetup setup;
        int marks;  // checkpoint bars with a value
        bool extraMarksShown;
        // Whether the opponent's bar was set to the course length; if not, its maximum stays at 1.
        bool opponentBars;
    };
    // Neighbouring levels differ on purpose: free ride 4 has an opponent and 5 has none, and race
    // 6 marks five checkpoints where race 3 marks three.
    const std::vector<Case> cases = {
        {LevelSetup::freeRide(5), 3, false, false}, {LevelSetup::freeRide(4), 3, false, true},
        {LevelSetup::freeRide(25), 5, true, false}, {LevelSetup::challenge(2), 5, true, false},
        {LevelSetup::race(6), 5, true, true},       {LevelSetup::race(3), 3, false, true},
    };
    const float expected[5] = {20, 40, 60, 70, 80};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup.currentLevel * 100 + c.setup.challengeLevel + c.setup.raceLevel);
        LevelWorld w;
        w.start(c.setup);
        GameManager& g = w.gm();
        EXPECT_FLOAT_EQ(g.playerDirection->maxValue(), 100.0f);
        const Ref<Slider> bars[5] = {g.checkpoint1, g.checkpoint2, g.checkpoint3, g.checkpoint4,
                                     g.checkpoint5};
        for (int i = 0; i < 5; ++i) {
            if (i < c.marks) {
                EXPECT_FLOAT_EQ(bars[i]->maxValue(), 100.0f) << i;
                EXPECT_FLOAT_EQ(bars[i]->value(), expected[i]) << i;
            } else {
                // Bars beyond the marked checkpoints must be left at zero, even though the level
                // has five checkpoint markers.
                EXPECT_FLOAT_EQ(bars[i]->value(), 0.0f) << i;
            }
        }
        // Asks for the bar's own switch, since a race still hides the whole HUD at this point and
        // activeInHierarchy() would be false either way.
        EXPECT_EQ(g.checkpoint4->gameObject().activeSelf(), c.extraMarksShown);
        EXPECT_EQ(g.checkpoint5->gameObject().activeSelf(), c.extraMarksShown);
        EXPECT_FLOAT_EQ(g.AI_PlayerDirection->maxValue(), c.opponentBars ? 100.0f : 1.0f);
    }
}

TEST(LevelStart, ReviveAfterTheFifthBandLightsThePassedCheckpointLamps) {
    LevelWorld w;
    w.start(LevelSetup::freeRide(22).revive({70, 5, 3}, 3));
    for (int i = 0; i < 5; ++i) {
        const Color c = w.gm().checkPointGreen[i]->color;
        // Compares two booleans, so one check covers both sides: with checkpoint 3 passed, lamps 0
        // to 2 must be green and lamps 3 and 4 must not.
        EXPECT_EQ(c == (Color{0, 1, 0, 1}), i < 3) << i;
    }
}

TEST(LevelStart, RaceIntroCountsDownThenShowsTheControls) {
    LevelWorld w;
    w.start(LevelSetup::race(3));
    GameManager& g = w.gm();
    EXPECT_TRUE(LevelWorld::showing(g.go_321));
    EXPECT_FALSE(LevelWorld::showing(g.HUDPanel));
    // Brackets the four-second intro: at about 3.9 s the HUD is still hidden, at about 4.1 s it
    // has replaced the countdown.
    w.run(3.9);
    EXPECT_FALSE(LevelWorld::showing(g.HUDPanel));
    w.run(0.2);
    EXPECT_TRUE(LevelWorld::showing(g.HUDPanel));
    EXPECT_FALSE(LevelWorld::showing(g.go_321));
}

TEST(LevelStart, FlipRaceExplainsTheTargetFirst) {
    LevelWorld w;
    // Four old flips are stored before the start, yet the counter below must read "0/10", as a
    // first start clears them.
    Store::setInt(keys::Flips.name, 4);
    LevelSetup s = LevelSetup::race(6);
    s.targetFlips = 10;
    w.start(s);
    GameManager& g = w.gm();
    EXPECT_TRUE(LevelWorld::showing(g.flipInformationPanel));
    EXPECT_FALSE(LevelWorld::showing(g.HUDPanel));
    // The notice has no GameManager field, so it is reached by position: first child of the panel,
    // then first child of that.
    EXPECT_EQ(
        g.flipInformationPanel->transform().child(0).child(0).gameObject().getComponent<Label>()->text,
        "To <color=yellow>clear</color> this level you have to make atleast <color=orange>10</color> Flips.");
    EXPECT_EQ(g.flipCounter->text, "0/10");
    EXPECT_TRUE(g.flipCounter->gameObject().activeSelf());

    // Closing the notice goes through the same dispatcher as the named buttons and is what sets
    // off the countdown; the HUD follows about four seconds later.
    g.Buttonsargs("CloseFlipInfoPanel");
    EXPECT_FALSE(LevelWorld::showing(g.flipInformationPanel));
    EXPECT_TRUE(LevelWorld::showing(g.go_321));
    w.run(4.1);
    EXPECT_TRUE(LevelWorld::showing(g.HUDPanel));
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

using leveltest::LevelSetup;
using leveltest::LevelWorld;

TEST(LevelManagerStart, StartAndCompletionEventsNameTheModeAndVersion) {
    struct Case {
        LevelSetup setup;
        const char* start;
        const char* complete;
        // Whether kLevelCompleteEvent is sent along with the mode's own completion event; here
        // only free ride does so.
        bool standard;
        // The number within the mode, for example 3 for challenge 3.
        int index;
    };
    const std::vector<Case> cases = {
        {LevelSetup::freeRide(7), "level_start_67", "level_complete_67", true, 7},
        {LevelSetup::challenge(3), "level_challenge_start_67", "level_challenge_complete_67", false, 3},
        {LevelSetup::race(2), "level_start_67", "level_complete_67", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        LevelWorld w;
        w.start(c.setup);
        const AnalyticsEvent* started = Analytics::current().last(c.start);
        // Stops the test before the pointer is used if no such event was recorded.
        ASSERT_NE(started, nullptr);
        EXPECT_EQ(started->params.at("level_index"), AnalyticsValue(c.index));

        w.level->CompleteAnalytics();
        const AnalyticsEvent* completed = Analytics::current().last(c.complete);
        ASSERT_NE(completed, nullptr);
        EXPECT_EQ(completed->params.at("level_index"), AnalyticsValue(c.index));
        EXPECT_EQ(Analytics::current().count(Analytics::kLevelCompleteEvent) > 0, c.standard);
    }
}

TEST(LevelManagerStart, SoundSwitchesApplyTwoSecondsIn) {
    LevelWorld w;
    // The constructor switches both on, so they are turned off after it and before the level
    // starts.
    MenuManager::musiconoff = false;
    MenuManager::soundonoff = false;
    w.start(LevelSetup::freeRide(3));
    // Started by hand, because the kit's sources don't play on their own and the stop could not be
    // seen otherwise.
    w.level->gamePlayeAudio->play();
    EXPECT_FALSE(AudioListener::paused());
    w.run(2.0);
    EXPECT_FALSE(w.level->gamePlayeAudio->isPlaying());
    EXPECT_TRUE(AudioListener::paused());
}

// Calls build() instead of start() so that the state can be checked before the first frame and
// between the first two.
TEST(LevelManagerStart, CanvasComesOnTheFirstFrameAndALeftoverMenuCanvasGoes) {
    LevelWorld w;
    // Made before the level is built, with the exact name that the level's first frame must clear
    // away.
    auto leftover = w.engine.createObject("Master Canves");
    w.build(LevelSetup::freeRide(3));
    EXPECT_EQ(LevelManager::inst.get(), w.level);
    EXPECT_FALSE(GameManager::instance);
    w.frames(1);
    EXPECT_TRUE(GameManager::instance);
    EXPECT_EQ(GameObject::find("Master Canves"), nullptr);
    // The controller's first frame spawns the bike; the rest of the start-up follows a frame later.
    EXPECT_TRUE(w.gm().playerBike);
    // Still zero after one frame and set after the second, which is why start() runs two frames
    // before it returns.
    EXPECT_EQ(w.gm().CoinsToRevive, 0);
    w.frames(1);
    EXPECT_GT(w.gm().CoinsToRevive, 0);
    EXPECT_EQ(PhysicsSettings::global().gravity(), Vec3(0, -10, 0));
}

}  // namespace
}  // namespace rf
