/*
 * Builds clips from finished samples or from a recipe that runs on first use. For a deferred clip,
 * the first thread into makeNow runs the recipe while later ones wait, then the result is moved or
 * copied into this clip and ready_ is published. length() can answer from a declared size before
 * that.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace rf {

// Shared by the threads that want one deferred clip: lock guards running and recipe, and done
// wakes the waiters once ready_ is set.
struct AudioClip::Pending {
    std::mutex lock;
    std::condition_variable done;
    bool running = false;
    std::function<AudioClipRef()> recipe;
};

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples, bool loopable)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      samples_(std::move(samples)),
      loopable_(loopable) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<Pending> pending)
    : name_(std::move(name)), pending_(std::move(pending)), ready_(false) {}

AudioClipRef AudioClip::fromFloats(std::string name, int sampleRate, const std::vector<float>& samples,
                                   bool loopable) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        // std::clamp would pass NaN through, so it is replaced first; infinities become silence
        // here too.
        if (!std::isfinite(s)) s = 0.0f;
        s = std::clamp(s, -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(pcm), loopable);
}

AudioClipRef AudioClip::deferred(std::string name, std::function<AudioClipRef()> recipe,
                                 std::optional<Size> size) {
    auto pending = std::make_shared<Pending>();
    pending->recipe = std::move(recipe);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(pending)));
    if (size) clip->declared_ = Size{std::max(size->sampleRate, 1), size->sampleCount};
    return clip;
}

void AudioClip::makeNow() const {
    Pending& p = *pending_;
    std::unique_lock<std::mutex> guard(p.lock);
    // Another thread may have finished between the unlocked check in made() and taking the lock.
    if (ready_.load(std::memory_order_acquire)) return;
    if (p.running) {
        p.done.wait(guard, [&] { return ready_.load(std::memory_order_acquire); });
        return;
    }
    p.running = true;
    auto recipe = std::move(p.recipe);
    // The recipe runs unlocked; running already stops a second thread from starting it again.
    guard.unlock();
    AudioClipRef made;
    try {
        if (recipe) made = recipe();
        // The recipe may return a clip that is itself deferred, and its fields are read directly
        // below.
        if (made) made->make();
    } catch (...) {
        made.reset();  // a recipe that fails gives silence rather than a clip nobody can wait for
    }
    guard.lock();
    if (made) {
        sampleRate_ = made->sampleRate_;
        loopable_ = made->loopable_;
        // The recipe's clip is ours alone unless it handed out a shared one: take its samples then.
        if (made.use_count() == 1)
            samples_ = std::move(const_cast<AudioClip&>(*made).samples_);
        else
            samples_ = made->samples_;
    }
    // Set even when the recipe failed, which leaves an empty clip of length 0. The release pairs
    // with the acquire loads, so a thread that sees true also sees the samples.
    ready_.store(true, std::memory_order_release);
    p.done.notify_all();
}

float AudioClip::length() const {
    if (declared_ && !isMade())
        return static_cast<float>(declared_->sampleCount) / static_cast<float>(declared_->sampleRate);
    const AudioClip& c = made();
    return static_cast<float>(c.samples_.size()) / static_cast<float>(c.sampleRate_);
}

}  // namespace rf
