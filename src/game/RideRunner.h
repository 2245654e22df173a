#pragma once
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/InputScript.h"

namespace rf {

// How a headless ride ended.
struct RideOutcome {
    enum class Result { Finished, Crashed, TimedOut };
    Result result = Result::TimedOut;
    int level = 0;
    float time = 0.0f;     // the level clock
    double seconds = 0.0;  // game time the ride took
    int frontFlips = 0;
    int backFlips = 0;
    int checkpoints = 0;    // highest checkpoint reached
    int stars = 0;          // of the completion, when it came
    int coins = 0;          // "Coins" after the ride
    int progress = 0;       // "Levels" after the ride
    std::string loadError;  // the content error when the level's scene failed to load
    std::string
        scriptError;  // a script line that named no button ("FILE: line N: ..."): the ride stopped there

    // One JSON line: {"level":1,"outcome":"finished","time":"47.3",...}
    std::string toJson() const;
};

// Rides a free-ride level headlessly: loads its scene, presses and releases the on-screen
// buttons the script names at the script's times (the level's scene counts as loaded when the
// ride starts, for the script's "at scene" lines), stops at a line that names no button, and stops at the
// finish (after the completion has had time to run), at a crash, after `maxSeconds` of game time or after
// maxFrames frames. A scene that fails to load ends the ride at once with loadError set.
class RideRunner {
  public:
    explicit RideRunner(GameRuntime& game) : game_(game) {}
    RideOutcome ride(int level, const std::vector<InputEvent>& script, double maxSeconds = 240.0,
                     InputRecorder* recorder = nullptr);
    // The same ride on the level whose scene has just loaded (by "Next", "Retry" or the menu):
    // the script's clock starts now.
    RideOutcome rideLoaded(int level, const std::vector<InputEvent>& script, double maxSeconds = 240.0,
                           InputRecorder* recorder = nullptr);
    // Frames to keep running after the finish or the crash, so completion and failure run.
    double settleSeconds = 6.0;
    // When above 0, the ride stops after this many frames (the outcome is then "timed out").
    int maxFrames = 0;
    // Starts the messages about the script's lines.
    std::string scriptName = "input script";

  private:
    GameRuntime& game_;
};

}  // namespace rf
