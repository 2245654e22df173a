// Cost of a running level, headless (logic, physics, UI, animation, the headless renderer):
//
//   LevelFrame: one frame of level 1 while the autopilot rides it; counters split the frame into
//     physics (PhysicsWorld::fixedStep, µs per frame and per step) and everything else
//     (other_us: the engine and the game's own cost per frame);
//   LevelLoad: loadSceneNow of level 1 into a fresh game and the frames until the bike is spawned,
//     warm: the process has loaded the level before (textures and UI pictures are painted when
//     first drawn, once per process, so a headless load paints none);
//   LevelReload: the same load again into the game that already runs the level (a restart);
//   ColdLevelLoad: the same load as the first thing a fresh process does (this program started
//     again for each iteration); start_ms is the game's start-up before it, in that process;
//   WholeRide: a fresh game riding level 1 with its autopilot script to the outcome; the counter
//     x_realtime is game seconds simulated per wall second;
//   ColdWholeRide: the same ride as a whole process does it, as `ridgeflip --headless --level 1
//     --input autopilot/level01.txt` does (this program started again with a fresh data folder, from
//     process start to exit, saving progress to disk); x_realtime counts that whole time (target:
//     at least 250), store_commits the transactions the ride wrote before the last one at exit
//     (the timed writes go by wall time, so a ride of well under a second writes one or two).
//
// Targets: x_realtime of ColdWholeRide >= 250; ColdLevelLoad <= 50 ms; LevelLoad (warm) <= 20 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "riding/BodyTrigger.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLevel = 1;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSpawnFrameLimit = 30;

void quietLog() {
    log::setSink([](log::Level, const std::string&) {});
}

std::vector<InputEvent> autopilotScript() {
    return loadAutopilotScript(contentRoot(), 1).events;
}

std::unique_ptr<GameRuntime> makeGame() {
    GameRuntime::Options options = GameRuntime::Options::offline(1);
    return std::make_unique<GameRuntime>(options);
}

// Loads level 1 and runs frames until the bike exists; returns the frames it took.
int loadLevel(GameRuntime& game) {
    MenuManager::CurrentLevel = kLevel;
    game.engine().loadSceneNow(sceneflow::freeRideScene(kLevel));
    int frames = 0;
    while (!Motorcycle_Controller::instance && frames < kSpawnFrameLimit) {
        game.engine().frame(kFrameSeconds);
        ++frames;
    }
    return frames;
}

// The level as the autopilot rides it, restarted once the ride ends.
class RunningLevel {
  public:
    RunningLevel() : game_(makeGame()), script_(autopilotScript()) { restart(); }

    void frame() {
        Engine& engine = game_->engine();
        UiSystem& ui = game_->ui();
        player_->play(engine.time().time - start_, [&](const InputEvent& e) {
            if (e.press)
                ui.pressButton(e.button);
            else
                ui.releaseButton(e.button);
        });
        engine.frame(kFrameSeconds);
    }
    bool ended() const { return BodyTrigger::finish || Motorcycle_Controller::crash; }
    void restart() {
        loadLevel(*game_);
        start_ = game_->engine().time().time;
        player_ = std::make_unique<InputScriptPlayer>(script_);
    }
    PhysicsWorld& physics() { return PhysicsWorld::of(game_->engine()); }

  private:
    std::unique_ptr<GameRuntime> game_;
    std::vector<InputEvent> script_;
    std::unique_ptr<InputScriptPlayer> player_;
    double start_ = 0.0;
};

