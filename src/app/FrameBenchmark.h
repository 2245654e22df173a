#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace rf {

// The --benchmark mode's clock. Times whole display frames of a windowed run, from one to the
// next (so event handling, the game frames due, the drawing and the buffer swap count), leaves
// the first warm-up seconds out (shaders, first meshes), and asks the engine to quit once
// `seconds` have been measured. It counts the game frames too: they run at 60 a second whatever
// the display does, unless the machine cannot keep up. Beside wall time it reports the process's
// CPU time per display frame over all its threads (the software rasteriser's too): on a shared
// machine that is what the frame would cost alone, spread over the cores it has.
//
//   host.onDisplayFrame([&](int gameFrames) { benchmark.displayFrame(gameFrames); });
class FrameBenchmark {
  public:
    FrameBenchmark(Engine& engine, double seconds, double warmUpSeconds = 1.0);

    // After each display frame, with the game frames it ran.
    void displayFrame(int gameFrames);

    bool finished() const { return measured_ >= seconds_; }
    const std::vector<double>& frameSeconds() const { return frames_; }
    long long gameFrames() const { return gameFrames_; }
    // One line: measured time and display frames, display frames per second, game frames per
    // second, P50 / P99 display frame time, CPU time per display frame, peak memory.
    std::string report() const;

  private:
    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    double seconds_;
    double warmUp_;
    bool started_ = false;
    Clock::time_point begin_;
    Clock::time_point last_;
    double measured_ = 0.0;
    double cpuAtStart_ = -1.0;
    double cpuAtEnd_ = 0.0;
    std::vector<double> frames_;
    long long gameFrames_ = 0;
};

// The value below which a share p (0..1) of the samples lie, by nearest rank; 0 when empty.
double percentile(std::vector<double> samples, double p);
// CPU seconds the process has used, all threads.
double processCpuSeconds();
// The process's peak resident memory in MB.
double peakMemoryMB();

}  // namespace rf
