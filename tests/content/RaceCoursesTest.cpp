// The shipped race courses 1-8 ridden as a player rides them: each race's autopilot script wins it
// on the best bike, the same script gives the same race twice, a race is lost without the
// throttle, a flip race is lost without its flips, and races 5 and 7 outrun the starting bike on
// a first try while the required bike can win them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/Motorcycle_Controller_AI.h"
#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RaceRequirement.h"
#include "game/RideRunner.h"
#include "game/riders/CourseRide.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/Levels.h"
#include "state/SharedStatics.h"

namespace rf {
namespace {

constexpr int kBestBike = 7;
constexpr int kStartingBike = 0;
constexpr double kRaceLimit = 150.0;

bool isFlipRace(int race) {
    return race == 6 || race == 8;
}
// Races 5-7 mark five checkpoints on the progress bar, the others three.
int checkpointsOf(int race) {
    return race >= 5 && race <= 7 ? 5 : 3;
}

std::string raceName(int race) {
    return "race" + std::to_string(race);
}

// A race ride recorded for the tests (tools/record_autopilot --races --out ...).
std::filesystem::path testRide(const std::string& folder, int race) {
    return std::filesystem::path(RF_TEST_DATA_DIR) / "races" / folder /
           ("race0" + std::to_string(race) + ".txt");
}

class RaceCoursesTest : public ::testing::Test {
  protected:
    // A fresh game, as if just launched; its draws are fixed, so the opponent is the same bike
    // every time.
    GameRuntime& start() {
        game.reset();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(3));
        EXPECT_EQ(game->contentError(), "");
        return *game;
    }
    std::vector<InputEvent> autopilot(int race) {
        InputScriptParse parsed = loadAutopilotRaceScript(game->content().root(), race);
        EXPECT_EQ(parsed.error, "") << raceName(race);
        return parsed.events;
    }
    // Rides race `race` on `bike` with `script` in a fresh game, as `--race N --bike B --input`
    // does, with the race's bike requirement stored first when `requirement` is set.
    RideOutcome ride(int race, int bike, bool requirement, const std::vector<InputEvent>& script) {
        start();
        if (requirement) storeRaceBikeRequirement(race);
        rideOnBike(bike);
        RideRunner runner(*game);
        return runner.ride(GameMode::Race, race, script, kRaceLimit);
    }
    // The course rider rides race `race` on `bike` without flips, from a fresh game.
    CourseRideResult rideWithoutFlips(int race, int bike, bool requirement) {
        start();
        if (requirement) storeRaceBikeRequirement(race);
        return rideRaceCourse(*game, race, bike, CoursePlan{}, kRaceLimit);
    }
    // Lets the race's result play out after the finish (its panels follow 4 s later).
    void settle(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) game->engine().frame(1.0 / 60.0);
    }

    std::unique_ptr<GameRuntime> game;
};

class RaceCourseTest : public RaceCoursesTest, public ::testing::WithParamInterface<int> {};

// The shipped ride wins its race on the best bike (with the bike requirement of races 5 and 7 on
// record), through every checkpoint and with the flips a flip race asks for; ridden again from a
// fresh start it gives the very same race.
TEST_P(RaceCourseTest, TheAutopilotWinsOnTheBestBikeTheSameWayEveryTime) {
    const int race = GetParam();
    start();
    const std::vector<InputEvent> script = autopilot(race);
    ASSERT_FALSE(script.empty());
    const RideOutcome first = ride(race, kBestBike, true, script);
    EXPECT_EQ(first.result, RideOutcome::Result::Finished) << first.toJson();
    EXPECT_TRUE(first.raceWon) << first.toJson();
    EXPECT_EQ(first.checkpoints, checkpointsOf(race)) << first.toJson();
    EXPECT_EQ(state::get(keys::LevelsThirdMode), race) << "the win is stored";
    if (isFlipRace(race)) {
        ASSERT_TRUE(LevelManager::inst);
        EXPECT_GT(LevelManager::inst->targetFlips, 0);
        EXPECT_GE(first.frontFlips + first.backFlips, LevelManager::inst->targetFlips) << first.toJson();
    }
    // A race, not a walkover: the opponent is on its way, not stuck at the start.
    ASSERT_TRUE(Motorcycle_Controller_AI::instance);
    EXPECT_GT(Motorcycle_Controller_AI::instance->body->transform().position().x, 300.0f);

    const RideOutcome again = ride(race, kBestBike, true, script);
    EXPECT_EQ(again.toJson(), first.toJson());
}

