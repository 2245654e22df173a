// What the rear tyre's dust costs to draw: level 1 in a 1280x720 window (under Xvfb when there is
// no display) with the bike standing in a full cloud of puffs, as many as a fast ride keeps
// alive. Blocks of frames with the dust shown and hidden take turns, so both see the same load
// on the machine; dust_ms is the difference of their median frame times (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/platform/render/XvfbDisplay.h"
#include "LevelInWindow.h"
#include "game/GameRuntime.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/particles/ParticleSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

constexpr int kBlock = 30;  // frames each way before switching
// Puffs alive behind a bike at full speed: the emitter's top rate times their mean lifetime.
constexpr size_t kCloud = 36;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class DustTakingTurns : public EngineSystem {
  public:
    explicit DustTakingTurns(int warmUp) : warmUp_(warmUp) {}
    void render() override {
        const auto now = std::chrono::steady_clock::now();
        ++frames_;
        if (frames_ > warmUp_)
            (shown_ ? withDust : withoutDust).push_back(std::chrono::duration<double>(now - last_).count());
        last_ = now;
        ParticleSystem* dust = findDust();
        if (!dust) return;
        if (frames_ > warmUp_ && (frames_ - warmUp_) % kBlock == 0) {
            shown_ = !shown_;
            dust->gameObject().setActive(shown_);
        }
        if (shown_) {
            dust->transform().setRotation(math::lookRotation(glm::normalize(Vec3(-1.0f, 1.8f, 0.0f))));
            if (dust->particles().size() < kCloud)
                dust->emit(static_cast<int>(kCloud - dust->particles().size()));
            live = std::max(live, dust->particles().size());
        }
    }
    std::vector<double> withDust, withoutDust;
    size_t live = 0;

  private:
    ParticleSystem* findDust() {
        Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
        if (!bike) return nullptr;
        Transform* t = bike->transform().find("RearWheelDust");
        return t ? t->gameObject().getComponent<ParticleSystem>() : nullptr;
    }
    int warmUp_;
    int frames_ = 0;
    bool shown_ = true;
    std::chrono::steady_clock::time_point last_;
};

void WheelDustDraw(benchmark::State& state) {
    if (!rf::test::XvfbDisplay::get().ok()) {
        state.SkipWithError(("no display: " + rf::test::XvfbDisplay::get().why()).c_str());
        return;
    }
    const char* frames = std::getenv("RF_BENCH_FRAMES");
    const int measured = frames ? std::max(4 * kBlock, std::atoi(frames)) : 1200;
    const int warmUp = 90;
    for (auto _ : state) {
        auto turns = std::make_shared<DustTakingTurns>(warmUp);
        if (!bench::playLevelInWindow(state, 1, turns, warmUp + measured + 1)) return;
        double total = 0;
        for (double t : turns->withDust) total += t;
        for (double t : turns->withoutDust) total += t;
        state.SetIterationTime(total);
        const double on = median(turns->withDust) * 1000, off = median(turns->withoutDust) * 1000;
        state.counters["p50_with_dust_ms"] = on;
        state.counters["p50_without_ms"] = off;
        state.counters["dust_ms"] = on - off;
        state.counters["puffs"] = static_cast<double>(turns->live);
    }
}
BENCHMARK(WheelDustDraw)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf
