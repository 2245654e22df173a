#pragma once

namespace rf {

// The game's skies in the material library, "SkyDay" (also the default), "SkyNight" and "SkyRain".
void registerGameSkies();

}  // namespace rf
