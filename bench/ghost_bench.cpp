// What rides and ghosts cost: keeping a finished level-length ride (encode, atomic write with its
// fsync, the best-of read) at the finish, and the ghost's search at a level's load through a rides
// folder of 80 files (two for each of 40 levels). Goals: keeping a ride under 50 ms (it happens
// once, behind the finish), the search under 20 ms, encoding a pose track under 25 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ghost/RideFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace rf;

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "ridgeflip-ghost-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A 40 s ride of a twelve-body rig at 50 steps a second, moving as a ride does.
ghost::RideRecording levelLengthRide(int level, float finishTime) {
    ghost::RideRecording r;
    r.level = level;
    r.finishTime = finishTime;
    r.contentHash = 42;
    r.presses = "at scene 3\n0.316 press Throttle\n";
    r.poses = ghost::PoseTrack(12);
    for (int s = 0; s < 2000; ++s) {
        std::vector<ghost::BodyPose> step;
        for (int b = 0; b < 12; ++b) {
            const float t = 0.02f * s;
            step.push_back({Vec3(8.0f * t + 0.3f * b, 2.0f + std::sin(t * 1.7f + b) * 0.8f, 0.1f * b),
                            glm::angleAxis(0.3f * std::sin(t * 2.3f + b), Vec3(0, 0, 1))});
        }
        r.poses.add(step);
    }
    return r;
}

void BM_KeepAFinishedLevelLengthRide(benchmark::State& state) {
    TempFolder folder;
    const ghost::RideRecording ride = levelLengthRide(1, 40.0f);
    for (auto _ : state) benchmark::DoNotOptimize(ghost::keepFinishedRide(folder.path(), ride));
    state.counters["file KB"] = static_cast<double>(ride.toBytes().size()) / 1024.0;
}
BENCHMARK(BM_KeepAFinishedLevelLengthRide)->Unit(benchmark::kMillisecond);

void BM_GhostSearchAtALevelsLoad(benchmark::State& state) {
    TempFolder folder;
    for (int level = 1; level <= 40; ++level) {
        ghost::keepFinishedRide(folder.path(), levelLengthRide(level, 50.0f));
        ghost::keepFinishedRide(folder.path(), levelLengthRide(level, 45.0f));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ghost::fastestRecording(folder.path(), GameMode::FreeRide, 7, 42));
}
BENCHMARK(BM_GhostSearchAtALevelsLoad)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_EncodeAPoseTrack(benchmark::State& state) {
    const ghost::RideRecording ride = levelLengthRide(1, 40.0f);
    for (auto _ : state) benchmark::DoNotOptimize(ride.poses.encode());
}
BENCHMARK(BM_EncodeAPoseTrack)->Unit(benchmark::kMillisecond);

void BM_DecodeAPoseTrack(benchmark::State& state) {
    const ghost::RideRecording ride = levelLengthRide(1, 40.0f);
    const std::string bytes = ride.poses.encode();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(ghost::PoseTrack::decode(bytes, 12, 2000, error));
}
BENCHMARK(BM_DecodeAPoseTrack)->Unit(benchmark::kMillisecond);
}  // namespace
