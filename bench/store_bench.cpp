// Store flush cost: 1,000 writes then one flush (one transaction) into a temporary data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ridgeflip-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::vector<std::string> makeKeys(int n) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) keys.push_back("key" + std::to_string(i));
    return keys;
}

// 1,000 changed keys (ints, floats and texts), then flush().
void BM_Store1000WritesThenFlush(benchmark::State& state) {
    TempFolder dir;
    auto store = rf::KeyValueStore::openInFolder(dir.path());
    if (!store->persistent()) {
        state.SkipWithError("no database");
        return;
    }
    const auto keys = makeKeys(1000);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 1000; ++i) {
            const std::string& k = keys[static_cast<size_t>(i)];
            switch (i % 3) {
                case 0:
                    store->setInt(k, round + i);
                    break;
                case 1:
                    store->setFloat(k, static_cast<float>(round) * 0.5f + static_cast<float>(i));
                    break;
                default:
                    store->setString(k, "value " + std::to_string(round));
            }
        }
        if (!store->flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["commits"] = static_cast<double>(store->commitCount());
}
BENCHMARK(BM_Store1000WritesThenFlush)->Unit(benchmark::kMillisecond);

// The in-memory part alone: 1,000 writes with nothing to flush to.
void BM_Store1000WritesInMemory(benchmark::State& state) {
    auto store = rf::KeyValueStore::inMemory();
    const auto keys = makeKeys(1000);
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 1000; ++i) store->setInt(keys[static_cast<size_t>(i)], round + i);
        benchmark::DoNotOptimize(store->getInt(keys[999]));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Store1000WritesInMemory)->Unit(benchmark::kMicrosecond);

// Reading keys as the game does every frame (no disk access).
void BM_StoreReads(benchmark::State& state) {
    auto store = rf::KeyValueStore::inMemory();
    const auto keys = makeKeys(200);
    for (const auto& k : keys) store->setInt(k, 1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(keys[i++ % keys.size()]));
    }
}
BENCHMARK(BM_StoreReads);

}  // namespace
