#pragma once

namespace rf {

// The game's sounds in the clip library:
//   "engine" (loop), "crash", "bonesCrack", "crowdCheer", "coin", "checkpoint",
//   "countdownBeep", "fireworks", "thunder", "thunder2", "thunder3", "rain" (loop),
//   "menuMusic" (loop), "levelMusic" (loop), "click", "levelComplete", "levelFailed",
//   "explosion", "splash".
void registerGameSounds();

}  // namespace rf
