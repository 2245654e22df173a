#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace rf {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples, bool loopable)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), samples_(std::move(samples)), loopable_(loopable) {}

AudioClipRef AudioClip::fromFloats(std::string name, int sampleRate, const std::vector<float>& samples, bool loopable) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        if (!std::isfinite(s)) s = 0.0f;
        s = std::clamp(s, -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(pcm), loopable);
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

}  // namespace rf
