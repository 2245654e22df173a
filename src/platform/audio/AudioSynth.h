#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

// Small building blocks for the sounds the game makes in code: oscillators, envelopes, noise,
// filters and a mixing buffer. Everything is deterministic so every build sounds the same.
namespace rf::synth {

constexpr int kSampleRate = 44100;

size_t samplesFor(float seconds);
// Equal-tempered pitch of a MIDI note number (69 = A above middle C = 440 Hz).
float noteHz(float midiNote);

// Seeded white noise in [-1, 1].
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float white();
    // Uniform in [lo, hi].
    float range(float lo, float hi);

  private:
    uint32_t state_;
};

// A mono float buffer. A circular buffer wraps everything written past its end back to the
// start, which is how looping sounds get seamless tails.
class Buffer {
  public:
    Buffer(float seconds, bool circular);
    size_t size() const { return s_.size(); }
    bool circular() const { return circular_; }
    float seconds() const;
    float& operator[](size_t i) { return s_[i]; }
    float operator[](size_t i) const { return s_[i]; }
    // Adds v at sample index i (which may lie outside; wrapped or dropped).
    void add(long long i, float v);
    std::vector<float>& data() { return s_; }
    const std::vector<float>& data() const { return s_; }

  private:
    std::vector<float> s_;
    bool circular_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// One sample of a wave at `phase` (cycles, 0..1) for a frequency of `step` cycles per sample;
// saw and square are band-limited so high notes do not alias.
float wave(Wave w, float phase, float step);

struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;  // level while held
    float release = 0.1f;
};
// Level of the envelope at time t of a note held for `held` seconds.
float envelopeAt(const Envelope& e, float t, float held);

struct Note {
    float start = 0;    // seconds
    float held = 0.2f;  // seconds before the release starts
    float hz = 440;
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    Envelope env;
    float vibratoHz = 0;
    float vibratoCents = 0;
    float glideToHz = 0;  // when nonzero the pitch slides here over the note
};
void addNote(Buffer& b, const Note& n);

// Decaying sine partials: bells, chimes, plucks.
void addBell(Buffer& b, float start, float hz, float amp, float decaySeconds);
void addPluck(Buffer& b, float start, float hz, float amp, float decaySeconds);
// Drum voices.
void addKick(Buffer& b, float start, float amp);
void addSnare(Buffer& b, float start, float amp, uint32_t seed);
void addHat(Buffer& b, float start, float amp, float decaySeconds, uint32_t seed);
// White-noise burst with an exponential decay.
void addNoiseBurst(Buffer& b, float start, float seconds, float amp, float decaySeconds, uint32_t seed);

// Second-order filter (RBJ cookbook forms).
class Biquad {
  public:
    static Biquad lowpass(float hz, float q = 0.7071f);
    static Biquad highpass(float hz, float q = 0.7071f);
    static Biquad bandpass(float hz, float q);
    float process(float x);

  private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
// Filters the whole buffer in place; circular buffers are filtered around the seam too.
void filter(Buffer& b, Biquad f);
void lowpass(Buffer& b, float hz, float q = 0.7071f);
void highpass(Buffer& b, float hz, float q = 0.7071f);

void scale(Buffer& b, float gain);
// Adds src (scaled) into dst sample by sample; the shorter length wins.
void mix(Buffer& dst, const Buffer& src, float gain);
// Scales so the loudest sample reaches `peak`.
void normalize(Buffer& b, float peak);
// Short linear fades so a one-shot starts and ends on silence.
void fadeEdges(Buffer& b, float inSeconds, float outSeconds);
AudioClipRef toClip(const char* name, const Buffer& b);

}  // namespace rf::synth
