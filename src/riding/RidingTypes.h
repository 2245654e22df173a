#pragma once

namespace rf {

// Registers the riding behaviours (bike controller, rider trigger, contact handlers,
// checkpoints) with their content fields and named methods.
void registerRidingTypes();

}  // namespace rf
