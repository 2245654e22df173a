/*
 * Times the engine's bare frame loop and its delayed calls on objects carrying one tiny behaviour;
 * each benchmark registers that type, builds its scene and runs one untimed frame before
 * measuring.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace {

using namespace rf;

class Spin : public Behaviour {
  public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
    void Tick() { angle += 1.0f; }
    // Delayed calls look the method up by this string, so it must match the name given to invoke
    // below.
    static void describe(TypeBuilder<Spin>& t) { t.method("Tick", &Spin::Tick); }
};

// One frame of a scene with 2,000 active objects, one behaviour each.
void FrameWith2000Objects(benchmark::State& state) {
    registerType<Spin>("Spin");
    Engine engine;
    for (int i = 0; i < 2000; ++i) engine.createObject("Obj")->addComponent<Spin>();
    engine.frame(0.02);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(FrameWith2000Objects);

// Scheduling 10,000 delayed calls and running them all.
void Schedule10000DelayedCalls(benchmark::State& state) {
    registerType<Spin>("Spin");
    Engine engine;
    std::vector<Spin*> spins;
    for (int i = 0; i < 100; ++i) spins.push_back(&engine.createObject("Obj")->addComponent<Spin>());
    engine.frame(0.02);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            spins[static_cast<size_t>(i % 100)]->invoke("Tick", 0.001f * static_cast<float>(i % 50));
        // The longest delay is 49 ms, so four 20 ms frames (80 ms) run the whole batch before the
        // next iteration queues another 10,000.
        for (int f = 0; f < 4; ++f) engine.frame(0.02);
        benchmark::DoNotOptimize(engine.pendingCallCount());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(Schedule10000DelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace
