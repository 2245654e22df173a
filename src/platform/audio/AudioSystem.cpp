#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/InstanceList.h"
#include "platform/core/Log.h"

namespace rf {

AudioSystem::AudioSystem(Engine& engine, bool silent) : engine_(engine) {
    if (silent) return;
    backend_ = openDeviceBackend();
    if (!backend_) {
        log::info("sound: no audio device; the game runs silent");
        return;
    }
    // Sounds that will be heard are made ahead, so the first play does not wait for synthesis;
    // a silent game makes none (nothing it asks of a clip needs the samples).
    AudioClips::setMakeAhead(true);
}

AudioSystem::~AudioSystem() {
    if (backend_) AudioClips::setMakeAhead(false);
}

float AudioSystem::realFrameSeconds() {
    // Real time, not the frame time: a long frame is capped for the game, never for sound.
    const TimeState& t = engine_.time();
    const double now = t.realtimeSinceStartup;
    double dt = lastRealtime_ >= 0.0 ? now - lastRealtime_ : 0.0;
    lastRealtime_ = now;
    if (!(dt > 0.0)) dt = t.unscaledDeltaTime;
    return static_cast<float>(dt);
}

void AudioSystem::animate(float) {
    mix(realFrameSeconds());
}

void AudioSystem::mix(float realSeconds) {
    const AudioListener* listener = AudioListener::activeIn(engine_);
    std::unordered_set<uint64_t> seen;
    for (const auto& source : InstanceList<AudioSource>::snapshot(engine_)) {
        if (!source->isActiveAndEnabled()) {
            source->stop();
            continue;
        }
        source->advance(realSeconds);
        if (!backend_) continue;
        const VoiceState voice = source->voiceState(listener);
        if (voice.run == VoiceState::Run::Stopped) continue;
        backend_->update(source->instanceId(), voice);
        seen.insert(source->instanceId());
    }
    if (!backend_) return;
    for (uint64_t id : voices_)
        if (!seen.count(id)) backend_->release(id);
    voices_ = std::move(seen);
}

void AudioSystem::sceneUnloaded() {
    if (!backend_) return;
    std::unordered_set<uint64_t> alive;
    for (const auto& source : InstanceList<AudioSource>::snapshot(engine_))
        alive.insert(source->instanceId());
    for (uint64_t id : voices_)
        if (!alive.count(id)) backend_->release(id);
    std::erase_if(voices_, [&](uint64_t id) { return !alive.count(id); });
}

}  // namespace rf
