#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rf {

// The game's sounds by name. Content and code refer to clips by these names:
//   "engine" (loop), "crash", "bonesCrack", "crowdCheer", "coin", "checkpoint",
//   "countdownBeep", "fireworks", "thunder", "thunder2", "thunder3", "rain" (loop),
//   "menuMusic" (loop), "levelMusic" (loop), "click", "levelComplete", "levelFailed".
// Each clip is made once, on a background thread from the first time it is asked for (or at once
// by whoever needs its sound first), and kept for the run.
class AudioClips {
  public:
    // nullptr for an unknown name.
    static AudioClipRef get(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace rf