INSTANTIATE_TEST_SUITE_P(EveryRace, RaceCourseTest, ::testing::Range(1, 9),
                         [](const auto& info) { return raceName(info.param); });

// A well-ridden race on the starting bike (a ride recorded on that bike) wins race 4 and the
// flip races, flips and all: their rival keeps its template's relaxed pace. (In races 1-3 the
// rival's pace of 90 still outruns the starting bike's 84.)
class StartingBikeRaceTest : public RaceCoursesTest, public ::testing::WithParamInterface<int> {};

TEST_P(StartingBikeRaceTest, AGoodRideWinsOnTheStartingBike) {
    const int race = GetParam();
    const InputScriptParse parsed = loadInputScript(testRide("bike0", race));
    ASSERT_EQ(parsed.error, "");
    const RideOutcome out = ride(race, kStartingBike, false, parsed.events);
    EXPECT_EQ(out.result, RideOutcome::Result::Finished) << out.toJson();
    EXPECT_TRUE(out.raceWon) << out.toJson();
}

INSTANTIATE_TEST_SUITE_P(OpenRaces, StartingBikeRaceTest, ::testing::Values(4, 6, 8),
                         [](const auto& info) { return raceName(info.param); });

// A rider who never opens the throttle is left at the start: the opponent gets home (every
// course lets it through) and the race is lost.
TEST_F(RaceCoursesTest, RaceOneIsLostWithoutTheThrottle) {
    const RideOutcome out = ride(1, kStartingBike, false, {});
    EXPECT_EQ(out.result, RideOutcome::Result::TimedOut) << out.toJson();
    EXPECT_FALSE(out.raceWon);
    EXPECT_GE(out.opponentTime, 0.0f) << "the opponent finished";
    EXPECT_FALSE(shared::Motorcycle_Controller_AI::isControllable);
}

// Crossing the line first in a flip race without a single flip still loses it: the lost banner
// at the line, then "Flips not done" with the fail panel.
TEST_F(RaceCoursesTest, FlipRacesAreLostWithoutTheirFlips) {
    for (int race : {6, 8}) {
        SCOPED_TRACE(raceName(race));
        const CourseRideResult r = rideWithoutFlips(race, kBestBike, false);
        ASSERT_TRUE(r.finished) << "crashed: " << r.crashed << " at x = " << r.reachedX;
        EXPECT_EQ(r.frontFlips + r.backFlips, 0);
        EXPECT_TRUE(shared::Motorcycle_Controller_AI::isControllable) << "the player crossed the line first";
        EXPECT_FALSE(r.raceWon);
        EXPECT_TRUE(game->ui().isShown("RaceLost"));
        settle(5.0);
        ASSERT_TRUE(GameManager::instance && GameManager::instance->failedInfoText);
        EXPECT_EQ(GameManager::instance->failedInfoText->text, "Flips not done");
        EXPECT_EQ(state::get(keys::LevelsThirdMode), 0);
    }
}

// Races 5 and 7 on a first try: the opponent is fast and a clean ride on the starting bike
// comes in behind it. Once the menu has recorded the required bike, that bike meets the
// opponent at its race pace and a good ride wins (a ride recorded on that bike).
TEST_F(RaceCoursesTest, TheSpeedRacesOutrunTheStartingBikeAndTheRequiredBikeWins) {
    for (int race : {5, 7}) {
        SCOPED_TRACE(raceName(race));
        const CourseRideResult firstTry = rideWithoutFlips(race, kStartingBike, false);
        ASSERT_TRUE(firstTry.finished) << "crashed: " << firstTry.crashed << " at x = " << firstTry.reachedX;
        EXPECT_FALSE(shared::Motorcycle_Controller_AI::isControllable) << "the opponent was home first";
        EXPECT_FALSE(firstTry.raceWon);

        const int required = race == 5 ? kRaceFiveRequiredBike : kRaceSevenRequiredBike;
        const InputScriptParse parsed = loadInputScript(testRide("required-bike", race));
        ASSERT_EQ(parsed.error, "");
        const RideOutcome upgraded = ride(race, required, true, parsed.events);
        EXPECT_EQ(upgraded.result, RideOutcome::Result::Finished) << upgraded.toJson();
        EXPECT_TRUE(upgraded.raceWon) << upgraded.toJson();

        // The same ride one bike short of the requirement is not enough.
        const RideOutcome shortOfIt = ride(race, required - 1, true, parsed.events);
        EXPECT_FALSE(shortOfIt.raceWon) << shortOfIt.toJson();
    }
}

}  // namespace
}  // namespace rf
