#pragma once

namespace rf {

// The game's skies in the material library, "SkyDay" (also the default), "SkyNight", "SkyRain" and
// "SkyLightning" (the storm lit by a flash).
void registerGameSkies();

}  // namespace rf
