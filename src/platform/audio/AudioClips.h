#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rf {

// Sound clips by name. Content and code refer to clips by the names the game defines at
// start-up; each clip is made the first time it is asked for and kept for the run.
class AudioClips {
  public:
    using Recipe = std::function<AudioClipRef()>;
    // Names a clip and how it is made; a new recipe for a name drops the clip made from the old.
    static void define(const std::string& name, Recipe recipe);
    // nullptr for an unknown name.
    static AudioClipRef get(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace rf
