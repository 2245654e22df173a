#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

// One table for the whole game. Levels 1 and 3 are where a first start lands (the menu's middle
// step and a fresh renderer), so they, and level 2 between them, draw the scene as the levels
// were designed: full resolution, the camera's own far plane, no anti-aliasing; they differ in
// the light and particle budgets only. Level 0 trades looks for speed on a software rasteriser;
// 4 and 5 spend on smoother edges.
constexpr QualityLevelSettings kLevels[RenderSettings::kQualityLevels] = {
    // scale, MSAA, lights, particles, draw distance
    {0.5f, 0, 2, 0.25f, 150.0f},  // 0: a quarter of the pixels, near scenery only
    {1.0f, 0, 2, 0.5f, 0.0f},     // 1
    {1.0f, 0, 4, 0.75f, 0.0f},    // 2
    {1.0f, 0, 4, 1.0f, 0.0f},     // 3
    {1.0f, 2, 4, 1.0f, 0.0f},     // 4
    {1.0f, 4, 4, 1.0f, 0.0f},     // 5
};

// Share of the light that still comes through the fog at the draw distance: below what the eye
// tells apart from the fog colour, so the cut at the far plane does not show.
constexpr float kVisibleAtDrawDistance = 0.02f;

}  // namespace

const QualityLevelSettings& qualityLevelSettings(int level) {
    return kLevels[std::clamp(level, 0, RenderSettings::kQualityLevels - 1)];
}

void limitDrawDistance(const QualityLevelSettings& quality, CameraView& view, RenderSettings& settings) {
    const float limit = quality.drawDistance;
    if (!(limit > 0.0f) || view.farClip <= limit) return;
    view.farClip = std::max(limit, view.nearClip + 0.01f);
    // Exponential squared fog lets exp(-(density * d)^2) of the light through at distance d.
    const float density = std::sqrt(-std::log(kVisibleAtDrawDistance)) / view.farClip;
    if (!settings.fog) {
        settings.fog = true;
        settings.fogMode = FogMode::ExponentialSquared;
        settings.fogDensity = density;
        settings.fogColor = settings.skybox && settings.skybox->shading == Material::Shading::Sky
                                ? settings.skybox->sky.horizon
                                : view.background;
        return;
    }
    switch (settings.fogMode) {
        case FogMode::Linear:
            settings.fogEndDistance = std::min(settings.fogEndDistance, view.farClip);
            settings.fogStartDistance = std::min(settings.fogStartDistance, settings.fogEndDistance * 0.5f);
            break;
        case FogMode::Exponential:
            // exp(-density * d) has let the same share through where the squared form has.
            settings.fogDensity =
                std::max(settings.fogDensity, -std::log(kVisibleAtDrawDistance) / view.farClip);
            break;
        case FogMode::ExponentialSquared:
            settings.fogDensity = std::max(settings.fogDensity, density);
            break;
    }
}

}  // namespace rf
