// The ride does not depend on the display, and the pictures do not wait for the game:
//
//   WindowedRide/HZ: level 4 (its autopilot lands a back flip) ridden through the windowed loop
//     on a display refreshing HZ times a second (a simulated clock, no window): fixed 60 Hz game
//     frames, one picture per display frame with poses blended between the last two game frames.
//     Counters: finished (1) or not (0), level_time, back_flips, game_fps and pictures_per_s (per
//     second of game time: 60 whatever the display, and the display's rate), us_per_display_frame
//     (wall time of one display frame: the game frames it ran, the pose gathering and the
//     recorded picture). Every rate must give the same outcome, time and flips.
//   VariableStepRide/HZ: the same ride with one game frame of 1/HZ s per display frame, as the
//     window ran before the game frames were fixed; kept to show what the fixed rate is for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "game/RideWatch.h"
#include "game/ScriptedPresses.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/host/FixedRateLoop.h"
#include "platform/render/RenderSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 4;

std::vector<InputEvent> autopilotScript() {
    return loadAutopilotScript(contentRoot(), kLevel).events;
}

std::unique_ptr<GameRuntime> startLevel() {
    log::setSink([](log::Level, const std::string&) {});
    resetAllStatics();
    GameRuntime::Options options = GameRuntime::Options::offline(1);
    auto game = std::make_unique<GameRuntime>(options);
    MenuManager::CurrentLevel = kLevel;
    game->engine().loadSceneNow(sceneflow::freeRideScene(kLevel));
    game->engine().addSystem(std::make_shared<ScriptedPresses>(game->engine(), autopilotScript()));
    return game;
}

void report(benchmark::State& state, const RideOutcome& out) {
    state.counters["finished"] = out.result == RideOutcome::Result::Finished ? 1 : 0;
    state.counters["level_time"] = out.time;
    state.counters["back_flips"] = out.backFlips;
    state.counters["front_flips"] = out.frontFlips;
}

void WindowedRide(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = startLevel();
        Engine& engine = game->engine();
        auto loop = std::make_unique<FixedRateLoop>(engine);
        RideWatch watch(engine, kLevel);
        long long pictures = 0, gameFrames = 0;
        double displaySeconds = 0.0;
        state.ResumeTiming();
        while (!watch.over()) {
            const auto begin = Clock::now();
            gameFrames += loop->displayFrame(1.0 / hz, [&] { watch.afterFrame(); });
            displaySeconds += std::chrono::duration<double>(Clock::now() - begin).count();
            watch.afterFrame();
            ++pictures;
        }
        state.PauseTiming();
        const RideOutcome out = watch.outcome();
        report(state, out);
        state.counters["game_fps"] = static_cast<double>(gameFrames) / watch.seconds();
        state.counters["pictures_per_s"] = static_cast<double>(pictures) / watch.seconds();
        state.counters["us_per_display_frame"] = displaySeconds * 1e6 / static_cast<double>(pictures);
        loop.reset();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(WindowedRide)->Arg(30)->Arg(60)->Arg(144)->Iterations(1)->Unit(benchmark::kMillisecond);

void VariableStepRide(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto game = startLevel();
        Engine& engine = game->engine();
        RideWatch watch(engine, kLevel);
        state.ResumeTiming();
        while (!watch.over()) {
            engine.frame(1.0 / hz);
            watch.afterFrame();
        }
        state.PauseTiming();
        report(state, watch.outcome());
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(VariableStepRide)
    ->Arg(30)
    ->Arg(40)
    ->Arg(50)
    ->Arg(60)
    ->Arg(144)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf
