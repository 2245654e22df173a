// A ride played through the windowed loop (fixed 60 Hz game frames, one picture per display
// frame) is the same ride at every display rate, and the same as the headless ride; presses
// recorded from a windowed ride replay headless to the same outcome.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/PressRecorder.h"
#include "game/RideRunner.h"
#include "game/RideWatch.h"
#include "game/ScriptedPresses.h"
#include "menu/MenuManager.h"
#include "platform/host/FixedRateLoop.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DeviceServices.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

std::vector<InputEvent> autopilot(int level) {
    return loadAutopilotScript(contentRoot(), level).events;
}

GameRuntime::Options options() {
    return GameRuntime::Options::offline(7);
}

// A key the player holds from one wall-clock time to another.
struct KeyHold {
    double from, to;
    SDL_Keycode key;
};

// A player who has been through the first level's riding school, whose cards would stop a ride
// held on the keys.
void schoolDone() {
    state::set(keys::TutorialRace_level1, 1);
}

struct WindowedRide {
    RideOutcome outcome;
    std::vector<InputEvent> recorded;
    long long displayFrames = 0;
    long long gameFrames = 0;
    long long pictures = 0;
};

// Rides `level` as the window does (--level N, optionally --input and --record), on a display
// refreshing `hz` times a second. Keys go in as SDL events, queued until the next game frame.
WindowedRide rideWindowed(int level, double hz, const std::vector<InputEvent>& script,
                          const std::vector<KeyHold>& keys = {}) {
    resetAllStatics();
    GameRuntime game(options());
    schoolDone();
    Engine& engine = game.engine();
    MenuManager::CurrentLevel = level;
    engine.loadSceneNow(sceneflow::freeRideScene(level));
    PressRecorder recorder(engine, game.ui());
    if (!script.empty()) engine.addSystem(std::make_shared<ScriptedPresses>(engine, script));

    WindowedRide ride;
    FixedRateLoop loop(engine);
    RideWatch watch(engine, level);
    std::vector<SDL_Event> queued;
    double wall = 0.0;
    const auto deliver = [&] {
        watch.afterFrame();  // the state the last game frame left
        for (const SDL_Event& e : queued) game.input().handleSdlEvent(e);
        queued.clear();
    };
    while (!watch.over()) {
        const double next = wall + 1.0 / hz;
        for (const KeyHold& k : keys)
            for (auto [at, type] : {std::pair{k.from, SDL_KEYDOWN}, std::pair{k.to, SDL_KEYUP}})
                if (at >= wall && at < next) {
                    SDL_Event e{};
                    e.type = type;
                    e.key.keysym.sym = k.key;
                    queued.push_back(e);
                }
        wall = next;
        ride.gameFrames += loop.displayFrame(1.0 / hz, deliver);
        watch.afterFrame();
        ++ride.displayFrames;
    }
    ride.outcome = watch.outcome();
    ride.recorded = recorder.recording().events();
    ride.pictures =
        static_cast<long long>(dynamic_cast<HeadlessRenderer&>(game.render().backend()).framesDrawn());
    return ride;
}

RideOutcome rideHeadless(int level, const std::vector<InputEvent>& script) {
    resetAllStatics();
    GameRuntime game(options());
    schoolDone();
    return RideRunner(game).ride(level, script);
}

void expectSameRide(const RideOutcome& got, const RideOutcome& want) {
    EXPECT_EQ(got.result, want.result);
    EXPECT_EQ(got.time, want.time);
    EXPECT_NEAR(got.seconds, want.seconds, 1e-6);
    EXPECT_EQ(got.frontFlips, want.frontFlips);
    EXPECT_EQ(got.backFlips, want.backFlips);
    EXPECT_EQ(got.checkpoints, want.checkpoints);
    EXPECT_EQ(got.stars, want.stars);
}

class DisplayRateRide : public ::testing::Test {
  protected:
    void SetUp() override { previousServices = DeviceServices::install(std::make_shared<DeviceServices>()); }
    void TearDown() override {
        DeviceServices::install(previousServices);
        resetAllStatics();
    }
    std::shared_ptr<DeviceServices> previousServices;
};

TEST_F(DisplayRateRide, ScriptedRideWithABackFlipIsTheHeadlessRideAtEveryRate) {
    const int level = 4;  // its autopilot lands a back flip
    const RideOutcome headless = rideHeadless(level, autopilot(level));
    ASSERT_EQ(headless.result, RideOutcome::Result::Finished);
    ASSERT_EQ(headless.backFlips, 1);
    for (double hz : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(hz)) + " Hz display");
        const WindowedRide ride = rideWindowed(level, hz, autopilot(level));
        expectSameRide(ride.outcome, headless);
        // 60 game frames a second whatever the display does, and a picture per display frame.
        EXPECT_NEAR(static_cast<double>(ride.gameFrames) / ride.displayFrames, 60.0 / hz, 0.01);
        EXPECT_EQ(ride.pictures, ride.displayFrames);
        // What --record wrote down replays headless as the same ride.
        expectSameRide(rideHeadless(level, ride.recorded), headless);
    }
}

TEST_F(DisplayRateRide, KeysPlayedLiveAreRecordedSoTheRideReplaysHeadless) {
    // A player on the keyboard: throttle (right arrow) from the start, a tap of lean forward
    // (up) at three seconds that is let go within the same display frame at 30 Hz.
    const std::vector<KeyHold> keys = {{0.3, 1e9, SDLK_RIGHT}, {3.0, 3.01, SDLK_UP}};
    for (double hz : {30.0, 144.0}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(hz)) + " Hz display");
        const WindowedRide ride = rideWindowed(1, hz, {}, keys);
        ASSERT_GE(ride.recorded.size(), 3u) << "the throttle and both halves of the tap are recorded";
        int taps = 0;
        for (const InputEvent& e : ride.recorded) taps += e.button == "LeanForward";
        EXPECT_EQ(taps, 2);
        expectSameRide(rideHeadless(1, ride.recorded), ride.outcome);
    }
}

}  // namespace
}  // namespace rf
