/*
 * Plays voices through OpenAL. Each update brings a voice's wanted state; the backend lends it a
 * source from a limited pool, attaches the clip's buffer and sends play or pause only when the run
 * state changes. Releasing a voice puts its source back in the pool, while clip buffers are kept
 * until the backend is destroyed. Opening succeeds only with a current context, which the backend
 * then owns together with the device.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Log.h"

namespace rf {
namespace {

// Enough for every sound a level makes at once; sources beyond this stay silent.
constexpr size_t kMaxSources = 64;

// Every source in allSources_ is either in free_ or held by exactly one voice.
class OpenAlBackend : public AudioBackend {
  public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alDistanceModel(AL_NONE);  // distance roll-off is worked out by the AudioSystem
    }

    ~OpenAlBackend() override {
        for (auto& [id, voice] : voices_)
            if (voice.source) alSourceStop(voice.source);
        // Order matters: a buffer still attached to a source cannot be deleted, so sources go
        // first, then buffers, then the context and last the device.
        for (ALuint s : allSources_) alSourcei(s, AL_BUFFER, 0);
        if (!allSources_.empty())
            alDeleteSources(static_cast<ALsizei>(allSources_.size()), allSources_.data());
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    bool audible() const override { return true; }

    void update(uint64_t voiceId, const VoiceState& state) override {
        if (state.run == VoiceState::Run::Stopped || !state.clip || state.clip->sampleCount() == 0) {
            release(voiceId);
            return;
        }
        Voice& voice = voices_[voiceId];
        // With the pool exhausted the voice stays without a source and tries again at each update.
        // Once it gets one it joins at the clip's current time, not at the beginning.
        if (!voice.source && !acquire(voice)) return;
        const ALuint src = voice.source;
        // A new serial restarts the voice even when the clip is the same.
        const bool restart =
            voice.serial != state.startSerial || voice.clip != state.clip.get() || !voice.started;
        if (restart) {
            alSourceStop(src);
            alSourcei(src, AL_BUFFER, static_cast<ALint>(bufferFor(state.clip)));
            alSourcef(src, AL_SEC_OFFSET, std::max(state.time, 0.0f));
            voice.serial = state.startSerial;
            voice.clip = state.clip.get();
            voice.started = true;
            // Forces the state change below, so a voice that was already playing is started again
            // with its new buffer.
            voice.run = VoiceState::Run::Stopped;
        }
        alSourcef(src, AL_GAIN, std::max(state.gain, 0.0f));
        alSourcef(src, AL_PITCH, std::max(state.pitch, 0.0f));
        alSourcei(src, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
        // OpenAL looks down -z; the game's forward is +z.
        alSource3f(src, AL_POSITION, state.direction.x, state.direction.y, -state.direction.z);
        // alSourcePlay on a playing source rewinds it, so repeating it at every update would keep
        // the sound at its beginning.
        if (state.run != voice.run) {
            if (state.run == VoiceState::Run::Playing) {
                alSourcePlay(src);
            } else {
                if (voice.run == VoiceState::Run::Stopped)
                    alSourcePlay(src);  // a pause needs a started source
                alSourcePause(src);
            }
            voice.run = state.run;
        }
    }

    void release(uint64_t voiceId) override {
        auto it = voices_.find(voiceId);
        if (it == voices_.end()) return;
        if (ALuint src = it->second.source) {
            alSourceStop(src);
            alSourcei(src, AL_BUFFER, 0);
            free_.push_back(src);
        }
        voices_.erase(it);
    }

  private:
    struct Voice {
        ALuint source = 0;
        uint64_t serial = 0;
        // Only compared, not dereferenced; the entry in buffers_ keeps the clip alive, so another
        // clip cannot take over its address.
        const AudioClip* clip = nullptr;
        bool started = false;
        VoiceState::Run run = VoiceState::Run::Stopped;
    };
    struct Buffer {
        ALuint id = 0;
        AudioClipRef clip;  // keeps the clip, and so the key, alive as long as the buffer
    };

    // Sources are generated one at a time when needed. If the device refuses before the cap is
    // reached, the voice gets one only after another is released or a later attempt succeeds.
    bool acquire(Voice& voice) {
        if (free_.empty() && allSources_.size() < kMaxSources) {
            ALuint s = 0;
            // Clears any earlier error so the check below concerns this call alone.
            alGetError();
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR) {
                allSources_.push_back(s);
                free_.push_back(s);
            }
        }
        if (free_.empty()) return false;
        voice.source = free_.back();
        free_.pop_back();
        return true;
    }

    ALuint bufferFor(const AudioClipRef& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) return it->second.id;
        Buffer b;
        b.clip = clip;
        alGenBuffers(1, &b.id);
        const auto& pcm = clip->samples();
        // The size is in bytes: 1000 samples are passed as 2000.
        alBufferData(b.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->sampleRate());
        buffers_.emplace(clip.get(), b);
        return b.id;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<uint64_t, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> allSources_;
    std::vector<ALuint> free_;
};

}  // namespace

std::unique_ptr<AudioBackend> openDeviceBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before the backend is built, since its constructor already calls
    // OpenAL.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    log::info(std::string("sound: playing through ") + (name ? name : "the default device"));
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace rf
