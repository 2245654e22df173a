#pragma once
namespace rf {
// The hazards and set pieces a level can carry, registered by their content names.
void registerHazardTypes();
}  // namespace rf
