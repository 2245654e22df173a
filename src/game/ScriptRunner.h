#pragma once
#include <string>
#include <vector>

#include "game/GameRuntime.h"
#include "game/InputScript.h"

namespace rf {

// How a headless script run ended.
struct ScriptRunOutcome {
    int scene = -1;         // the build index running at the end
    bool finished = false;  // every line of the script was played
    int waitingAtLine = 0;  // of a script that did not finish: the line it had come to
    int frames = 0;
    double seconds = 0.0;        // game time
    int progress = 0;            // "Levels" at the end
    int coins = 0;               // "Coins" at the end
    std::string error;           // a line that named no button ("FILE: line N: ..."): the run stopped there
    bool gaveUpWaiting = false;  // stopped by waitLimitSeconds, not by the script or maxFrames

    // One JSON line: {"scene":3,"script":"finished","frames":2950,...}
    std::string toJson() const;
};

// Plays an input script headlessly from the scene that is loaded now, through every scene the
// script's presses lead to, at fixed 1/60 s frames. Without maxFrames the run ends once the
// script has finished and settleFrames more have run (so the last click's effects land), or
// after waitLimitSeconds of game time for a script that waits for what never comes; with
// maxFrames it runs exactly that many frames, unless a line names no button.
class ScriptRunner {
  public:
    explicit ScriptRunner(GameRuntime& game) : game_(game) {}
    ScriptRunOutcome run(const std::vector<InputEvent>& script, const std::string& scriptName);

    int maxFrames = 0;
    int settleFrames = 10;
    double waitLimitSeconds = 900.0;

  private:
    GameRuntime& game_;
};

}  // namespace rf
