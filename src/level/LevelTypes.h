#pragma once

namespace rf {
// Registers the level controller and the level configuration with the type registry.
void registerLevelTypes();
}  // namespace rf
