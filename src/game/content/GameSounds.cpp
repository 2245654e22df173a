/*
 * Enters the game's sounds in the AudioClips library, each as a name, a function that makes it and
 * its size. No clip is made here, since the recipes are passed as functions and not called. The
 * size is stated by hand, so a recipe whose length changes needs its number changed here too:
 * explosion renders 2.6 s and is listed as 2.6.
 */
#include "game/content/GameSounds.h"

#include "game/content/ClipRecipes.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSynth.h"

namespace rf {
namespace {
// The length each recipe makes, so a silent game knows when a sound would end without making it.
AudioClip::Size seconds(float length) {
    return {synth::kSampleRate, synth::samplesFor(length)};
}
}  // namespace

void registerGameSounds() {
    AudioClips::define("engine", recipes::engineLoop, seconds(0.5f));
    AudioClips::define("crash", recipes::crash, seconds(1.4f));
    AudioClips::define("bonesCrack", recipes::bonesCrack, seconds(0.55f));
    AudioClips::define("crowdCheer", recipes::crowdCheer, seconds(2.8f));
    AudioClips::define("coin", recipes::coin, seconds(0.45f));
    AudioClips::define("checkpoint", recipes::checkpointChime, seconds(1.4f));
    AudioClips::define("countdownBeep", recipes::countdownBeep, seconds(0.3f));
    AudioClips::define("fireworks", recipes::fireworks, seconds(3.2f));
    // A wrapper supplies the name and seed thunder() takes, as the other recipes have no
    // arguments. The three thunders differ in these two alone.
    AudioClips::define(
        "thunder", [] { return recipes::thunder("thunder", 0x7A1Du); }, seconds(4.5f));
    AudioClips::define(
        "thunder2", [] { return recipes::thunder("thunder2", 0x2B0Du); }, seconds(4.5f));
    AudioClips::define(
        "thunder3", [] { return recipes::thunder("thunder3", 0x3C77u); }, seconds(4.5f));
    AudioClips::define("rain", recipes::rainLoop, seconds(4.0f));
    AudioClips::define("menuMusic", recipes::menuMusic, seconds(10.0f));
    AudioClips::define("levelMusic", recipes::levelMusic, seconds(7.5f));
    AudioClips::define("click", recipes::buttonClick, seconds(0.07f));
    AudioClips::define("levelComplete", recipes::levelComplete, seconds(1.9f));
    AudioClips::define("levelFailed", recipes::levelFailed, seconds(1.9f));
    AudioClips::define("explosion", recipes::explosion, seconds(2.6f));
    AudioClips::define("splash", recipes::splash, seconds(1.3f));
}

}  // namespace rf
