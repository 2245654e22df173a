/*
 * Synthesises the explosion and splash one-shots. Each recipe builds its sound from layers, most
 * of them filtered in a buffer of their own before they are mixed into out, then normalises the
 * sum, fades its edges and converts it to a clip. The noise comes from fixed seeds, not from the
 * clock or a shared generator.
 */
#include <cmath>

#include "game/content/ClipRecipes.h"
#include "platform/audio/AudioSynth.h"

namespace rf::recipes {
using namespace rf::synth;

namespace {
constexpr float kRate = static_cast<float>(kSampleRate);

float timeOf(size_t i) {
    return static_cast<float>(i) / kRate;
}
}  // namespace

AudioClipRef explosion() {
    constexpr float kLength = 2.6f;
    // The blast: a deep thump sliding down under a roar of noise that rolls away.
    Buffer out(kLength, false);
    addNote(out, {.start = 0,
                  .held = 0.05f,
                  .hz = 72,
                  .amp = 1.0f,
                  .wave = Wave::Sine,
                  .env = {0.002f, 0.6f, 0.0f, 0.0f},
                  .glideToHz = 28});
    Buffer roar(kLength, false);
    Noise noise(0xB1A5u);
    float brown = 0;
    for (size_t i = 0; i < roar.size(); ++i) {
        const float t = timeOf(i);
        // Each sample keeps 97% of the last and adds a little new noise, which favours low rumble;
        // the 3% loss stops the sum drifting away.
        brown = 0.97f * brown + 0.25f * noise.white();
        roar[i] = brown * std::exp(-t / 0.55f) * (1.0f + 0.3f * std::sin(6.28318f * 7.0f * t));
    }
    lowpass(roar, 900.0f);
    // Levelled first so that the mix gain alone sets its loudness, whatever the filter took away.
    normalize(roar, 1.0f);
    mix(out, roar, 0.9f);
    Buffer crack(kLength, false);
    addNoiseBurst(crack, 0.0f, 0.12f, 1.0f, 0.025f, 0x7E57u);
    highpass(crack, 1200.0f);
    normalize(crack, 1.0f);
    mix(out, crack, 0.5f);
    // Debris pattering down after the bang.
    Buffer debris(kLength, false);
    for (int k = 0; k < 14; ++k) {
        // Drawn from the generator the roar has already used, so a change to the roar's length
        // moves the debris as well.
        const float at = noise.range(0.35f, 1.6f);
        addNoiseBurst(debris, at, 0.03f, noise.range(0.2f, 0.6f), 0.008f, 0xDEB0u + k);
    }
    lowpass(debris, 3500.0f);
    mix(out, debris, 0.35f);
    normalize(out, 0.95f);
    fadeEdges(out, 0.0005f, 0.5f);
    return toClip("explosion", out);
}

AudioClipRef splash() {
    constexpr float kLength = 1.3f;
    Buffer out(kLength, false);
    Noise noise(0x5A1Cu);
    // The slap of hitting the water, then the spray falling back.
    addNoiseBurst(out, 0.0f, 0.25f, 1.0f, 0.07f, 0x5A1Du);
    // Done before the spray is mixed in, so the slap is dulled and the spray keeps its highs.
    lowpass(out, 2200.0f);
    Buffer spray(kLength, false);
    for (size_t i = 0; i < spray.size(); ++i) {
        const float t = timeOf(i);
        // Linear rise to 1 at 0.15 s, then decay: at 0.5 s it is exp(-1), about 0.37.
        const float swell = t < 0.15f ? t / 0.15f : std::exp(-(t - 0.15f) / 0.35f);
        spray[i] = noise.white() * swell;
    }
    highpass(spray, 1500.0f);
    normalize(spray, 1.0f);
    mix(out, spray, 0.45f);
    // A few bubbles: short rising chirps.
    for (int k = 0; k < 6; ++k) {
        const float hz = noise.range(350.0f, 800.0f);
        addNote(out, {.start = noise.range(0.08f, 0.7f),
                      .held = 0.02f,
                      .hz = hz,
                      .amp = 0.25f,
                      .wave = Wave::Sine,
                      .env = {0.002f, 0.05f, 0.0f, 0.0f},
                      .glideToHz = hz * 1.8f});
    }
    normalize(out, 0.85f);
    fadeEdges(out, 0.0005f, 0.3f);
    return toClip("splash", out);
}

}  // namespace rf::recipes
