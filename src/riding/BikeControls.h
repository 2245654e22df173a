#pragma once
// What a rider asks of a bike this frame. The player's on-screen buttons (through the level), the
// arrow keys, an autopilot, a balancing tool or a test all press this one struct; the bike
// reads nothing else. A future opponent bike reads the same struct, pressed by its AI.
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
