#pragma once
#include <vector>

#include "app/CommandLine.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"

namespace rf {

// Runs the game without a window and returns the exit code:
//   --level N, --race N, --challenge N
//                        that level with the ride runner (at most --frames frames), on --bike B;
//   --input FILE         the script from --scene (the start-up scenes by default) through every
//                        scene it leads to, until it has played and settled, or for --frames;
//   otherwise            --scene for --frames frames (600 by default).
// Rides and script runs print their outcome as one JSON line. A line of the script that names no
// button ends the run with code 2; a scene that failed to load (its content error is logged)
// with code 1.
int runHeadless(const CommandLine& cmd, GameRuntime& game, const std::vector<InputEvent>& script);

}  // namespace rf
