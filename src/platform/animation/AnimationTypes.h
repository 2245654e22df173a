#pragma once

namespace rf {

// Registers the animation components for content: "Animator", "Animation", "CameraShaker".
// Safe to call more than once.
void registerAnimationTypes();

}  // namespace rf
