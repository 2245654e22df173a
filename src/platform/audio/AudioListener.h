#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

class Engine;

// The ears of the scene, normally on the rendering camera. Distance roll-off and panning are
// worked out from the first active, enabled listener. The global pause and volume are shared
// by every source and survive scene changes.
class AudioListener : public Component {
  public:
    AudioListener();
    ~AudioListener() override;
    static void describe(TypeBuilder<AudioListener>&) {}
    using Component::describe;

    // While paused, sources keep their state but neither sound nor advance.
    static void setPaused(bool paused);
    static bool paused();
    // Master volume, clamped to [0, 1].
    static void setVolume(float volume);
    static float volume();
    // Back to not paused, volume 1 (start-up and between tests).
    static void resetGlobals();

    // The listener that counts in `engine`, or nullptr when none is active and enabled.
    static AudioListener* activeIn(const Engine& engine);
};

}  // namespace rf
