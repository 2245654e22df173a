/*
 * Tracks the play state and position of one sound and works out how it reaches the listener,
 * without producing any sound itself. The play controls change state_, advance moves time_ and
 * ends or wraps the sound, and voiceState packs the outcome into a snapshot. startSerial_ grows
 * with each successful play or seek, so a reader of snapshots can tell a jump from ordinary
 * progress.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/InstanceList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rf {

AudioSource::AudioSource() {
    InstanceList<AudioSource>::add(this);
}
AudioSource::~AudioSource() {
    InstanceList<AudioSource>::remove(this);
}

// Settings with limits are registered by their setters, so values set this way are clamped like
// calls from code.
void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("pitch", &AudioSource::pitch, &AudioSource::setPitch)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("mute", &AudioSource::mute, &AudioSource::setMute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend)
        .property("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance)
        .property("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance)
        .method("play", &AudioSource::play)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause)
        .method("stop", &AudioSource::stop);
}

void AudioSource::setClip(AudioClipRef clip) {
    if (clip == clip_) return;
    // time_ refers to the old clip, so playback ends before the swap; the new clip waits for
    // play().
    if (state_ != State::Stopped) stop();
    clip_ = std::move(clip);
}

bool AudioSource::setClip(const std::string& clipName) {
    AudioClipRef clip = AudioClips::get(clipName);
    if (!clip) {
        log::warn("unknown sound clip '" + clipName + "'" +
                  (hasOwner() ? " for " + describe() : std::string()));
        return false;
    }
    setClip(std::move(clip));
    return true;
}

void AudioSource::setVolume(float volume) {
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    // Pitch 0 is allowed: the source stays playing but its position stands still.
    if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::setSpatialBlend(float blend) {
    if (!std::isnan(blend)) spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::setMinDistance(float d) {
    if (!std::isnan(d)) minDistance_ = std::max(d, 0.0f);
}

void AudioSource::setMaxDistance(float d) {
    if (!std::isnan(d)) maxDistance_ = std::max(d, 0.0f);
}

void AudioSource::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        // Warns once, then stays quiet until OnEnable clears the flag.
        if (!warnedInactive_) log::warn("cannot play a disabled sound source: " + describe());
        warnedInactive_ = true;
        return;
    }
    state_ = State::Playing;
    // Playing a source that is already playing or paused starts it again from the beginning.
    time_ = 0.0f;
    ++startSerial_;
}

void AudioSource::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::stop() {
    state_ = State::Stopped;
    time_ = 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    // length() may have to make the clip here when no size was declared.
    time_ = std::clamp(seconds, 0.0f, clip_->length());
    ++startSerial_;
}

// With minDistance 1, maxDistance 11 and a distance of 6, roll-off is 1 - 5/10 = 0.5. A
// spatialBlend of 1 returns 0.5, a blend of 0.5 returns 0.75, and 0 ignores distance.
float AudioSource::attenuation(const Vec3& listenerPosition) const {
    float rolloff = 1.0f;
    if (spatialBlend_ > 0.0f && hasOwner()) {
        const float d = glm::length(transform().position() - listenerPosition);
        if (!(d <= minDistance_)) {
            // d above min, or NaN from a broken transform: fall off (NaN reads as out of range).
            rolloff = maxDistance_ > minDistance_ ? 1.0f - (d - minDistance_) / (maxDistance_ - minDistance_)
                                                  : 0.0f;
            // Negated so that NaN becomes 0 as well as distances beyond the maximum.
            if (!(rolloff >= 0.0f)) rolloff = 0.0f;
            rolloff = std::min(rolloff, 1.0f);
        }
    }
    return 1.0f + (rolloff - 1.0f) * spatialBlend_;
}

VoiceState AudioSource::voiceState(const AudioListener* listener) const {
    VoiceState v;
    v.clip = clip_;
    // Stopped is tested first, so a stopped source reads as stopped even during the global pause.
    v.run = state_ == State::Stopped                             ? VoiceState::Run::Stopped
            : state_ == State::Paused || AudioListener::paused() ? VoiceState::Run::Paused
                                                                 : VoiceState::Run::Playing;
    v.startSerial = startSerial_;
    v.time = time_;
    v.pitch = pitch_;
    v.loop = loop_;
    float gain = mute_ ? 0.0f : volume_ * AudioListener::volume();
    // Without a listener there is no roll-off and the direction stays straight ahead.
    if (listener && hasOwner()) {
        const Transform& ears = listener->transform();
        gain *= attenuation(ears.position());
        Vec3 toSource = ears.inverseTransformDirection(transform().position() - ears.position());
        const float len = glm::length(toSource);
        // A source at the listener's own position has no direction, so straight ahead stands in.
        Vec3 dir = len > 1e-6f && std::isfinite(len) ? toSource / len : Vec3(0, 0, 1);
        dir = Vec3(0, 0, 1) + (dir - Vec3(0, 0, 1)) * spatialBlend_;
        // Blending can cancel out: a source directly behind at blend 0.5 gives (0, 0, 1) + (0, 0,
        // -2) * 0.5, which has no length to divide by.
        const float dirLen = glm::length(dir);
        v.direction = dirLen > 1e-6f ? dir / dirLen : Vec3(0, 0, 1);
    }
    v.gain = gain;
    return v;
}

float AudioSource::audibleVolume() const {
    if (state_ != State::Playing || AudioListener::paused()) return 0.0f;
    const AudioListener* listener = nullptr;
    if (hasOwner())
        if (const Engine* engine = gameObject().engine()) listener = AudioListener::activeIn(*engine);
    return voiceState(listener).gain;
}

void AudioSource::advance(float realSeconds) {
    if (state_ != State::Playing || AudioListener::paused()) return;
    // A looping sound still being synthesised keeps counting and wraps once its length is known:
    // a loop never ends by itself, so the game sees the same either way and need not wait for it.
    const bool loopBeingMade = loop_ && clip_ && !clip_->lengthKnown();
    // A missing or empty clip ends at once. For a sound that does not loop, length() may make the
    // clip here, because its end must be known.
    if (!loopBeingMade && (!clip_ || clip_->length() <= 0.0f)) {
        stop();
        return;
    }
    // Checked after the test above, so even a zero step stops a source with nothing to play.
    if (!(realSeconds > 0.0f) || !std::isfinite(realSeconds)) return;
    time_ += realSeconds * pitch_;
    if (loopBeingMade) return;
    const float length = clip_->length();
    if (time_ < length) return;
    if (loop_) {
        // Keeps the overshoot so loops stay in time, even over several lengths: 5 seconds into a
        // 2-second clip becomes 1.
        time_ = std::fmod(time_, length);
    } else {
        stop();
    }
}

void AudioSource::OnEnable() {
    warnedInactive_ = false;
    if (playOnAwake && clip_) play();
}

// Disabling loses the position, so enabling again starts from zero with playOnAwake and otherwise
// stays silent.
void AudioSource::OnDisable() {
    stop();
}

}  // namespace rf
