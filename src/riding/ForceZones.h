#pragma once
// The force zones a rider's trigger is pushed by while it stays inside one: the velocity change
// added to the rider's bike body every physics step, by the zone's tag.
#include <string>

#include "platform/core/Math.h"

namespace rf::riding {

// False for a tag that names no force zone.
inline bool forceZoneVelocityChange(const std::string& tag, Vec3& change) {
    const Vec3 up(0, 1, 0), right(1, 0, 0);
    if (tag == "fly")
        change = up + right / 2.0f;
    else if (tag == "flyJungle")
        change = up;
    else if (tag == "flyleft")
        change = up - right / 2.0f;
    else if (tag == "left")
        change = -1.5f * right;
    else if (tag == "right")
        change = 1.5f * right;
    else if (tag == "flyDown")
        change = -1.5f * up;
    else
        return false;
    return true;
}

}  // namespace rf::riding
