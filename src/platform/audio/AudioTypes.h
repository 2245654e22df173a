#pragma once

namespace rf {

// Registers the sound components for content: "AudioSource", "AudioListener". Safe to call
// more than once.
void registerAudioTypes();

}  // namespace rf
