#pragma once

#include "game/RideRunner.h"

namespace rf {

class GameRuntime;

namespace testing_support {

// Rides the shipped autopilot script of free-ride level or challenge `level` in `game`, as the
// course tests do, and returns how the ride ended. A script that does not read fails the test.
RideOutcome rideShippedScript(GameRuntime& game, GameMode mode, int level, double limitSeconds = 200.0);

}  // namespace testing_support
}  // namespace rf
