#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace rf {

// What one source should sound like right now. The AudioSystem works this out every frame;
// a device backend follows it, the silent mixer ignores it.
struct VoiceState {
    enum class Run { Stopped, Paused, Playing };
    AudioClipRef clip;
    Run run = Run::Stopped;
    uint64_t startSerial = 0;  // changes whenever the source (re)starts or seeks
    float time = 0;            // seconds into the clip
    float gain = 0;            // final: volume, distance roll-off, listener volume
    float pitch = 1;
    bool loop = false;
    Vec3 direction{0, 0, 1};  // toward the source in listener space (x right, y up, z forward)
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // False for the silent mixer.
    virtual bool audible() const = 0;
    virtual void update(uint64_t voiceId, const VoiceState& state) = 0;
    virtual void release(uint64_t voiceId) = 0;
};

// Plays through the default OpenAL device; nullptr when there is none.
std::unique_ptr<AudioBackend> openDeviceBackend();

}  // namespace rf
