#pragma once
// What a rider asks of a bike this frame. The player's on-screen buttons (through the level), the
// arrow keys, an autopilot, a balancing tool or a test all press this one struct; the bike
// reads nothing else. (The race opponent reads the level's opponent flags instead: it only ever
// holds the throttle.)
namespace rf {

struct BikeControls {
    bool throttle = false;
    bool brake = false;
    bool leanBack = false;     // lifts the front wheel
    bool leanForward = false;  // pushes the front wheel down
    float tilt = 0.0f;         // device tilt along x, read while tilt control is on

    bool operator==(const BikeControls&) const = default;
};

}  // namespace rf
