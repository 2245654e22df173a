/*
 * Renders sounds in code, one sample at a time, into mono float buffers at the fixed sample rate.
 * The add functions turn their start time into a sample index and sum into the buffer through
 * Buffer::add, so notes and drum hits may overlap and come in any order. Filters, gain and fades
 * then rework the finished buffer in place, and toClip passes it on as a clip. Sums are not
 * limited on the way, so normalize or scale has to set the final level after the last voice is
 * added. The noise voices build their generator from the given seed, so equal arguments give equal
 * samples.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

namespace rf::synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Correction that rounds off a jump at the phase wrap; t is the phase in 0..1 and dt the phase
// step per sample. It is nonzero only within one step of the wrap. With dt = 0.01, t = 0.005 gives
// -0.25 and t = 0.995 gives 0.25.
float polyBlep(float t, float dt) {
    // A still or backward phase gets no correction, which also avoids dividing by zero below.
    if (dt <= 0.0f) return 0.0f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float wrap01(float p) {
    // floor, unlike truncation, also brings negative phases into range: -0.25 becomes 0.75.
    return p - std::floor(p);
}
}  // namespace

size_t samplesFor(float seconds) {
    // Written as a negation so that NaN gives 0 samples as well as zero and negative lengths.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<size_t>(std::lround(seconds * kRate));
}

float noteHz(float midiNote) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz. Fractional notes fall in
    // between.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

float Noise::white() {
    // Xorshift generator: a zero state would stay zero for good, which is why the constructor
    // replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits, 0 to 16777215, fit a float exactly and are spread over -1 to 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float Noise::range(float lo, float hi) {
    return lo + (white() * 0.5f + 0.5f) * (hi - lo);
}

// Holds at least one sample even for a zero length, so the remainder in add() has a nonzero
// divisor.
Buffer::Buffer(float seconds, bool circular)
    : s_(std::max<size_t>(samplesFor(seconds), 1), 0.0f), circular_(circular) {}

float Buffer::seconds() const {
    return static_cast<float>(s_.size()) / kRate;
}

void Buffer::add(long long i, float v) {
    const long long n = static_cast<long long>(s_.size());
    if (i >= 0 && i < n) {  // nearly every sample: no division
        s_[static_cast<size_t>(i)] += v;
        return;
    }
    if (circular_) {
        // The remainder keeps the sign of i. With n = 100, index 250 lands on 50, while -30 stays
        // -30 and needs n added to reach 70.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s_[static_cast<size_t>(i)] += v;
}

float wave(Wave w, float phase, float step) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw:
            // The correction is subtracted because the saw drops at the wrap, from 1 to -1.
            return 2.0f * phase - 1.0f - polyBlep(phase, step);
        case Wave::Square:
            // The square jumps up at phase 0 and down at 0.5, so the second correction is read
            // half a cycle away with the opposite sign.
            return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, step) -
                   polyBlep(wrap01(phase + 0.5f), step);
    }
    return 0.0f;
}

// Follows attack, decay and sustain until `held`, then fades linearly from the level reached
// there, so a note let go during its attack does not jump. With the default envelope and held =
// 0.2, t = 0.25 is halfway through the release: 0.7 * 0.5 = 0.35.
float envelopeAt(const Envelope& e, float t, float held) {
    auto heldLevel = [&](float u) {
        if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0f;
        u -= e.attack;
        // u is at least 0 here, so a zero decay goes straight to the sustain level without a
        // division.
        if (u < e.decay) return 1.0f + (e.sustain - 1.0f) * (u / e.decay);
        return e.sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return heldLevel(t);
    const float atRelease = heldLevel(held);
    const float r = t - held;
    if (e.release <= 0.0f || r >= e.release) return 0.0f;
    return atRelease * (1.0f - r / e.release);
}

void addNote(Buffer& b, const Note& n) {
    const long long first = static_cast<long long>(std::lround(n.start * kRate));
    const size_t count = samplesFor(n.held + n.env.release);
    // The phase is accumulated instead of computed from t, so glide and vibrato can change the
    // pitch without a jump in the wave.
    float phase = 0.0f;
    // Cents become a frequency ratio: 100 cents give a depth of about 0.059.
    const float vibDepth = std::pow(2.0f, n.vibratoCents / 1200.0f) - 1.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float hz = n.hz;
        // The glide is linear in Hz, arrives when the release starts and stays there. The lower
        // bound on held avoids dividing by zero.
        if (n.glideToHz > 0.0f)
            hz = n.hz + (n.glideToHz - n.hz) * std::min(t / std::max(n.held, 1e-3f), 1.0f);
        if (n.vibratoHz > 0.0f) hz *= 1.0f + vibDepth * std::sin(kTwoPi * n.vibratoHz * t);
        const float step = hz / kRate;
        b.add(first + static_cast<long long>(i),
              n.amp * envelopeAt(n.env, t, n.held) * wave(n.wave, phase, step));
        phase = wrap01(phase + step);
    }
}

void addBell(Buffer& b, float start, float hz, float amp, float decaySeconds) {
    // Inharmonic partials of a small bell, the higher ones dying sooner.
    static constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 5.40f, 8.93f};
    static constexpr float levels[] = {1.0f, 0.55f, 0.35f, 0.18f, 0.08f};
    const long long first = static_cast<long long>(std::lround(start * kRate));
    // After five decay times the fundamental is down to about 0.7 percent, so the cut is hardly
    // heard.
    const size_t count = samplesFor(decaySeconds * 5.0f);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(t / 0.002f, 1.0f);
        float v = 0.0f;
        for (int k = 0; k < 5; ++k) {
            const float f = hz * ratios[k];
            // Ratios ascend, so the first partial too close to half the sample rate ends the loop.
            // At 4000 Hz the limit of 19845 Hz keeps 11040 and drops 21600.
            if (f >= kRate * 0.45f) break;
            v += levels[k] * std::exp(-t * (1.0f + k) / decaySeconds) * std::sin(kTwoPi * f * t);
        }
        b.add(first + static_cast<long long>(i), amp * attack * v);
    }
}

void addPluck(Buffer& b, float start, float hz, float amp, float decaySeconds) {
    const long long first = static_cast<long long>(std::lround(start * kRate));
    const size_t count = samplesFor(decaySeconds * 5.0f);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(t / 0.003f, 1.0f);
        const float p = kTwoPi * hz * t;
        // The second and third harmonics have extra decays of their own, so the tone starts bright
        // and mellows toward a plain sine.
        const float v = std::sin(p) + 0.3f * std::exp(-t * 8.0f) * std::sin(2.0f * p) +
                        0.12f * std::exp(-t * 14.0f) * std::sin(3.0f * p);
        b.add(first + static_cast<long long>(i), amp * attack * std::exp(-t / decaySeconds) * v);
    }
}

void addKick(Buffer& b, float start, float amp) {
    const long long first = static_cast<long long>(std::lround(start * kRate));
    const size_t count = samplesFor(0.45f);
    float phase = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch falls from 130 Hz toward 45 Hz and is near 76 Hz after 0.03 seconds.
        const float hz = 45.0f + 85.0f * std::exp(-t / 0.03f);
        phase = wrap01(phase + hz / kRate);
        const float click = t < 0.004f ? (1.0f - t / 0.004f) * 0.4f : 0.0f;
        b.add(first + static_cast<long long>(i),
              amp * (std::exp(-t / 0.12f) * std::sin(kTwoPi * phase) + click));
    }
}

void addSnare(Buffer& b, float start, float amp, uint32_t seed) {
    Noise noise(seed);
    const long long first = static_cast<long long>(std::lround(start * kRate));
    const size_t count = samplesFor(0.3f);
    float prev = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float w = noise.white();
        const float bright = w - 0.6f * prev;  // tilt the noise toward the highs
        prev = w;
        const float tone = std::sin(kTwoPi * 185.0f * t) * std::exp(-t / 0.04f);
        b.add(first + static_cast<long long>(i), amp * (0.55f * bright * std::exp(-t / 0.07f) + 0.5f * tone));
    }
}

void addHat(Buffer& b, float start, float amp, float decaySeconds, uint32_t seed) {
    Noise noise(seed);
    const long long first = static_cast<long long>(std::lround(start * kRate));
    const size_t count = samplesFor(decaySeconds * 5.0f);
    float prev = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float w = noise.white();
        // The difference of neighbouring samples cancels slow movement and leaves the highs. It
        // can reach 2 in size, hence the 0.5.
        b.add(first + static_cast<long long>(i), amp * 0.5f * (w - prev) * std::exp(-t / decaySeconds));
        prev = w;
    }
}

// The length is independent of the decay, so a burst much shorter than its decay ends abruptly.
void addNoiseBurst(Buffer& b, float start, float seconds, float amp, float decaySeconds, uint32_t seed) {
    Noise noise(seed);
    const long long first = static_cast<long long>(std::lround(start * kRate));
    const size_t count = samplesFor(seconds);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        b.add(first + static_cast<long long>(i), amp * noise.white() * std::exp(-t / decaySeconds));
    }
}

Biquad Biquad::lowpass(float hz, float q) {
    Biquad f;
    // The clamp keeps w between 0 and pi, where its sine is positive. Coefficients are divided by
    // a0 here so process() need not do it.
    const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.49f) / kRate;
    const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w), a0 = 1.0f + alpha;
    f.b0_ = (1.0f - c) / 2.0f / a0;
    f.b1_ = (1.0f - c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

Biquad Biquad::highpass(float hz, float q) {
    Biquad f;
    const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.49f) / kRate;
    const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w), a0 = 1.0f + alpha;
    f.b0_ = (1.0f + c) / 2.0f / a0;
    f.b1_ = -(1.0f + c) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

Biquad Biquad::bandpass(float hz, float q) {
    Biquad f;
    const float w = kTwoPi * std::clamp(hz, 10.0f, kRate * 0.49f) / kRate;
    const float alpha = std::sin(w) / (2.0f * q), c = std::cos(w), a0 = 1.0f + alpha;
    f.b0_ = alpha / a0;
    f.b1_ = 0.0f;
    f.b2_ = -alpha / a0;
    f.a1_ = -2.0f * c / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value has to move first, or x1_ would be overwritten before x2_ gets it; the
    // outputs below follow the same order.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// The filter is a copy, so the caller's keeps its own history.
void filter(Buffer& b, Biquad f) {
    auto& s = b.data();
    if (b.circular()) {
        // A first pass settles the filter on the buffer's end, so the seam stays continuous.
        for (float v : s) f.process(v);
    }
    for (float& v : s) v = f.process(v);
}

void lowpass(Buffer& b, float hz, float q) {
    filter(b, Biquad::lowpass(hz, q));
}
void highpass(Buffer& b, float hz, float q) {
    filter(b, Biquad::highpass(hz, q));
}

void scale(Buffer& b, float gain) {
    for (float& v : b.data()) v *= gain;
}

void mix(Buffer& dst, const Buffer& src, float gain) {
    const size_t n = std::min(dst.size(), src.size());
    for (size_t i = 0; i < n; ++i) dst[i] += gain * src[i];
}

void normalize(Buffer& b, float peak) {
    float loudest = 0.0f;
    for (float v : b.data()) loudest = std::max(loudest, std::fabs(v));
    // A silent buffer is left alone instead of being divided by zero.
    if (loudest > 1e-9f) scale(b, peak / loudest);
}

void fadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    auto& s = b.data();
    const size_t in = std::min(samplesFor(inSeconds), s.size());
    const size_t out = std::min(samplesFor(outSeconds), s.size());
    // The factor starts at 0 and stops short of 1: four samples get 0, 0.25, 0.5 and 0.75. Fades
    // longer than the buffer are cut to it and overlap.
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

AudioClipRef toClip(const char* name, const Buffer& b) {
    return AudioClip::fromFloats(name, kSampleRate, b.data(), b.circular());
}

}  // namespace rf::synth
