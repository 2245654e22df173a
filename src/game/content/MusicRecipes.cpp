/*
 * Composes the menu and level loops from note tables. Each function derives its beat and bar
 * lengths from a tempo, walks four bars with one Chord each, and writes the instruments into
 * buffers of the loop's full length. Separate buffers let a part have its own lowpass before the
 * parts are summed, levelled and made into a clip. Times are in seconds from the loop's start, t0
 * being the start of the current bar.
 */
#include <cmath>

#include "game/content/ClipRecipes.h"
#include "platform/audio/AudioSynth.h"

// Two short loops: a calm one for the menus and a driving one for the levels. Both are four
// bars long and rendered into circular buffers, so note tails ring over the seam and the loop
// repeats without a gap.
namespace rf::recipes {
using namespace rf::synth;

namespace {
// Note numbers for noteHz, 12 to the octave. The loops play root one or two octaves above the
// number given, so 36 sounds as 48 or 60.
struct Chord {
    int root;      // bass note
    int tones[3];  // close voicing around middle C
};
}  // namespace

AudioClipRef menuMusic() {
    // 96 beats a minute: 0.625 s a beat, 2.5 s a bar, 10 s in all, the length GameSounds.cpp
    // registers.
    constexpr float kBeat = 60.0f / 96.0f;
    constexpr float kBar = 4 * kBeat;
    static constexpr Chord chords[4] = {
        {36, {60, 64, 67}}, {33, {60, 64, 69}}, {29, {60, 65, 69}}, {31, {59, 62, 67}}};

    Buffer pad(4 * kBar, true), arp(4 * kBar, true), bass(4 * kBar, true), shaker(4 * kBar, true);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const float t0 = bar * kBar;
        for (int tone : c.tones) {
            addNote(pad, {.start = t0,
                          .held = kBar * 0.95f,
                          .hz = noteHz(tone),
                          .amp = 0.12f,
                          .wave = Wave::Triangle,
                          .env = {0.4f, 0.5f, 0.8f, 0.7f},
                          .vibratoHz = 4.5f,
                          .vibratoCents = 6});
            // A quieter saw an octave down, tuned 0.3% (about 5 cents) sharp so that it beats
            // slowly against the triangle layer.
            addNote(pad, {.start = t0,
                          .held = kBar * 0.95f,
                          .hz = noteHz(tone - 12) * 1.003f,
                          .amp = 0.05f,
                          .wave = Wave::Saw,
                          .env = {0.5f, 0.5f, 0.7f, 0.7f}});
        }
        // Index 3 means the first tone again, since tones has no fourth entry: bar 0 plays 72, 76,
        // 79, 72, 79, 76, 79, 72.
        static constexpr int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            const int idx = pattern[e];
            const int note = idx == 3 ? c.tones[0] + 12 : c.tones[idx] + 12;
            addPluck(arp, t0 + e * kBeat * 0.5f, noteHz(note), e % 2 ? 0.13f : 0.18f, 0.3f);
        }
        for (int beat : {0, 2})
            addNote(bass, {.start = t0 + beat * kBeat,
                           .held = kBeat * 1.4f,
                           .hz = noteHz(c.root + 12),
                           .amp = 0.35f,
                           .wave = Wave::Triangle,
                           .env = {0.01f, 0.25f, 0.6f, 0.2f}});
        // Hats fall on the off-beats only. bar * 8 + e gives each its own noise seed.
        for (int e = 0; e < 8; ++e)
            if (e % 2) addHat(shaker, t0 + e * kBeat * 0.5f, 0.05f, 0.03f, 0x5A0u + bar * 8 + e);
        if (bar % 2) addBell(arp, t0, noteHz(c.tones[2] + 12), 0.08f, 0.6f);
    }
    lowpass(pad, 1800.0f);
    lowpass(bass, 600.0f);
    Buffer out(4 * kBar, true);
    mix(out, pad, 1.0f);
    mix(out, arp, 1.0f);
    mix(out, bass, 1.0f);
    mix(out, shaker, 1.0f);
    // Also rounds off the arpeggio and shaker, which had no filter of their own.
    lowpass(out, 9000.0f);
    normalize(out, 0.7f);
    return toClip("menuMusic", out);
}

