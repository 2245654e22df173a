// Levels ridden one after another in one game, as "Next" and "Retry" chain them, must be the
// same rides as in a game that has just started: same presses, same outcome, time and flips.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "platform/core/Engine.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts finished scene loads (the new scene is built in the same step as the old one goes).
class SceneLoads : public EngineSystem {
  public:
    int count = 0;
    void sceneUnloaded() override { ++count; }
};

std::vector<InputEvent> autopilot(int level) {
    InputScriptParse parsed = loadAutopilotScript(contentRoot(), level);
    EXPECT_EQ(parsed.error, "");
    return parsed.events;
}

class ChainedRides : public ::testing::Test {
  protected:
    void SetUp() override { previousServices = DeviceServices::install(std::make_shared<DeviceServices>()); }
    void TearDown() override {
        DeviceServices::install(previousServices);
        resetAllStatics();
    }
    static GameRuntime::Options options() { return GameRuntime::Options::offline(7); }
    // `trainingDone`: the player has been through level 2's throttle training before, which
    // keeps the lean buttons locked on a first ride.
    static RideOutcome standalone(int level, bool trainingDone = false) {
        GameRuntime game(options());
        if (trainingDone) state::set(keys::TutorialRace, 1);
        return RideRunner(game).ride(level, autopilot(level));
    }
    static void expectSameRide(const RideOutcome& got, const RideOutcome& want) {
        EXPECT_EQ(got.result, want.result);
        EXPECT_EQ(got.time, want.time);
        EXPECT_NEAR(got.seconds, want.seconds, 1e-6);  // the same frame, on a later clock
        EXPECT_EQ(got.frontFlips, want.frontFlips);
        EXPECT_EQ(got.backFlips, want.backFlips);
        EXPECT_EQ(got.checkpoints, want.checkpoints);
        EXPECT_EQ(got.stars, want.stars);
    }
    // Taps a button of the completion panel once it shows and runs until the scene it asks
    // for has loaded.
    static bool tapAndLoad(GameRuntime& game, SceneLoads& loads, const std::string& button, int level) {
        Engine& engine = game.engine();
        for (int i = 0; i < 600 && !game.ui().isShown(button); ++i) engine.frame(kFrame);
        if (!game.ui().clickButton(button)) return false;
        const int before = loads.count;
        for (int i = 0; i < 600; ++i) {
            engine.frame(kFrame);
            if (loads.count > before && engine.activeSceneIndex() == sceneflow::freeRideScene(level))
                return true;
        }
        return false;
    }

    std::shared_ptr<DeviceServices> previousServices;
};

TEST_F(ChainedRides, NextRetryAndAnotherLevelRideAsInAFreshGame) {
    const RideOutcome one = standalone(1);
    const RideOutcome two = standalone(2);
    const RideOutcome twoAgain = standalone(2, true);
    ASSERT_EQ(one.result, RideOutcome::Result::Finished);
    ASSERT_EQ(two.result, RideOutcome::Result::Finished);

    GameRuntime game(options());
    auto loads = std::make_shared<SceneLoads>();
    game.engine().addSystem(loads);
    RideRunner runner(game);
    {
        SCOPED_TRACE("level 1 from the command line");
        expectSameRide(runner.ride(1, autopilot(1)), one);
    }
    {
        SCOPED_TRACE("level 2 by Next");
        ASSERT_TRUE(tapAndLoad(game, *loads, "LevelCompletepanel/Card/Next", 2));
        expectSameRide(runner.rideLoaded(2, autopilot(2)), two);
    }
    {
        SCOPED_TRACE("level 2 by Retry");
        ASSERT_TRUE(tapAndLoad(game, *loads, "LevelCompletepanel/Card/Retry", 2));
        expectSameRide(runner.rideLoaded(2, autopilot(2)), twoAgain);
    }
    {
        SCOPED_TRACE("level 1 again");
        expectSameRide(runner.ride(1, autopilot(1)), one);
    }
}

}  // namespace
}  // namespace rf
