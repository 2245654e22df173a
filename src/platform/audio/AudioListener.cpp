/*
 * Listeners register themselves for their whole lifetime, and activeIn picks the first registered
 * one that is active and enabled in the given engine. Pause and volume live outside the instances,
 * so they hold even with no listener.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/InstanceList.h"

namespace rf {
namespace {
bool gPaused = false;
float gVolume = 1.0f;
}  // namespace

AudioListener::AudioListener() {
    InstanceList<AudioListener>::add(this);
}
AudioListener::~AudioListener() {
    InstanceList<AudioListener>::remove(this);
}

void AudioListener::setPaused(bool paused) {
    gPaused = paused;
}
bool AudioListener::paused() {
    return gPaused;
}

void AudioListener::setVolume(float volume) {
    // std::clamp would let NaN through and spoil every gain multiplied by it.
    if (std::isnan(volume)) return;
    gVolume = std::clamp(volume, 0.0f, 1.0f);
}
float AudioListener::volume() {
    return gVolume;
}

void AudioListener::resetGlobals() {
    gPaused = false;
    gVolume = 1.0f;
}

AudioListener* AudioListener::activeIn(const Engine& engine) {
    return InstanceList<AudioListener>::first(engine,
                                              [](AudioListener& l) { return l.isActiveAndEnabled(); });
}

}  // namespace rf
