#pragma once

namespace rf {

// Content names of the demo scene's behaviours. Safe to call again.
void registerDemoTypes();

}  // namespace rf
