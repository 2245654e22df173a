#pragma once
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "state/Levels.h"

namespace rf {

// How a headless ride ended.
struct RideOutcome {
    enum class Result { Finished, Crashed, TimedOut };
    Result result = Result::TimedOut;
    GameMode mode = GameMode::FreeRide;
    int level = 0;         // in its mode
    int bike = 0;          // the player's bike
    float time = 0.0f;     // the level clock
    double seconds = 0.0;  // game time the ride took
    int frontFlips = 0;
    int backFlips = 0;
    int checkpoints = 0;   // highest checkpoint reached
    int stars = 0;         // of the completion, when it came
    int coins = 0;         // "Coins" after the ride
    int progress = 0;      // "Levels" after the ride
    int raceProgress = 0;  // "LevelsThirdMode" after the ride (races)
    // Races: won only when the player crossed the finish and the level showed the race won.
    bool raceWon = false;
    float opponentTime = -1.0f;  // the level clock when the opponent finished (-1: it has not)
    std::string loadError;       // the content error when the level's scene failed to load
    std::string
        scriptError;  // a script line that named no button ("FILE: line N: ..."): the ride stopped there

    // One JSON line: {"mode":"free ride","level":1,"bike":0,"outcome":"finished","time":"47.3",...};
    // a race adds "result" ("won" or "lost"), "opponentTime" (null when it did not finish) and
    // "races" (the races completed after it).
    std::string toJson() const;
};

// Makes `bike` (0-7) the bike the next level spawns: equipped ("BikeModels") and owned.
void rideOnBike(int bike);

// `rideOnBike` for as long as it lives: when it ends, the player's own equipped bike and
// ownership come back, so a ride on a chosen bike leaves the saved progress as it found it.
class BikeForRun {
  public:
    explicit BikeForRun(int bike);
    ~BikeForRun();
    BikeForRun(const BikeForRun&) = delete;
    BikeForRun& operator=(const BikeForRun&) = delete;

  private:
    struct Saved {
        std::string key;
        bool present = false;
        int value = 0;
    };
    std::vector<Saved> saved_;
};

// Starts a level of `mode` as the menu does: sets the level statics and loads its scene now.
void startLevel(Engine& engine, GameMode mode, int level);

// Rides a level headlessly: loads its scene, presses and releases the on-screen
// buttons the script names at the script's times (the level's scene counts as loaded when the
// ride starts, for the script's "at scene" lines), stops at a line that names no button, and stops at the
// finish (after the completion has had time to run), at a crash, after `maxSeconds` of game time or after
// maxFrames frames. A scene that fails to load ends the ride at once with loadError set.
class RideRunner {
  public:
    explicit RideRunner(GameRuntime& game) : game_(game) {}
    RideOutcome ride(int level, const std::vector<InputEvent>& script, double maxSeconds = 240.0,
                     InputRecorder* recorder = nullptr);
    // A level of any mode: free-ride level 1-40, challenge level 1-20 in its shared scene, or
    // race 1-8 against the computer-driven rival, started as the menu starts it.
    RideOutcome ride(GameMode mode, int level, const std::vector<InputEvent>& script,
                     double maxSeconds = 240.0, InputRecorder* recorder = nullptr);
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
