// Store flush cost: 1,000 writes then one flush (one transaction) into a temporary data folder;
// and what a frame pays while another program holds a write lock on the database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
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

// A frame's store work while another connection holds a write transaction (a backup, the
// sqlite3 shell): the change and the timed write, which must fail at once and keep the change.
void BM_StoreFrameUnderHeldLock(benchmark::State& state) {
    rf::log::Capture quiet;  // one failure line per run
    TempFolder dir;
    auto store = rf::KeyValueStore::openInFolder(dir.path());
    if (!store->persistent()) {
        state.SkipWithError("no database");
        return;
    }
    store->setInt("Coins", 0);
    store->flush();
    sqlite3* other = nullptr;
    const std::string file = (dir.path() / rf::KeyValueStore::kFileName).string();
    if (sqlite3_open(file.c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("could not hold the lock");
        sqlite3_close(other);
        return;
    }
    double now = 0.0;
    int32_t coins = 0;
    for (auto _ : state) {
        store->setInt("Coins", ++coins);
        now += rf::KeyValueStore::kWriteInterval;  // every frame is due for a timed write
        store->tick(now);
    }
    state.counters["failed_writes"] = static_cast<double>(store->failedWriteCount());
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_StoreFrameUnderHeldLock)->Unit(benchmark::kMicrosecond);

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
