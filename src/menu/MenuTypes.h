#pragma once
namespace rf {
// Registers the menu, the start-up scenes' behaviours, the level pickers and the device tuning
// behaviours for content.
void registerMenuTypes();
}  // namespace rf
