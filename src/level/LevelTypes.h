#pragma once

namespace rf {
// Registers the level controller and the level configuration with the type registry, and the
// pictures the level's panels name.
void registerLevelTypes();
}  // namespace rf
