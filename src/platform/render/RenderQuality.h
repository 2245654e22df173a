#pragma once
// The platform quality levels: what each of the six levels sets in the renderer. The levels run
// from 0 (fastest) to 5 (best); the game picks one through RenderSettings::setQualityLevel, and
// the renderer reads the level's row every frame, so a change shows from the next frame on.
#include "platform/render/FrameData.h"

namespace rf {

struct QualityLevelSettings {
    // The 3D scene is drawn at this share of the window's size and scaled up to fill it; the UI
    // is always drawn at the window's own size. 1 draws straight into the window.
    float resolutionScale = 1.0f;
    // Samples per pixel of multisample anti-aliasing; 0 is off. Limited to what the driver has.
    int msaaSamples = 0;
    // Point and spot lights used, nearest the first camera first (the shaders take at most 4).
    int maxLocalLights = 4;
    // The share of each particle effect's maxParticles that may be alive.
    float particleBudget = 1.0f;
    // Metres: nothing further from a camera is drawn, and the fog thickens so that it has hidden
    // everything by then. 0 keeps each camera's own far clip plane.
    float drawDistance = 0.0f;
};

// The row of a level; levels outside 0-5 read as the nearest one.
const QualityLevelSettings& qualityLevelSettings(int level);

// Applies the draw distance of `quality` to a camera about to be drawn with `settings`: pulls its
// far plane in and, where the fog would not yet hide what lies there, thickens it (or turns on
// an exponential-squared fog in the sky's horizon colour when the scene has none).
void limitDrawDistance(const QualityLevelSettings& quality, CameraView& view, RenderSettings& settings);

}  // namespace rf
