/*
 * Picks the challenge or free-ride script loader by mode, then hands the parsed events to a
 * RideRunner.
 */
#include "game/ShippedRide.h"

#include <gtest/gtest.h>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"

namespace rf::testing_support {

RideOutcome rideShippedScript(GameRuntime& game, GameMode mode, int level, double limitSeconds) {
    const InputScriptParse script = mode == GameMode::Challenge
                                        ? loadAutopilotChallengeScript(game.content().root(), level)
                                        : loadAutopilotScript(game.content().root(), level);
    // EXPECT rather than ASSERT: a fatal assertion needs a void function, and this one must still
    // return an outcome.
    EXPECT_EQ(script.error, "") << (mode == GameMode::Challenge ? "challenge " : "level ") << level;
    return RideRunner(game).ride(mode, level, script.events, limitSeconds);
}

}  // namespace rf::testing_support
