/*
 * Collects the durations of display frames and condenses them into one line of text. Each
 * displayFrame call closes the frame opened by the call before it, and once warm-up is over adds
 * it to the samples and totals. report only reads those totals, so it can be called at any point,
 * and gives zero rates while nothing has been measured.
 */
#include "app/FrameBenchmark.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rf {

FrameBenchmark::FrameBenchmark(Engine& engine, double seconds, double warmUpSeconds)
    : engine_(engine), seconds_(seconds), warmUp_(std::max(0.0, warmUpSeconds)) {}

void FrameBenchmark::displayFrame(int gameFrames) {
    const Clock::time_point now = Clock::now();
    // The first call has no earlier time to measure from, so it only starts the clock.
    if (!started_) {
        started_ = true;
        begin_ = last_ = now;
        return;
    }
    const double frame = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // Subtracting the frame's own length gives the moment it began. With a warm-up of 1 s, a frame
    // that ends at 1.01 s after lasting 0.02 s began at 0.99 s and is left out.
    if (std::chrono::duration<double>(now - begin_).count() - frame < warmUp_) return;
    // The frame measured first began at the previous render step; CPU time is read here, so the
    // CPU span starts one frame later and is counted over one frame fewer.
    cpuAtEnd_ = processCpuSeconds();
    // A negative value means that no CPU time has been read yet.
    if (cpuAtStart_ < 0) cpuAtStart_ = cpuAtEnd_;
    frames_.push_back(frame);
    gameFrames_ += gameFrames;
    measured_ += frame;
    if (finished()) engine_.requestQuit();
}

std::string FrameBenchmark::report() const {
    const double fps = measured_ > 0 ? static_cast<double>(frames_.size()) / measured_ : 0.0;
    const double gameFps = measured_ > 0 ? static_cast<double>(gameFrames_) / measured_ : 0.0;
    const double cpuMs = frames_.size() > 1
                             ? (cpuAtEnd_ - cpuAtStart_) * 1000.0 / static_cast<double>(frames_.size() - 1)
                             : 0.0;
    char line[256];
    std::snprintf(
        line, sizeof line,
        "benchmark: %.1f s, %zu frames, %.1f fps, %lld game frames (%.1f a second), frame time p50 %.2f ms, "
        "p99 %.2f ms, cpu %.2f ms/frame, peak memory %.1f MB",
        measured_, frames_.size(), fps, gameFrames_, gameFps, percentile(frames_, 0.50) * 1000.0,
        percentile(frames_, 0.99) * 1000.0, cpuMs, peakMemoryMB());
    return line;
}

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank: 5 samples at p 0.5 give 2.5, rounded up to rank 3, which is index 2. A p of 0
    // gives rank 0, which the next line maps to the smallest sample.
    const double rank = std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(samples.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double peakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KB on Linux
}

}  // namespace rf
