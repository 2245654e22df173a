#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rf {

// A mono sound held in memory as 16-bit samples. Immutable once made; sources share it.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples, bool loopable);

    // Converts float samples in [-1, 1]; values outside are clipped and NaN becomes silence.
    static std::shared_ptr<const AudioClip> fromFloats(std::string name, int sampleRate,
                                                       const std::vector<float>& samples, bool loopable);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    // Seconds at pitch 1.
    float length() const;
    // True for clips made to repeat without a click at the seam (engine, rain, music).
    bool loopable() const { return loopable_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
    bool loopable_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rf
