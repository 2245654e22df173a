#pragma once
#include <string>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "ghost/RideRecording.h"

namespace rf {

// A recording ridden again from its presses on this build.
struct ReplayCheck {
    bool reproduced = false;
    std::string why;  // when it did not: what differs
    RideOutcome outcome;
};

// Rides `recording`'s level on its bike with its presses, headless, and tells whether the ride
// came out as recorded: the same content, the same finish time and the same pose track. A
// recording made on another course or bike, or on physics that has changed since, does not.
// Puts the saved progress the ride depends on as it was when the recording was made.
void applyStartState(const ghost::RideRecording& recording);

ReplayCheck replayRecording(GameRuntime& game, const ghost::RideRecording& recording);

}  // namespace rf
