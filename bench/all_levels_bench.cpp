// Whole-process headless rides of every free-ride level that has a course and an autopilot
// script, as `ridgeflip --headless --level N --input autopilot/levelNN.txt` does them: this
// program starts again for each ride with a fresh data folder and rides the level from process
// start to exit (saving progress to disk).
//
//   AllLevelsRide/N: counters game_s (the game clock at the end: the ride and the frames before
//     it), x_realtime (game seconds per wall second of the whole process) and cpu_x_realtime
//     (game seconds per second of the child's CPU time, the figure that stays meaningful on a
//     loaded machine).
//
// Targets: x_realtime >= 150 for every level, >= 250 for the whole process of a level ride.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kRideFlag = "--ride-level";
constexpr int kMaxLevel = 99;

std::string twoDigits(int level) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d", level);
    return name;
}

std::filesystem::path scriptOf(int level) {
    return contentRoot() / "autopilot" / ("level" + twoDigits(level) + ".txt");
}

bool hasCourseAndScript(int level) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(
               contentRoot() / "courses" / ("level" + twoDigits(level) + ".course"), ignored) &&
           std::filesystem::is_regular_file(scriptOf(level), ignored);
}

std::string selfPath() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// In the child process: the game's headless ride of `level` into data folder `dataDir`; prints
// the game seconds ridden. Any outcome counts: the course tests judge whether it finishes.
int rideChild(int level, const char* dataDir) {
    log::setSink([](log::Level, const std::string&) {});
    GameRuntime::Options options;
    options.silent = true;
    options.dataDir = dataDir;
    GameRuntime game(options);
    InputScriptParse script = loadInputScript(scriptOf(level), game.content());
    if (!script.error.empty()) return 1;
    RideRunner runner(game);
    runner.ride(level, script.events);
    std::printf("%f\n", game.engine().time().time);
    std::fflush(stdout);
    return 0;  // the game is torn down and its progress saved, as the game's own exit does
}

void AllLevelsRide(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string self = selfPath();
    if (self.empty()) {
        state.SkipWithError("cannot find this program to start it again");
        return;
    }
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0;
    for (auto _ : state) {
        char folder[] = "/tmp/rf-level-ride-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("cannot make a data folder");
            return;
        }
        const std::string command =
            quoted(self) + " " + kRideFlag + " " + std::to_string(level) + " " + quoted(folder);
        const double cpuBefore = childCpuSeconds();
        const auto begin = Clock::now();
        FILE* child = popen(command.c_str(), "r");
        double seconds = -1.0;
        if (!child || std::fscanf(child, "%lf", &seconds) != 1) seconds = -1.0;
        const int status = child ? pclose(child) : -1;
        const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
        const double cpu = childCpuSeconds() - cpuBefore;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (seconds < 0 || status != 0) {
            state.SkipWithError("the child process did not ride the level");
            return;
        }
        state.SetIterationTime(wall);
        gameSeconds += seconds;
        wallSeconds += wall;
        cpuSeconds += cpu;
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["cpu_x_realtime"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0;
}

void registerLevels() {
    for (int level = 1; level <= kMaxLevel; ++level) {
        if (!hasCourseAndScript(level)) continue;
        benchmark::RegisterBenchmark("AllLevelsRide", AllLevelsRide)
            ->Arg(level)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
}

}  // namespace
}  // namespace rf

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == rf::kRideFlag) return rf::rideChild(std::atoi(argv[2]), argv[3]);
    rf::registerLevels();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
