#pragma once
// The volume sliders of the menu's settings panel and of the level's settings screen keep their
// values in the store; a slider and its stored value are matched when a scene sets up its audio.
#include "state/Keys.h"

namespace rf {

class Slider;

namespace settings {

// A volume mark (the tick of the music or sound switch) shows from this volume up.
inline constexpr float kAudibleVolume = 0.01f;

// Matches `slider` with the stored `key` and returns the volume to apply. A stored value the
// slider does not show moves the slider (without firing its handler); an absent one is written
// with the slider's designed value.
float matchSliderWithStore(Slider& slider, const FloatKey& key);

// The platform quality level for a quality step 0-2: the menu and the level map the steps
// differently. -1 for any other step (nothing is applied).
int menuQualityLevel(int step);
int levelQualityLevel(int step);

// Applies a platform quality level; a negative one applies nothing.
void applyQualityLevel(int level);

}  // namespace settings
}  // namespace rf
