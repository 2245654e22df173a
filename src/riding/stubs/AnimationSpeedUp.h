#pragma once
// Stand-in for the speed-up zone of the bike-state zones: only the class-wide flag the bike
// controller reads. The real zone behaviour replaces this file when it is built.
namespace rf {

class AnimationSpeedUp {
public:
    static inline bool isSpeedUp = false;  // keeps the camera's speed effect on
    static void resetStatics() { isSpeedUp = false; }
};

}  // namespace rf