AudioClipRef levelMusic() {
    // 128 beats a minute: 0.46875 s a beat, 1.875 s a bar, 7.5 s in all, again as registered.
    constexpr float kBeat = 60.0f / 128.0f;
    constexpr float kBar = 4 * kBeat;
    static constexpr Chord chords[4] = {
        {33, {57, 60, 64}}, {29, {57, 60, 65}}, {36, {55, 60, 64}}, {31, {55, 59, 62}}};
    // A minor-pentatonic riff, in eighth-note steps: (step, midi note, length in steps).
    struct RiffNote {
        int step, note, steps;
    };
    // The steps run to 13 + 3 = 16, two bars, yet the riff starts anew in every bar, so each pass
    // overlaps the next. The last pass runs beyond the loop's end and relies on the circular
    // buffer to carry it to the start.
    static constexpr RiffNote riff[] = {{0, 69, 2}, {3, 72, 1},  {4, 74, 2},  {6, 76, 2}, {8, 74, 1},
                                        {9, 72, 1}, {10, 69, 2}, {12, 67, 1}, {13, 69, 3}};

    Buffer drums(4 * kBar, true), bass(4 * kBar, true), lead(4 * kBar, true), pad(4 * kBar, true);
    const float eighth = kBeat * 0.5f;
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = chords[bar];
        const float t0 = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            addKick(drums, t0 + beat * kBeat, 0.6f);
            if (beat % 2) addSnare(drums, t0 + beat * kBeat, 0.3f, 0x5A4Eu + bar * 4 + beat);
        }
        for (int e = 0; e < 8; ++e) {
            addHat(drums, t0 + e * eighth, e % 2 ? 0.12f : 0.07f, 0.035f, 0x4A70u + bar * 8 + e);
            // Odd steps jump an octave: root 33 gives 45, 57, 45, 57 and so on.
            addNote(bass, {.start = t0 + e * eighth,
                           .held = eighth * 0.7f,
                           .hz = noteHz(c.root + (e % 2 ? 24 : 12)),
                           .amp = 0.22f,
                           .wave = Wave::Saw,
                           .env = {0.004f, 0.08f, 0.5f, 0.05f}});
        }
        for (int tone : c.tones)
            addNote(pad, {.start = t0,
                          .held = kBar * 0.9f,
                          .hz = noteHz(tone),
                          .amp = 0.05f,
                          .wave = Wave::Saw,
                          .env = {0.15f, 0.3f, 0.7f, 0.3f}});
        // The riff plays in bars 1 and 3, an answer an octave lower in bars 2 and 4.
        const int shift = bar % 2 ? -12 : 0;
        for (const RiffNote& r : riff)
            addNote(lead, {.start = t0 + r.step * eighth,
                           .held = r.steps * eighth * 0.85f,
                           .hz = noteHz(r.note + shift),
                           .amp = 0.1f,
                           .wave = Wave::Square,
                           .env = {0.005f, 0.1f, 0.6f, 0.08f},
                           .vibratoHz = 5,
                           .vibratoCents = 10});
    }
    // The drums are left unfiltered, here and after the mix, so the hats stay bright.
    lowpass(bass, 900.0f);
    lowpass(lead, 3000.0f);
    lowpass(pad, 1500.0f);
    Buffer out(4 * kBar, true);
    mix(out, drums, 1.0f);
    mix(out, bass, 1.0f);
    mix(out, lead, 1.0f);
    mix(out, pad, 1.0f);
    normalize(out, 0.75f);
    return toClip("levelMusic", out);
}

}  // namespace rf::recipes
