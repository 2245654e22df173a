#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rf {

// A mono sound held in memory as 16-bit samples. Immutable once made; sources share it.
//
// A clip may also be made later: deferred() returns a clip that knows its name at once and runs
// its recipe the first time anything asks for its sound (or when make() is called, e.g. from a
// background thread). Whoever gets there first makes it; the others wait for that result. A
// deferred clip whose size is declared up front tells its length without being made, so a game
// that plays silently (headless) never synthesises a sound it would not hear.
class AudioClip {
  public:
    // The size a recipe will make: its sample rate and number of samples.
    struct Size {
        int sampleRate = 1;
        size_t sampleCount = 0;
    };

    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples, bool loopable);

    // Converts float samples in [-1, 1]; values outside are clipped and NaN becomes silence.
    static std::shared_ptr<const AudioClip> fromFloats(std::string name, int sampleRate,
                                                       const std::vector<float>& samples, bool loopable);
    // A clip whose sound comes from `recipe` when first needed; `recipe` must not return nullptr.
    // With `size`, length() answers from it until the clip is made (the recipe must make exactly
    // that size; the game's sounds are checked by a test).
    static std::shared_ptr<const AudioClip> deferred(std::string name,
                                                     std::function<std::shared_ptr<const AudioClip>()> recipe,
                                                     std::optional<Size> size = std::nullopt);

    const std::string& name() const { return name_; }
    int sampleRate() const { return made().sampleRate_; }
    const std::vector<int16_t>& samples() const { return made().samples_; }
    size_t sampleCount() const { return made().samples_.size(); }
    // Seconds at pitch 1; does not make a clip of declared size.
    float length() const;
    // True for clips made to repeat without a click at the seam (engine, rain, music).
    bool loopable() const { return made().loopable_; }

    // Runs a deferred clip's recipe now unless it has run or is running; returns once it is made.
    void make() const { made(); }
    bool isMade() const { return !pending_ || ready_.load(std::memory_order_acquire); }
    // Made, or of declared size: length() answers without waiting.
    bool lengthKnown() const { return declared_.has_value() || isMade(); }

  private:
    struct Pending;
    AudioClip(std::string name, std::shared_ptr<Pending> pending);
    const AudioClip& made() const {
        if (pending_ && !ready_.load(std::memory_order_acquire)) makeNow();
        return *this;
    }
    void makeNow() const;

    std::string name_;
    // Written once under the pending clip's lock before ready_ is set; read-only afterwards.
    mutable int sampleRate_ = 1;
    mutable std::vector<int16_t> samples_;
    mutable bool loopable_ = false;
    std::shared_ptr<Pending> pending_;
    std::optional<Size> declared_;
    mutable std::atomic<bool> ready_{true};
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace rf
