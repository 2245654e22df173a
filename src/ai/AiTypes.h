#pragma once

namespace rf {

// Registers the opponent's behaviours (its bike controller and rider trigger, the race
// coordinator and the race-mode progress panel) with their content fields and named methods.
void registerAiTypes();

}  // namespace rf
