// What each renderer quality level costs on a real level:
//
//   LevelOneAtQuality/N: level 1 in a 1280 x 720 window without vsync, the bike standing at the
//     start, drawn at quality level N (0 fastest .. 5 best) for RF_BENCH_FRAMES display frames
//     (600 when unset) after 60 to warm up. Counters: fps, p50_ms and p99_ms (display frame
//     time), cpu_ms (the process's CPU time per display frame, all threads: what a frame costs
//     on a busy machine), scene_width and msaa (what the renderer drew the scene at),
//     peak_rss_MB.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0-1 build/bench/quality_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "../tests/platform/render/XvfbDisplay.h"
#include "game/GameRuntime.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/Renderer.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void LevelOneAtQuality(benchmark::State& state) {
    if (!test::XvfbDisplay::get().ok()) {
        state.SkipWithError(("no display: " + test::XvfbDisplay::get().why()).c_str());
        return;
    }
    const char* env = std::getenv("RF_BENCH_FRAMES");
    const int warmUp = 60, measured = env ? std::max(10, std::atoi(env)) : 600;
    for (auto _ : state) {
        log::setSink([](log::Level, const std::string&) {});
        resetAllStatics();
        GameRuntime game(GameRuntime::Options::offline(1));
        game.render().settings().setQualityLevel(static_cast<int>(state.range(0)));
        MenuManager::CurrentLevel = 1;
        game.engine().loadSceneNow(sceneflow::freeRideScene(1));
        HostOptions options;
        options.window.width = 1280;
        options.window.height = 720;
        options.window.vsync = false;
        options.window.resizable = false;
        options.capToDisplayRate = false;
        Host host(options);
        std::string error;
        if (!host.open(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<double> times;
        int frames = 0;
        double cpuAtWarmUp = 0;
        Clock::time_point last = Clock::now();
        host.onDisplayFrame([&](int) {
            const Clock::time_point now = Clock::now();
            if (++frames == warmUp) cpuAtWarmUp = cpuSeconds();
            if (frames > warmUp) times.push_back(std::chrono::duration<double>(now - last).count());
            last = now;
            if (static_cast<int>(times.size()) >= measured) game.engine().requestQuit();
        });
        host.run(game.engine());
        double total = 0;
        for (double t : times) total += t;
        state.SetIterationTime(total);
        state.counters["fps"] = total > 0 ? static_cast<double>(times.size()) / total : 0;
        state.counters["p50_ms"] = percentile(times, 0.50) * 1000;
        state.counters["p99_ms"] = percentile(times, 0.99) * 1000;
        state.counters["cpu_ms"] =
            times.empty() ? 0 : (cpuSeconds() - cpuAtWarmUp) * 1000.0 / static_cast<double>(times.size());
        state.counters["scene_width"] = host.renderer().lastStats().sceneWidth;
        state.counters["msaa"] = host.renderer().lastStats().msaaSamples;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(LevelOneAtQuality)->DenseRange(0, 5)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf
