// Whole autopilot rides of every course, headless, as the course test rides them: one benchmark per
// free-ride course with a shipped ride (CourseRide/levelNN) and per challenge level with one
// (CourseRide/challengeNN). Each iteration is a fresh game loading the level and riding it to its
// outcome; x_realtime is game seconds simulated per wall second, game_s the game time of a ride.
//
// Target: x_realtime >= 150 for every course.
//
//   build/bench/course_rides_bench [--benchmark_filter=level3]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "state/Statics.h"

namespace rf {
namespace {

using Clock = std::chrono::steady_clock;

// The numbers NN of content/autopilot/KINDNN.txt, in order.
std::vector<int> shippedRides(const std::string& kind) {
    std::vector<int> out;
    const std::regex pattern(kind + "([0-9]{2})\\.txt");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(contentRoot() / "autopilot", error)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, pattern)) out.push_back(std::stoi(m[1]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void rideCourse(benchmark::State& state, GameMode mode, int level) {
    log::setSink([](log::Level, const std::string&) {});
    const InputScriptParse script = mode == GameMode::Challenge
                                        ? loadAutopilotChallengeScript(contentRoot(), level)
                                        : loadAutopilotScript(contentRoot(), level);
    if (!script.error.empty()) {
        state.SkipWithError(script.error.c_str());
        return;
    }
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        resetAllStatics();
        const auto begin = Clock::now();
        auto game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(3));
        const RideOutcome outcome = RideRunner(*game).ride(mode, level, script.events);
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        gameSeconds += game->engine().time().time;
        if (outcome.result != RideOutcome::Result::Finished) {
            state.SkipWithError(("the ride did not finish: " + outcome.toJson()).c_str());
            break;
        }
    }
    if (state.iterations() == 0) return;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
}

void registerRides() {
    for (const auto& [kind, mode] :
         {std::pair{"level", GameMode::FreeRide}, {"challenge", GameMode::Challenge}})
        for (int level : shippedRides(kind)) {
            char name[48];
            std::snprintf(name, sizeof name, "CourseRide/%s%02d", kind, level);
            benchmark::RegisterBenchmark(name, rideCourse, mode, level)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
}

}  // namespace
}  // namespace rf

int main(int argc, char** argv) {
    rf::registerRides();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
