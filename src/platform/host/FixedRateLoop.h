#pragma once
#include <functional>

#include "platform/host/FramePacer.h"

namespace rf {

class Engine;
class RenderSystem;

// The windowed game loop without the window: each display frame runs the game frames its time
// makes due, at a fixed 1/60 s each as a headless run does, then draws once, with every pose
// blended between the last two game frames. The host feeds it real time; tests and benchmarks
// feed it a clock of their own.
//
//   FixedRateLoop loop(engine);
//   loop.displayFrame(secondsSinceLastDisplayFrame, [&] { deliverQueuedInput(); });
class FixedRateLoop {
  public:
    // Takes over the engine's render step (see RenderSystem::setPresentedByHost) until destroyed.
    explicit FixedRateLoop(Engine& engine);
    ~FixedRateLoop();
    FixedRateLoop(const FixedRateLoop&) = delete;
    FixedRateLoop& operator=(const FixedRateLoop&) = delete;

    // Runs the due game frames (at most `maxGameFrames` when that is 0 or more), calling
    // `beforeGameFrame` before each so input waiting since the last one arrives in order, then
    // draws. Stops early when the game asks to quit. Returns the game frames run.
    int displayFrame(double elapsed, const std::function<void()>& beforeGameFrame = {},
                     int maxGameFrames = -1);
    // Forgets the time owed (after the window was away); the next display frame starts afresh.
    void restart() { pacer_.reset(); }
    const FramePacer& pacer() const { return pacer_; }
    RenderSystem& render() { return render_; }

  private:
    Engine& engine_;
    RenderSystem& render_;
    FramePacer pacer_;
};

}  // namespace rf
