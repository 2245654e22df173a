#pragma once
// The opponent's rig lives on physics layers of its own, "AI_Motorcycle" (frame, forks, wheels,
// rider trigger) and "AI_Ragdoll" (the rider's limbs). They never touch the player's
// "Motorcycle" and "Ragdoll" layers, not even after the player's crash lets those two collide
// again, so the two bikes ride through each other and neither rider trigger sees the other bike.
// Like the player's rig, the opponent's frame ignores its own rider and itself.
#include "riding/RidingPlatform.h"

namespace rf::ai {

inline constexpr const char* kOpponentBikeLayer = riding::kOpponentBikeLayer;
inline constexpr const char* kOpponentRiderLayer = riding::kOpponentRiderLayer;

// Sets the layer rules above; throws NullReferenceError when a layer is not defined.
void applyOpponentLayerRules();

}  // namespace rf::ai
