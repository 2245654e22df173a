#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rf {

// Sound clips by name. Content and code refer to clips by the names the game defines at
// start-up. A clip comes back at once; while something can be heard (a sound device is open) its
// sound is made on background threads from the first time it is asked for, otherwise only when
// something needs its samples (or its length, when no size was declared); it is kept for the run.
class AudioClips {
  public:
    using Recipe = std::function<AudioClipRef()>;
    // Names a clip and how it is made; a new recipe for a name drops the clip made from the old.
    // `size`, when given, is what the recipe makes (see AudioClip::deferred).
    static void define(const std::string& name, Recipe recipe,
                       std::optional<AudioClip::Size> size = std::nullopt);
    // Whether clips are made ahead on background threads (a sound device turns it on while it
    // is open). Turning it on queues the clips already handed out.
    static void setMakeAhead(bool on);
    static bool makesAhead();
    // nullptr for an unknown name.
    static AudioClipRef get(const std::string& name);
    static bool has(const std::string& name);
    // The size declared for a name's recipe, if any.
    static std::optional<AudioClip::Size> declaredSize(const std::string& name);
    static std::vector<std::string> names();
};

}  // namespace rf
