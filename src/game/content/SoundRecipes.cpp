/*
 * Synthesizes the game's sound effects from code. Each recipe fills one or more sample buffers
 * with notes, noise bursts or hand-written loops, shapes and mixes them, normalizes the result and
 * passes it to toClip under a clip name. Layers are often normalized before mixing so that the mix
 * factors alone set their balance, and the last normalize sets the clip's level. Random values
 * come from seeded generators in the order they are drawn, so an added or moved draw changes what
 * follows it. Engine and rain are built as loops; the other recipes are one-shots.
 */
#include <algorithm>
#include <cmath>

#include "game/content/ClipRecipes.h"
#include "platform/audio/AudioSynth.h"

namespace rf::recipes {
using namespace rf::synth;

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(kSampleRate);

float timeOf(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Sum of decaying sine partials; a struck metal panel or a bell.
void addPartials(Buffer& b, float start, const float* hz, const float* decay, const float* level, int count,
                 float amp) {
    const long long first = static_cast<long long>(std::lround(start * kRate));
    float longest = 0;
    for (int k = 0; k < count; ++k) longest = std::max(longest, decay[k]);
    // Six time constants of the slowest partial: exp(-6) is about 0.0025, so little is lost by
    // stopping there. For crash's 0.35 s decay this gives 2.1 s, longer than its 1.4 s buffer, so
    // the loop relies on add to deal with positions past the end.
    const size_t n = samplesFor(longest * 6.0f);
    for (size_t i = 0; i < n; ++i) {
        const float t = timeOf(i);
        float v = 0;
        for (int k = 0; k < count; ++k)
            v += level[k] * std::exp(-t / decay[k]) * std::sin(kTwoPi * hz[k] * t);
        // The first millisecond ramps up linearly, half gain at 0.5 ms, which softens the onset.
        b.add(first + static_cast<long long>(i), amp * std::min(t / 0.001f, 1.0f) * v);
    }
}
}  // namespace

AudioClipRef engineLoop() {
    // Half a second of a 50 Hz firing rhythm; every partial fits the loop a whole number of
    // times, so the loop has no seam. The bike bends its pitch with rpm.
    constexpr float kLoop = 0.5f, kFiring = 50.0f;
    // 25 cycles are 0.5 s of 50 Hz, so this must change together with kLoop and kFiring. The 36
    // partials reach 1800 Hz.
    constexpr int kCycles = 25, kPartials = 36;
    Buffer tone(kLoop, true);
    Noise noise(0xE61E);
    float phases[kPartials], levels[kPartials];
    for (int k = 0; k < kPartials; ++k) {
        const float hz = kFiring * static_cast<float>(k + 1);
        // Random phases keep the harmonics from all peaking at the same instant, which would give
        // a thin, spiky pulse. They are fractions of a turn, scaled by kTwoPi below.
        phases[k] = noise.range(0.0f, 1.0f);
        // Falling spectrum with two body resonances, around 150 Hz and 650 Hz.
        const float body = 1.0f + 1.6f * std::exp(-std::pow((hz - 150.0f) / 80.0f, 2.0f)) +
                           0.8f * std::exp(-std::pow((hz - 650.0f) / 200.0f, 2.0f));
        // For the 150 Hz partial body is about 2.6, and dividing by 3^0.85, about 2.54, gives a
        // level near 1.02. The 50 Hz partial gets about 1.34.
        levels[k] = body / std::pow(static_cast<float>(k + 1), 0.85f);
    }
    float jitter[kCycles];
    for (float& j : jitter) j = noise.range(0.82f, 1.0f);
    for (size_t i = 0; i < tone.size(); ++i) {
        const float t = timeOf(i);
        float v = 0;
        for (int k = 0; k < kPartials; ++k)
            v += levels[k] * std::sin(kTwoPi * (kFiring * (k + 1) * t + phases[k]));
        // Uneven firings: cycle-to-cycle loudness, smoothly interpolated around the loop.
        const float c = t * kFiring;
        const int ci = static_cast<int>(c) % kCycles;
        const float f = c - std::floor(c);
        // The index wraps, so the last cycle blends back into the first one's loudness and the
        // loop point has no step. At t = 0.49 s, c is 24.5 and the gain is halfway between
        // jitter[24] and jitter[0].
        const float a = jitter[ci] + (jitter[(ci + 1) % kCycles] - jitter[ci]) * f;
        tone[i] = v * a;
    }
    Buffer bang(kLoop, true);
    for (size_t i = 0; i < bang.size(); ++i) {
        const float p = timeOf(i) * kFiring;
        // Each 20 ms cycle starts with full noise that has fallen to about 1% halfway through,
        // which gives every firing its own thump.
        bang[i] = noise.white() * std::exp(-(p - std::floor(p)) * 9.0f);
    }
    filter(bang, Biquad::bandpass(900.0f, 0.8f));
    normalize(tone, 1.0f);
    normalize(bang, 1.0f);
    mix(tone, bang, 0.35f);
    lowpass(tone, 3200.0f);
    // Mixing and filtering have both changed the level since the first normalize, so it is set
    // again here.
    normalize(tone, 0.85f);
    return toClip("engine", tone);
}

AudioClipRef crash() {
    Buffer out(1.4f, false);
    addNote(out, {.start = 0,
                  .held = 0.02f,
                  .hz = 95,
                  .amp = 1.0f,
                  .wave = Wave::Sine,
                  .env = {0.001f, 0.3f, 0.0f, 0.0f},
                  .glideToHz = 38});
    // These frequencies are not whole multiples of the first (1187 / 523 is about 2.27), so the
    // ear hears clanging metal and not a pitched note. The three tables are read in parallel and
    // must match the count of 6 passed below. Higher partials die sooner.
    static constexpr float hz[] = {523, 1187, 1731, 2659, 3301, 4410};
    static constexpr float decay[] = {0.35f, 0.22f, 0.18f, 0.12f, 0.09f, 0.06f};
    static constexpr float level[] = {0.9f, 0.7f, 0.6f, 0.45f, 0.35f, 0.25f};
    addPartials(out, 0.004f, hz, decay, level, 6, 0.35f);
    Buffer crunch(1.4f, false);
    addNoiseBurst(crunch, 0.0f, 0.6f, 1.0f, 0.09f, 0xC4A5);
    Noise noise(0x5C4A);
    for (size_t i = 0; i < crunch.size(); ++i) {
        const float t = timeOf(i);
        // Noise is drawn only inside this window. By its end at 1.2 s the scrape has decayed to
        // about 5% of its start, so stopping it there is hardly noticeable.
        if (t > 0.12f && t < 1.2f) {
            // Scraping along the ground: rough noise that fades and flutters.
            const float flutter = 0.6f + 0.4f * std::sin(kTwoPi * 13.0f * t);
            crunch[i] += 0.35f * noise.white() * flutter * std::exp(-(t - 0.12f) / 0.35f);
        }
    }
    lowpass(crunch, 2600.0f);
    mix(out, crunch, 0.8f);
    normalize(out, 0.9f);
    // The slowest partial is still at about 2% when the buffer ends, so the tail needs a fade to
    // avoid a click.
    fadeEdges(out, 0.0005f, 0.15f);
    return toClip("crash", out);
}

AudioClipRef bonesCrack() {
    Buffer snaps(0.55f, false);
    Buffer thock(0.55f, false);
    static constexpr float at[] = {0.0f, 0.065f, 0.15f, 0.29f};
    static constexpr float loud[] = {1.0f, 0.7f, 0.85f, 0.45f};
    for (int k = 0; k < 4; ++k) {
        // Adding k to the seed gives each snap its own noise, so the four do not sound like one
        // sample repeated.
        addNoiseBurst(snaps, at[k], 0.012f, loud[k], 0.0018f, 0xB0E5u + k);
        // Each snap has a low knock at the same moment, stepping down from 210 to 150 Hz and
        // scaled by the same loudness.
        addNote(thock, {.start = at[k],
                        .held = 0.002f,
                        .hz = 210.0f - 20.0f * k,
                        .amp = 0.5f * loud[k],
                        .wave = Wave::Sine,
                        .env = {0.0005f, 0.02f, 0.0f, 0.0f}});
    }
    // Only the snaps are high-passed. The knocks are mixed in afterwards because a 1400 Hz
    // high-pass would remove most of their sound.
    highpass(snaps, 1400.0f);
    normalize(snaps, 1.0f);
    mix(snaps, thock, 1.0f);
    normalize(snaps, 0.9f);
    fadeEdges(snaps, 0.0005f, 0.05f);
    return toClip("bonesCrack", snaps);
}

AudioClipRef crowdCheer() {
    constexpr float kLength = 2.8f;
    Buffer voices(kLength, false);
    Noise noise(0xC0DD);
    for (int v = 0; v < 28; ++v) {
        Note n;
        n.start = noise.range(0.0f, 0.25f);
        n.held = noise.range(1.5f, 2.0f);
        n.hz = noise.range(140.0f, 320.0f);
        // Needs hz to be set first, since the target is a ratio of it: a 200 Hz voice ends between
        // 210 and 250 Hz.
        n.glideToHz = n.hz * noise.range(1.05f, 1.25f);  // voices rise as the crowd gets excited
        n.amp = noise.range(0.4f, 1.0f);
        n.wave = Wave::Saw;
        n.env = {0.25f, 0.6f, 0.7f, 0.5f};
        n.vibratoHz = noise.range(4.0f, 6.5f);
        n.vibratoCents = 30;
        addNote(voices, n);
    }
    // Vowel formants turn the buzz into an "aah".
    Buffer f1 = voices, f2 = voices, f3 = voices;
    // The bands run side by side on copies of the same voices. Filtering one buffer three times in
    // a row would leave very little, as each band rejects the others.
    filter(f1, Biquad::bandpass(720.0f, 3.5f));
    filter(f2, Biquad::bandpass(1180.0f, 4.5f));
    filter(f3, Biquad::bandpass(2600.0f, 6.0f));
    Buffer out(kLength, false);
    mix(out, f1, 0.7f);
    mix(out, f2, 0.5f);
    mix(out, f3, 0.2f);
    normalize(out, 1.0f);
    Buffer claps(kLength, false);
    // The last clap can start at 2.5 s, which leaves room before the 2.8 s end. Each has its own
    // seed so that the claps differ.
    for (int c = 0; c < 90; ++c)
        addNoiseBurst(claps, noise.range(0.25f, 2.5f), 0.02f, noise.range(0.3f, 1.0f), 0.006f, 0xC1A9u + c);
    filter(claps, Biquad::bandpass(1600.0f, 1.2f));
    normalize(claps, 1.0f);
    mix(out, claps, 0.3f);
    normalize(out, 0.85f);
    fadeEdges(out, 0.02f, 0.3f);
    return toClip("crowdCheer", out);
}

AudioClipRef coin() {
    Buffer out(0.45f, false);
    const Envelope first{0.002f, 0.05f, 0.6f, 0.02f}, second{0.002f, 0.3f, 0.0f, 0.0f};
    addNote(out,
            {.start = 0, .held = 0.07f, .hz = noteHz(83), .amp = 0.35f, .wave = Wave::Square, .env = first});
    // Starts just after the first note's 0.07 s hold, giving the quick two-step of a coin sound.
    // The quieter sine below starts with it and brightens it.
    addNote(
        out,
        {.start = 0.075f, .held = 0.3f, .hz = noteHz(88), .amp = 0.35f, .wave = Wave::Square, .env = second});
    addNote(
        out,
        {.start = 0.075f, .held = 0.3f, .hz = noteHz(100), .amp = 0.12f, .wave = Wave::Sine, .env = second});
    lowpass(out, 6000.0f);
    normalize(out, 0.8f);
    fadeEdges(out, 0.0f, 0.03f);
    return toClip("coin", out);
}

AudioClipRef checkpointChime() {
    Buffer out(1.4f, false);
    addBell(out, 0.00f, noteHz(84), 0.5f, 0.35f);
    addBell(out, 0.09f, noteHz(88), 0.5f, 0.35f);
    addBell(out, 0.18f, noteHz(91), 0.55f, 0.45f);
    // Shares the third bell's start, so the rising figure ends on two bells struck together.
    addBell(out, 0.18f, noteHz(96), 0.15f, 0.5f);
    normalize(out, 0.85f);
    fadeEdges(out, 0.0f, 0.12f);
    return toClip("checkpoint", out);
}

AudioClipRef countdownBeep() {
    Buffer out(0.3f, false);
    const Envelope env{0.005f, 0.02f, 0.9f, 0.06f};
    addNote(out, {.start = 0, .held = 0.18f, .hz = 880, .amp = 0.6f, .wave = Wave::Sine, .env = env});
    // One octave above the main tone at a fifth of its level. The shared envelope makes the two
    // blend into a single beep.
    addNote(out, {.start = 0, .held = 0.18f, .hz = 1760, .amp = 0.12f, .wave = Wave::Sine, .env = env});
    normalize(out, 0.8f);
    return toClip("countdownBeep", out);
}

AudioClipRef fireworks() {
    constexpr float kLength = 3.2f;
    Buffer out(kLength, false);
    // The rising whistle is held for 0.72 s, so its hold ends just before the burst at 0.8 s.
    addNote(out, {.start = 0,
                  .held = 0.72f,
                  .hz = 1400,
                  .amp = 0.15f,
                  .wave = Wave::Sine,
                  .env = {0.05f, 0.0f, 1.0f, 0.05f},
                  .vibratoHz = 9,
                  .vibratoCents = 40,
                  .glideToHz = 2600});
    Buffer hiss(kLength, false);
    Noise noise(0xF12E);
    // This writes by direct index, so 0.8 s must stay within the buffer's length. The hiss stops
    // where the burst begins.
    for (size_t i = 0; i < samplesFor(0.8f); ++i)
        hiss[i] = noise.white() * 0.25f * std::min(timeOf(i) / 0.1f, 1.0f);
    highpass(hiss, 3000.0f);
    mix(out, hiss, 1.0f);
    // The burst: a low boom under a wide noise blast.
    addNote(out, {.start = 0.8f,
                  .held = 0.02f,
                  .hz = 75,
                  .amp = 0.9f,
                  .wave = Wave::Sine,
                  .env = {0.001f, 0.7f, 0.0f, 0.0f},
                  .glideToHz = 34});
    Buffer blast(kLength, false);
    addNoiseBurst(blast, 0.8f, 1.2f, 0.9f, 0.25f, 0xB1A5);
    lowpass(blast, 3000.0f);
    mix(out, blast, 1.0f);
    // Crackle of falling sparks, thinning out.
    Buffer crackle(kLength, false);
    for (int c = 0; c < 140; ++c) {
        const float u = noise.range(0.0f, 1.0f);
        // Squaring u crowds the sparks towards the start: u = 0.5 lands at 1.5 s, so about half of
        // them fall in the first quarter of the two-second span. The same u also lowers their
        // loudness, down to half for the latest ones.
        const float at = 1.0f + 2.0f * u * u;
        addNoiseBurst(crackle, at, 0.004f, noise.range(0.1f, 0.45f) * (1.0f - 0.5f * u), 0.0008f,
                      0xC7A0u + c);
    }
    highpass(crackle, 1500.0f);
    mix(out, crackle, 1.0f);
    normalize(out, 0.9f);
    fadeEdges(out, 0.01f, 0.2f);
    return toClip("fireworks", out);
}

AudioClipRef thunder(const char* name, uint32_t seed) {
    constexpr float kLength = 4.5f;
    Noise noise(seed);
    Buffer rumble(kLength, false);
    float brown = 0;
    for (size_t i = 0; i < rumble.size(); ++i) {
        // A leaky running sum turns white noise into a deep rumble. The 0.985 factor keeps pulling
        // it back towards zero; a plain sum would wander off without limit.
        brown = 0.985f * brown + 0.15f * noise.white();
        rumble[i] = brown;
    }
    lowpass(rumble, 380.0f);
    // A few rolling swells that die away.
    float swellAt[5], swellWidth[5], swellHeight[5];
    for (int k = 0; k < 5; ++k) {
        swellAt[k] = noise.range(0.1f, 2.6f);
        swellWidth[k] = noise.range(0.2f, 0.6f);
        swellHeight[k] = noise.range(0.4f, 1.0f);
    }
    for (size_t i = 0; i < rumble.size(); ++i) {
        const float t = timeOf(i);
        // The base of 0.25 keeps some rumble between the swells.
        float env = 0.25f;
        for (int k = 0; k < 5; ++k)
            env += swellHeight[k] * std::exp(-std::pow((t - swellAt[k]) / swellWidth[k], 2.0f));
        // At its centre a swell adds its full height, and one width away about 37% of it. The
        // overall decay still leaves about 8% at 4.5 s, which the closing fade takes down.
        rumble[i] *= env * std::exp(-t / 1.8f);
    }
    normalize(rumble, 1.0f);
    Buffer crack(kLength, false);
    // The changed seed gives the crack noise of its own while still tying it to the caller's seed,
    // so one number selects the whole variant.
    addNoiseBurst(crack, 0.04f, 0.25f, 1.0f, 0.06f, seed ^ 0xA5A5u);
    highpass(crack, 1800.0f);
    normalize(crack, 1.0f);
    mix(rumble, crack, 0.45f);
    normalize(rumble, 0.9f);
    fadeEdges(rumble, 0.01f, 0.4f);
    return toClip(name, rumble);
}

AudioClipRef rainLoop() {
    constexpr float kLength = 4.0f;
    Buffer out(kLength, true);
    Noise noise(0x4A11);
    for (size_t i = 0; i < out.size(); ++i) out[i] = noise.white();
    highpass(out, 500.0f);
    lowpass(out, 7000.0f);
    // Puts the noise bed at 0.3, the same figure as the strongest drop's amplitude, so the drops
    // added below stand out without swamping it.
    normalize(out, 0.3f);
    for (int d = 0; d < 170; ++d) {
        const float start = noise.range(0.0f, kLength);
        const float hz = noise.range(2500.0f, 5500.0f);
        const float decay = noise.range(0.004f, 0.009f);
        const float amp = noise.range(0.08f, 0.3f);
        const long long first = static_cast<long long>(std::lround(start * kRate));
        for (size_t i = 0; i < samplesFor(decay * 6.0f); ++i) {
            const float t = timeOf(i);
            // Drops may start right up to the loop's end: one at 3.99 s with a 0.009 s decay runs
            // to about 4.04 s. They therefore go through add and are not written by index.
            out.add(first + static_cast<long long>(i),
                    amp * std::exp(-t / decay) * std::sin(kTwoPi * hz * t));
        }
    }
    // There is no edge fade here, because it would be heard as a dip each time the loop comes
    // round.
    normalize(out, 0.6f);
    return toClip("rain", out);
}

AudioClipRef buttonClick() {
    Buffer out(0.07f, false);
    // A very short noise tick gives the contact, and the 1800 Hz note under it gives the click a
    // pitch.
    addNoiseBurst(out, 0.0f, 0.006f, 0.8f, 0.0006f, 0xC11C);
    addNote(out, {.start = 0,
                  .held = 0.001f,
                  .hz = 1800,
                  .amp = 0.5f,
                  .wave = Wave::Sine,
                  .env = {0.0005f, 0.03f, 0.0f, 0.0f}});
    normalize(out, 0.6f);
    fadeEdges(out, 0.0005f, 0.01f);
    return toClip("click", out);
}

AudioClipRef levelComplete() {
    Buffer out(1.9f, false);
    static constexpr int arpeggio[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        addPluck(out, 0.1f * k, noteHz(arpeggio[k]), 0.35f, 0.18f);
        addNote(out, {.start = 0.1f * k,
                      .held = 0.08f,
                      .hz = noteHz(arpeggio[k]),
                      .amp = 0.12f,
                      .wave = Wave::Square,
                      .env = {0.003f, 0.05f, 0.5f, 0.04f}});
    }
    // The arpeggio's four notes return together as a sustained chord, 0.15 s after the last single
    // note starts.
    for (int note : {72, 76, 79, 84})
        addNote(out, {.start = 0.45f,
                      .held = 0.8f,
                      .hz = noteHz(note),
                      .amp = 0.18f,
                      .wave = Wave::Triangle,
                      .env = {0.01f, 0.2f, 0.7f, 0.45f},
                      .vibratoHz = 5,
                      .vibratoCents = 8});
    lowpass(out, 7000.0f);
    normalize(out, 0.85f);
    fadeEdges(out, 0.0f, 0.1f);
    return toClip("levelComplete", out);
}

AudioClipRef levelFailed() {
    Buffer out(1.9f, false);
    static constexpr int fall[] = {67, 66, 65};
    for (int k = 0; k < 3; ++k)
        addNote(out, {.start = 0.3f * k,
                      .held = 0.24f,
                      .hz = noteHz(fall[k]),
                      .amp = 0.4f,
                      .wave = Wave::Saw,
                      .env = {0.01f, 0.1f, 0.7f, 0.05f}});
    // Keeps the 0.3 s beat of the three notes before it and goes one note lower, but is held
    // longer and wavers.
    addNote(out, {.start = 0.9f,
                  .held = 0.6f,
                  .hz = noteHz(64),
                  .amp = 0.4f,
                  .wave = Wave::Saw,
                  .env = {0.01f, 0.1f, 0.7f, 0.3f},
                  .vibratoHz = 5.5f,
                  .vibratoCents = 35});
    lowpass(out, 1500.0f);
    normalize(out, 0.8f);
    fadeEdges(out, 0.0f, 0.1f);
    return toClip("levelFailed", out);
}

}  // namespace rf::recipes
