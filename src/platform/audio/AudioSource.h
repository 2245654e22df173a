#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace rf {

class AudioListener;

// A sound emitter on a scene object. Its state (playing, paused, position in the clip) is kept
// here and advanced by the AudioSystem in real time, so it behaves the same with and without a
// sound device. Disabling the source or deactivating its object stops it; enabling it plays the
// clip again when playOnAwake is set.
class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;
    static void describe(TypeBuilder<AudioSource>& t);
    using Component::describe;

    const AudioClipRef& clip() const { return clip_; }
    // A different clip stops the source.
    void setClip(AudioClipRef clip);
    void setClip(std::nullptr_t) { setClip(AudioClipRef()); }
    // Looks the clip up in AudioClips; false (and a warning) for an unknown name.
    bool setClip(const std::string& clipName);

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // clamped to [0, 3]; playback speed follows it
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // 0 = heard the same everywhere, 1 = fully placed in the world.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);
    // Linear roll-off: full volume up to minDistance, silent from maxDistance.
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);

    bool playOnAwake = true;

    // Starts from the beginning (also when already playing). Ignored without a clip or while
    // the source is disabled or its object inactive.
    void play();
    void pause();
    void unPause();
    void stop();
    // True from play() until stop(), pause() or the end of a one-shot clip.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    float time() const { return time_; }
    void setTime(float seconds);

    // 0..1 factor of distance roll-off toward a listener at that world position.
    float attenuation(const Vec3& listenerPosition) const;
    // The level the mixer outputs for this source now, against the active listener: 0 while it
    // does not play, is muted or the global listener is paused.
    float audibleVolume() const;
    // The mixer's view of this source for the listener (nullptr: heard flat, unattenuated).
    VoiceState voiceState(const AudioListener* listener) const;

    // The mixer's step: moves the play position on by `realSeconds` times the pitch and ends
    // a one-shot clip at its end. Does nothing under the global listener pause.
    void advance(float realSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Playing, Paused };

    AudioClipRef clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;

    State state_ = State::Stopped;
    float time_ = 0.0f;
    uint64_t startSerial_ = 0;
    bool warnedInactive_ = false;
};

}  // namespace rf