void LevelFrame(benchmark::State& state) {
    quietLog();
    RunningLevel level;
    double physicsSeconds = 0.0;
    double frameSeconds = 0.0;
    uint64_t steps = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (level.ended()) {
            state.PauseTiming();
            level.restart();
            state.ResumeTiming();
        }
        PhysicsWorld& physics = level.physics();
        const double physicsBefore = physics.fixedStepSeconds();
        const uint64_t stepsBefore = physics.stepCount();
        const auto begin = Clock::now();
        level.frame();
        frameSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        physicsSeconds += physics.fixedStepSeconds() - physicsBefore;
        steps += physics.stepCount() - stepsBefore;
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["frame_us"] = 1e6 * frameSeconds / n;
    state.counters["physics_us"] = 1e6 * physicsSeconds / n;
    state.counters["other_us"] = 1e6 * (frameSeconds - physicsSeconds) / n;
    state.counters["physics_step_us"] = steps ? 1e6 * physicsSeconds / static_cast<double>(steps) : 0.0;
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void LevelLoad(benchmark::State& state) {
    quietLog();
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = makeGame();
        state.ResumeTiming();
        frames = loadLevel(*game);
        state.PauseTiming();
        if (!Motorcycle_Controller::instance) state.SkipWithError("the bike was not spawned");
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames_to_spawn"] = frames;
}
BENCHMARK(LevelLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

// Loading the level again into the same running game, as a restart or the next level does.
void LevelReload(benchmark::State& state) {
    quietLog();
    auto game = makeGame();
    loadLevel(*game);
    for (auto _ : state) {
        loadLevel(*game);
        if (!Motorcycle_Controller::instance) state.SkipWithError("the bike was not spawned");
    }
}
BENCHMARK(LevelReload)->Unit(benchmark::kMillisecond)->Iterations(20);

constexpr const char* kColdLoadFlag = "--cold-level-load";
constexpr const char* kWholeRideFlag = "--whole-ride";

// This program, to start again as a child; empty when it cannot be found.
std::string selfPath() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    out += text;
    out += "'";
    return out;
}

// In the child process: start a game, load the level once, print both times in milliseconds.
int coldLoadChild() {
    quietLog();
    const auto begin = Clock::now();
    auto game = makeGame();
    const auto started = Clock::now();
    loadLevel(*game);
    const auto loaded = Clock::now();
    if (!Motorcycle_Controller::instance) return 1;
    std::printf("%f %f\n", std::chrono::duration<double, std::milli>(started - begin).count(),
                std::chrono::duration<double, std::milli>(loaded - started).count());
    std::fflush(stdout);
    _exit(0);  // the measured part is over; skip tearing the game down
}

void ColdLevelLoad(benchmark::State& state) {
    const std::string self = selfPath();
    if (self.empty()) {
        state.SkipWithError("cannot find this program to start it again");
        return;
    }
    const std::string command = quoted(self) + " " + kColdLoadFlag;
    double startMs = 0.0;
    for (auto _ : state) {
        FILE* child = popen(command.c_str(), "r");
        double start = -1.0, load = -1.0;
        if (!child || std::fscanf(child, "%lf %lf", &start, &load) != 2) load = -1.0;
        if (child) pclose(child);
        if (load < 0) {
            state.SkipWithError("the child process did not load the level");
            return;
        }
        state.SetIterationTime(load / 1000.0);
        startMs += start;
    }
    state.counters["start_ms"] = startMs / static_cast<double>(state.iterations());
}
BENCHMARK(ColdLevelLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// In the child process: what the game's headless ride does, into data folder `dataDir`; prints
// the game seconds ridden.
int wholeRideChild(const char* dataDir) {
    quietLog();
    GameRuntime::Options options;
    options.silent = true;
    options.dataDir = dataDir;
    GameRuntime game(options);
    InputScriptParse script = loadInputScript(contentRoot() / "autopilot" / "level01.txt", game.content());
    if (!script.error.empty()) return 1;
    RideRunner runner(game);
    RideOutcome outcome = runner.ride(kLevel, script.events);
    if (outcome.result != RideOutcome::Result::Finished) return 1;
    std::printf("%f %llu\n", game.engine().time().time,
                static_cast<unsigned long long>(game.store().commitCount()));
    std::fflush(stdout);
    return 0;  // the game is torn down and its progress saved, as the game's own exit does
}

void ColdWholeRide(benchmark::State& state) {
    const std::string self = selfPath();
    if (self.empty()) {
        state.SkipWithError("cannot find this program to start it again");
        return;
    }
    double gameSeconds = 0.0, wallSeconds = 0.0, commits = 0.0;
    for (auto _ : state) {
        char folder[] = "/tmp/rf-whole-ride-XXXXXX";
        if (!mkdtemp(folder)) {
            state.SkipWithError("cannot make a data folder");
            return;
        }
        const std::string command = quoted(self) + " " + kWholeRideFlag + " " + quoted(folder);
        const auto begin = Clock::now();
        FILE* child = popen(command.c_str(), "r");
        double seconds = -1.0;
        unsigned long long rideCommits = 0;
        if (!child || std::fscanf(child, "%lf %llu", &seconds, &rideCommits) != 2) seconds = -1.0;
        const int status = child ? pclose(child) : -1;
        const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        if (seconds < 0 || status != 0) {
            state.SkipWithError("the child process did not finish the ride");
            return;
        }
        state.SetIterationTime(wall);
        gameSeconds += seconds;
        wallSeconds += wall;
        commits += static_cast<double>(rideCommits);
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["store_commits"] = commits / static_cast<double>(state.iterations());
}
BENCHMARK(ColdWholeRide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void WholeRide(benchmark::State& state) {
    quietLog();
    const auto script = autopilotScript();
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        auto game = makeGame();
        RideRunner runner(*game);
        RideOutcome outcome = runner.ride(kLevel, script);
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        gameSeconds += game->engine().time().time;
        if (outcome.result != RideOutcome::Result::Finished)
            state.SkipWithError("the autopilot did not finish");
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(WholeRide)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace rf

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == rf::kColdLoadFlag) return rf::coldLoadChild();
    if (argc == 3 && std::string(argv[1]) == rf::kWholeRideFlag) return rf::wholeRideChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
