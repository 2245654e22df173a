#pragma once

namespace rf {

// Registers the bike-state zones and their scene helpers under their content names.
void registerZoneTypes();

}  // namespace rf
