#pragma once
// A rider that rides a course the way a careful player does: throttle held up to a chosen
// speed, the nose kept near the slope of the ground under the bike, and in the air the bike
// turned to meet the ground it will land on. It sees the world without delay (it records rides).
#include <vector>

#include "game/riders/HeadlessRide.h"

namespace rf {

class CourseRider {
  public:
    // From position `fromX` on, throttle is held below `speed` (m/s) and in the air the nose is
    // kept `airPitch` degrees above the landing slope; later marks win.
    struct Mark {
        float fromX;
        float speed;
        float airPitch = 4.0f;
    };
    std::vector<Mark> marks{{-1e9f, 30.0f}};

    RiderControls decide(const BikeView& v);
    const Mark& markAt(float x) const;

    // The slope of the ground (degrees, uphill positive) below x, and the ground's height there.
    static float groundSlopeAt(float x);
    static bool groundHeightAt(float x, float& y);
};

}  // namespace rf
