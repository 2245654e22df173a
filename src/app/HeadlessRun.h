#pragma once
#include <vector>

#include "app/CommandLine.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"

namespace rf {

// Runs the game without a window: free-ride --level N with the ride runner (at most --frames
// frames), or any scene for --frames frames (600 by default) with the input script pressing its
// buttons. Returns the exit code: 1 when a scene failed to load (its content error is logged).
int runHeadless(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script);

}  // namespace rf
