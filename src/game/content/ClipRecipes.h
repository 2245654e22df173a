#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"

// How each of the game's sounds is made; GameSounds names them in the clip library.
namespace rf::recipes {

AudioClipRef engineLoop();
AudioClipRef crash();
AudioClipRef bonesCrack();
AudioClipRef crowdCheer();
AudioClipRef coin();
AudioClipRef checkpointChime();
AudioClipRef countdownBeep();
AudioClipRef fireworks();
AudioClipRef thunder(const char* name, uint32_t seed);
AudioClipRef rainLoop();
AudioClipRef buttonClick();
AudioClipRef levelComplete();
AudioClipRef levelFailed();
AudioClipRef explosion();
AudioClipRef splash();

AudioClipRef menuMusic();
AudioClipRef levelMusic();

}  // namespace rf::recipes
