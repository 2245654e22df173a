// The quality levels as a player sees them: one frame of one scene drawn in a real window at
// the fastest level, the default and the best. Red boxes near the camera (one turned, for
// slanted edges), a tall blue block 300 m away under a flat sky, and a UI panel with text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelCheck.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/Renderer.h"

namespace rf {
namespace {

using testing::at;
using testing::Rgb;

constexpr Rgb kSky{51, 102, 230};
constexpr int kWidth = 640, kHeight = 360;

int difference(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

class RenderLookQuality : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        host = testing::openPixelTestWindow(why);
        if (!host) GTEST_SKIP() << why;
        build();
    }

    void build() {
        RenderSettings& s = RenderSystem::install(engine).settings();
        auto sky = Material::make({1, 1, 1, 1}, Material::Shading::Sky);
        sky->sky.top = sky->sky.horizon = sky->sky.bottom = {0.2f, 0.4f, 0.9f, 1};
        sky->sky.sunSize = 0;
        s.skybox = sky;
        s.ambientSkyColor = s.ambientEquatorColor = {0.3f, 0.3f, 0.3f, 1};

        auto sun = engine.createObject("Sun");
        sun->transform().setEulerAngles({90, 0, 0});
        sun->addComponent<Light>();

        addBox("Near", {0, 1, 0}, {2, 2, 2}, {1, 0, 0, 1}, 0.0f);
        addBox("Turned", {4, 1, 2}, {2, 2, 2}, {1, 0, 0, 1}, 30.0f);
        addBox("Far", {0, 90, 300}, {200, 56, 4}, {0, 0, 1, 1}, 0.0f);

        auto cam = engine.createObject("Camera");
        cam->transform().setPosition({0, 1, -10});
        cam->transform().lookAt({0, 1, 0});
        cam->addComponent<Camera>().fieldOfView = 60;

        auto& ui = RenderSystem::install(engine).uiDrawList();
        UiDrawCommand panel;
        panel.min = {20, 20};
        panel.max = {220, 100};
        panel.color = {0.1f, 0.8f, 0.2f, 1};
        ui.commands.push_back(panel);
        UiDrawCommand text;
        text.kind = UiDrawCommand::Kind::Text;
        text.min = {30, 30};
        text.max = {210, 90};
        text.text = "Ridgeflip 42";
        text.fontSize = 28;
        text.color = {1, 1, 1, 1};
        ui.commands.push_back(text);
    }

    void addBox(const char* name, Vec3 at, Vec3 size, Color color, float turn) {
        auto box = engine.createObject(name);
        box->transform().setPosition(at);
        box->transform().setEulerAngles({0, 0, turn});
        auto& r = box->addComponent<MeshRenderer>();
        r.setMesh(MeshShape::box(size));
        r.setSharedMaterial(0, Material::make(color, Material::Shading::Unlit));
    }

    // The window's picture of the same frame at `level`.
    Image pictureAt(int level) {
        RenderSystem::install(engine).settings().setQualityLevel(level);
        host->run(engine);
        stats = host->renderer().lastStats();
        return RenderSystem::install(engine).captureWindow();
    }

    // Pixels around the turned box's slanted edges that are neither the box's red nor the sky.
    static int blendedEdgePixels(const Image& img) {
        int blended = 0;
        for (int y = 120; y < 240; ++y)
            for (int x = 380; x < 560; ++x) {
                const Rgb p = at(img, x, y);
                blended += difference(p, kSky) > 30 && difference(p, {255, 0, 0}) > 30;
            }
        return blended;
    }

    // Rows where the near box's left edge goes from sky to red from one pixel to the next.
    static int hardEdgeRows(const Image& img) {
        int hard = 0;
        for (int y = 150; y < 210; ++y)
            for (int x = 240; x < 320; ++x)
                if (difference(at(img, x, y), kSky) < 12 && difference(at(img, x + 1, y), {255, 0, 0}) < 12) {
                    ++hard;
                    break;
                }
        return hard;
    }

    Engine engine;
    std::unique_ptr<Host> host;
    Renderer::Stats stats;
};

TEST_F(RenderLookQuality, LowLevelsDrawFewerPixelsAndLessFarSceneryHighLevelsSmoothTheEdges) {
    const Image fastest = pictureAt(0);
    const Renderer::Stats fastestStats = stats;
    const Image standard = pictureAt(3);
    const Renderer::Stats standardStats = stats;
    const Image best = pictureAt(5);
    ASSERT_EQ(fastest.width, kWidth);
    ASSERT_EQ(best.width, kWidth);

    EXPECT_EQ(fastestStats.sceneWidth, kWidth / 2);
    EXPECT_EQ(fastestStats.sceneHeight, kHeight / 2);
    EXPECT_EQ(standardStats.sceneWidth, kWidth);
    EXPECT_EQ(standardStats.msaaSamples, 0);
    EXPECT_GE(stats.msaaSamples, 2) << "the best level anti-aliases where the driver can";

    // The far block stands high above the boxes.
    EXPECT_TRUE(testing::nearColour(at(standard, 400, 90), {0, 0, 255}, 4)) << "far block drawn";
    EXPECT_TRUE(testing::nearColour(at(best, 400, 90), {0, 0, 255}, 4)) << "far block drawn";
    EXPECT_GT(difference(at(fastest, 400, 90), {0, 0, 255}), 60)
        << "beyond the fastest level's draw distance";
    EXPECT_LT(difference(at(fastest, 400, 90), kSky), 24) << "the fog hides where it was";

    // Full resolution without anti-aliasing: a vertical edge is one step, a slanted one a staircase
    // of pure colours. Half resolution stretched: soft two-pixel edges. Anti-aliased: blended steps.
    const int hardStandard = hardEdgeRows(standard);
    EXPECT_GE(hardStandard, 55);
    EXPECT_LT(hardEdgeRows(fastest), hardStandard / 3);
    const int blendedStandard = blendedEdgePixels(standard);
    EXPECT_GT(blendedEdgePixels(best), blendedStandard + 60);
    EXPECT_GT(blendedEdgePixels(fastest), blendedStandard + 60);

    // The UI is drawn at the window's own size at every level.
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 220; ++x) {
            SCOPED_TRACE("UI pixel " + std::to_string(x) + ", " + std::to_string(y));
            ASSERT_EQ(difference(at(fastest, x, y), at(best, x, y)), 0);
        }
}

TEST_F(RenderLookQuality, ACameraPictureKeepsItsSizeAtAReducedResolution) {
    pictureAt(0);
    Camera* camera = engine.findObjectsOfType<Camera>().front();
    bool rendered = false;
    Image photo = camera->renderToImage(kWidth, kHeight, &rendered);
    ASSERT_TRUE(rendered);
    EXPECT_EQ(photo.width, kWidth);
    EXPECT_GE(hardEdgeRows(photo), 55) << "a photo is drawn at the size asked for";
    const Image window = RenderSystem::install(engine).captureWindow();
    EXPECT_EQ(window.width, kWidth) << "the window keeps its picture";
}

}  // namespace
}  // namespace rf
