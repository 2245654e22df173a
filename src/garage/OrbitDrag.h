#pragma once
// What the two showroom orbits share: reading a drag from the pointer or the first finger, adding
// it to the turning velocities, clamping the pitch and letting the velocities coast out.
#include "platform/core/Math.h"

namespace rf {

class Input;

struct OrbitDrag {
    Vec2 delta{0, 0};      // this frame's movement, +x to the right, +y up
    bool pressed = false;  // the mouse button or a finger is down
};

// The drag of this frame: the mouse's movement times `pointerScale`, or, while a finger touches
// the screen, the first finger's movement times `touchScale`.
OrbitDrag readOrbitDrag(const Input& input, float pointerScale, float touchScale);

// Adds a held drag to the turning velocities (degrees per frame): x turns the yaw, y the pitch.
void addDragToVelocity(const OrbitDrag& drag, float xSpeed, float ySpeed, float& velocityX, float& velocityY);

// Lets the turning velocities run down toward 0 at `smoothTime` per second.
void coastVelocity(float deltaSeconds, float smoothTime, float& velocityX, float& velocityY);

// Brings an angle that went once round back into (-360, 360), then clamps it to [min, max].
float ClampAngle(float angle, float min, float max);

}  // namespace rf
