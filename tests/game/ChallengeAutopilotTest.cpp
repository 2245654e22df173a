// A challenge ride as the autopilot records and replays it: the objective panel taken on, the
// three-two-one waited through, the finish reached before the clock runs out. The challenge's
// scene is a free-ride course put at its build index in a content copy, so the ride does not
// depend on which challenge courses have been built.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameBinary.h"
#include "game/ContentCopy.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "game/riders/CourseRide.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

using testing_support::ContentCopy;

constexpr int kChallenge = 4;  // a day level with no rule of its own
constexpr const char* kCourseScene = "level02.json";

class ChallengeAutopilotTest : public ::testing::Test {
  protected:
    ChallengeAutopilotTest() : copy("challenge-ride") {
        nlohmann::json index = nlohmann::json::parse(copy.read("scenes/index.json"));
        index["scenes"][sceneflow::challengeScene(kChallenge)] = kCourseScene;
        copy.write("scenes/index.json", index.dump(1));
    }
    void TearDown() override {
        game.reset();
        resetAllStatics();
    }
    GameRuntime& start() {
        game.reset();
        resetAllStatics();
        GameRuntime::Options options = GameRuntime::Options::offline(3);
        options.contentDir = copy.root();
        game = std::make_unique<GameRuntime>(options);
        EXPECT_EQ(game->contentError(), "");
        EXPECT_EQ(game->content().sceneFiles()[sceneflow::challengeScene(kChallenge)], kCourseScene);
        return *game;
    }
    RideOutcome replay(const std::string& script) {
        start();
        const InputScriptParse parsed = parseInputScript(script, game->content());
        EXPECT_EQ(parsed.error, "");
        RideRunner runner(*game);
        return runner.ride(GameMode::Challenge, kChallenge, parsed.events, 200.0);
    }

    ContentCopy copy;
    std::unique_ptr<GameRuntime> game;
};

// The course rider's ride starts at the objective panel and the riding buttons, and its script
// brings the bike home on the challenge clock, counting down from the scene's timer, in this
// process and in the game started with --challenge and the script.
TEST_F(ChallengeAutopilotTest, ARecordedRideReplaysToTheFinishWithinTheClock) {
    const CourseRideResult recorded = rideChallengeCourse(start(), kChallenge, 0, CoursePlan{}, 200.0);
    ASSERT_TRUE(recorded.finished) << "crashed: " << recorded.crashed << " at x = " << recorded.reachedX;
    ASSERT_GE(recorded.presses.size(), 5u);
    EXPECT_EQ(recorded.presses[0], InputEvent::atShown("Contract/Card/Go"));
    EXPECT_EQ(recorded.presses[1].button, "Contract/Card/Go");
    EXPECT_TRUE(recorded.presses[1].click);
    EXPECT_EQ(recorded.presses[2], InputEvent::atShown("Go321/Go")) << "the ride waits for the three-two-one";
    EXPECT_EQ(recorded.presses[3], InputEvent::atShown("Throttle"));

    const RideOutcome out = replay(scriptText(recorded.presses, {"a challenge ride"}));
    EXPECT_EQ(out.result, RideOutcome::Result::Finished) << out.toJson();
    ASSERT_TRUE(LevelManager::inst);
    const float clock = static_cast<float>(LevelManager::inst->levelTimer);
    EXPECT_GT(out.time, 0.0f) << out.toJson();
    // The clock counts down from the timer from the moment the objective is taken on, the
    // three-two-one included.
    EXPECT_NEAR(out.time, clock - out.seconds, 0.1) << out.toJson();
    EXPECT_GT(out.seconds, recorded.seconds + 2.5) << "the ride's own time starts after the intro";
    EXPECT_GT(out.stars, 0) << out.toJson();

    const std::filesystem::path script = copy.scratch() / "challenge04.txt";
    std::ofstream(script) << scriptText(recorded.presses, {"a challenge ride"});
    const testing_support::GameRun run = testing_support::runGame(
        "--headless --challenge 4 --seed 3 --content-dir '" + copy.root().string() + "' --data-dir '" +
            (copy.scratch() / "data").string() + "' --input '" + script.string() + "'",
        "", false);
    const std::string& printed = run.output;
    EXPECT_EQ(run.code, 0) << printed;
    EXPECT_NE(printed.find("{\"mode\":\"challenge\",\"level\":4,\"bike\":0,\"outcome\":\"finished\""),
              std::string::npos)
        << printed;
}

// Taking on the objective and never riding: the clock runs out, which ends the ride at once as
// timed out with the fail panel up.
TEST_F(ChallengeAutopilotTest, ARideThatNeverStartsEndsWhenTheClockRunsOut) {
    const RideOutcome out = replay("at shown Contract/Card/Go\n0.000 click Contract/Card/Go\n");
    EXPECT_EQ(out.result, RideOutcome::Result::TimedOut) << out.toJson();
    EXPECT_EQ(out.time, 0.0f);
    ASSERT_TRUE(LevelManager::inst && GameManager::instance);
    EXPECT_LT(out.seconds, LevelManager::inst->levelTimer + 10.0)
        << "ended by the clock, not the ride's limit";
    ASSERT_TRUE(GameManager::instance->LevelFailedPanel);
    EXPECT_TRUE(GameManager::instance->LevelFailedPanel->activeInHierarchy());
}

// Without a script the challenge waits on its objective panel with the game standing still; the
// ride still ends instead of running frames for ever.
TEST_F(ChallengeAutopilotTest, AnUntouchedObjectivePanelStillEndsTheRide) {
    const RideOutcome out = replay("");
    EXPECT_EQ(out.result, RideOutcome::Result::TimedOut) << out.toJson();
    ASSERT_TRUE(LevelManager::inst);
    EXPECT_EQ(out.time, static_cast<float>(LevelManager::inst->levelTimer)) << "the clock never ran";
}

}  // namespace
}  // namespace rf
