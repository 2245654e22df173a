// What a quality level's draw distance does to the frame a camera is drawn with: the far plane
// comes in, and the fog is thick enough there that the cut does not show.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"

namespace rf {
namespace {

// The share of light the frame's fog lets through at distance d.
float seenThroughFog(const RenderSettings& s, float d) {
    // A scene without fog lets all light through, so it scores 1 here. Any fog the quality level
    // adds can then only lower the score, which the comparison at distance 50 relies on.
    if (!s.fog) return 1.0f;
    switch (s.fogMode) {
        case FogMode::Linear:
            // With start 100 and end 600, distance 350 gives 250 / 500 = 0.5. Distance 50 gives
            // 550 / 500 = 1.1, which the clamp brings back to 1.
            return std::clamp((s.fogEndDistance - d) / (s.fogEndDistance - s.fogStartDistance), 0.0f, 1.0f);
        case FogMode::Exponential:
            return std::exp(-s.fogDensity * d);
        case FogMode::ExponentialSquared:
            // Density 0.05 at distance 50 gives 2.5, squared 6.25, so about 0.002 of the light is
            // left. Density 0.0035 at the same distance leaves about 0.97.
            return std::exp(-(s.fogDensity * d) * (s.fogDensity * d));
    }
    return 1.0f;
}

struct SceneFog {
    const char* name;
    bool fog;
    FogMode mode;
    float density, start, end;
};

TEST(RenderQuality, TheFastestLevelDrawsNearSceneryOnlyWithTheFogClosingInAtTheEdge) {
    const float limit = qualityLevelSettings(0).drawDistance;
    ASSERT_GT(limit, 0.0f);
    const SceneFog fogs[] = {
        {"no fog", false, FogMode::ExponentialSquared, 0.0f, 0, 0},
        {"thin squared fog", true, FogMode::ExponentialSquared, 0.0035f, 0, 0},
        {"thick squared fog", true, FogMode::ExponentialSquared, 0.05f, 0, 0},
        {"exponential fog", true, FogMode::Exponential, 0.001f, 0, 0},
        {"linear fog", true, FogMode::Linear, 0.0f, 100, 600},
    };
    for (const SceneFog& f : fogs) {
        SCOPED_TRACE(f.name);
        Engine engine;
        RenderSystem& render = RenderSystem::install(engine);
        RenderSettings& s = render.settings();
        s.fog = f.fog, s.fogMode = f.mode, s.fogDensity = f.density;
        s.fogStartDistance = f.start, s.fogEndDistance = f.end;
        s.skybox->sky.horizon = {0.7f, 0.8f, 0.9f, 1};
        // Neither camera sets a depth, and the checks below expect the frame to list them in
        // creation order: Far at index 0, Near at index 1.
        auto far = engine.createObject("Far");
        far->addComponent<Camera>().farClipPlane = 1000;
        auto near = engine.createObject("Near");
        near->addComponent<Camera>().farClipPlane = 60;
        // This is a copy, while s refers to the live settings. It has to be taken before the level
        // changes, or the later comparisons would compare s with itself.
        const RenderSettings asSet = s;

        s.setQualityLevel(0);
        const FrameData frame = render.gather(engine);
        ASSERT_EQ(frame.cameras.size(), 2u);
        EXPECT_FLOAT_EQ(frame.cameras[0].farClip, limit);
        EXPECT_FLOAT_EQ(frame.cameras[1].farClip, 60) << "a camera that sees less keeps its own plane";
        // For squared fog this bound means density times limit must reach about 1.97, since
        // exp(-1.97 * 1.97) is about 0.021.
        EXPECT_LE(seenThroughFog(frame.settings, limit), 0.021f);
        EXPECT_LE(seenThroughFog(frame.settings, 50), seenThroughFog(asSet, 50) + 1e-6f)
            << "never thinner than the scene's own fog";
        if (!f.fog) {
            EXPECT_FLOAT_EQ(frame.settings.fogColor.b, 0.9f) << "the sky's horizon colour";
        }
        EXPECT_EQ(s.fogDensity, asSet.fogDensity) << "the scene's settings stay as the scene set them";

        // The same engine and settings are gathered again, so this also shows that the pass at
        // level 0 left nothing behind.
        s.setQualityLevel(3);
        const FrameData standard = render.gather(engine);
        EXPECT_FLOAT_EQ(standard.cameras[0].farClip, 1000);
        EXPECT_EQ(standard.settings.fog, f.fog);
        EXPECT_EQ(standard.settings.fogDensity, f.density);
    }
}

}  // namespace
}  // namespace rf
