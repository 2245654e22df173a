#pragma once

#include "game/RideRunner.h"

namespace rf {

class Engine;

// Watches a free-ride level as it is ridden, game frame by game frame, and tells how the ride
// ended: at the finish, a crash or a challenge clock run out (each followed by `settleSeconds` for
// the completion or the failure to run), or after `maxSeconds` of game time. Frames in which the
// game stands still (a challenge waiting on its objective panel) count 1/60 s each towards
// `maxSeconds`, so a ride nobody starts still ends. The headless runner, the windowed ride
// tests and the frame-rate benchmark read rides with it.
//
//   RideWatch watch(engine, level);        // when the level's scene has just loaded
//   while (!watch.over()) { engine.frame(dt); watch.afterFrame(); }
//   RideOutcome outcome = watch.outcome();
class RideWatch {
  public:
    RideWatch(Engine& engine, int level, double maxSeconds = 240.0, double settleSeconds = 6.0);

    // After each game frame: notes the finish or the crash the first time it shows.
    void afterFrame();
    bool over() const;
    // Game time since the level started.
    double seconds() const;
    // As far as the ride has come; one that is not over counts as timed out.
    RideOutcome outcome() const;

  private:
    Engine& engine_;
    double start_;
    double maxSeconds_;
    double settleSeconds_;
    double endAt_ = -1.0;
    double lastTime_;
    int frozenFrames_ = 0;
    bool started_ = false;
    RideOutcome out_;
};

}  // namespace rf
