/*
 * Renders a small fixed scene in a real window and through a camera, then compares single pixels
 * with colours worked out by hand. The fixture opens the window first, then fills one Engine with
 * a sun, meshes, a debug line and UI commands, which the tests render and read back as an Image.
 * Window pictures travel through a PNG that is requested before the host runs; camera pictures
 * come straight from renderToImage(). Probe positions depend on the camera pose, field of view and
 * object sizes set in build(), so a change there moves them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelCheck.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/XvfbDisplay.h"
#include "platform/render/gl/Renderer.h"

namespace rf {
namespace {

using testing::at;
using testing::Rgb;

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 4) {
    return testing::nearColour(got, want, tolerance);
}

// A red box on a wide grey road under a flat blue sky, a sun straight overhead and a green
// UI panel: every probed colour follows from the lighting rules.
class RenderLook : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        host = testing::openPixelTestWindow(why);
        // GTEST_SKIP returns from SetUp at once and the test body is then left out, so a machine
        // that can't open the window reports a skip with the reason. build() has not run in that
        // case and camera is still null.
        if (!host) GTEST_SKIP() << why;
        build();
    }

    void build() {
        // install() is called again further down and in the tests, which count on getting the same
        // system back: the cloudy test edits the skybox that is set here.
        RenderSettings& s = RenderSystem::install(engine).settings();
        auto sky = Material::make({1, 1, 1, 1}, Material::Shading::Sky);
        sky->name = "TestSky";
        // One colour from top to bottom and no sun disc make the sky probes independent of their
        // position: 0.2, 0.4, 0.9 times 255 gives 51, 102, 230.
        sky->sky.top = sky->sky.horizon = sky->sky.bottom = {0.2f, 0.4f, 0.9f, 1};
        sky->sky.sunSize = 0;
        s.skybox = sky;
        // Three different ambient levels show which one a face received: the road, facing up,
        // takes 0.2, and the upright box sides take 0.3.
        s.ambientSkyColor = {0.2f, 0.2f, 0.2f, 1};
        s.ambientEquatorColor = {0.3f, 0.3f, 0.3f, 1};
        s.ambientGroundColor = {0, 0, 0, 1};

        auto sun = engine.createObject("Directional Light");
        sun->transform().setEulerAngles({90, 0, 0});  // shining straight down
        auto& light = sun->addComponent<Light>();
        light.color = {1, 1, 1, 1};
        light.intensity = 1.0f;

        auto road = engine.createObject("Road");
        auto& rr = road->addComponent<MeshRenderer>();
        TrackProfile profile;
        // The road's top lies at y = 0, so the unit boxes centred at y = 0.5 stand on it.
        profile.points = {{-40, 0}, {0, 0}, {40, 0}};
        profile.width = 40;
        rr.setMesh(MeshShape::trackProfile(profile));
        rr.setSharedMaterial(0, Material::make({0.5f, 0.5f, 0.5f, 1}));
        rr.setSharedMaterial(1, Material::make({0.4f, 0.25f, 0.1f, 1}));

        auto box = engine.createObject("Box");
        box->transform().setPosition({0, 0.5f, 0});
        auto& br = box->addComponent<MeshRenderer>();
        br.setMesh(MeshShape::box({1, 1, 1}));
        br.setSharedMaterial(0, Material::make({1, 0, 0, 1}));

        // To the right of the picture: the scene's +x.
        auto right = engine.createObject("Right Box");
        right->transform().setPosition({3, 0.5f, 0});
        auto& yr = right->addComponent<MeshRenderer>();
        yr.setMesh(MeshShape::box({1, 1, 1}));
        yr.setSharedMaterial(0, Material::make({1, 1, 0, 1}));

        auto cam = engine.createObject("Main Camera");
        cam->transform().setPosition({0, 2, -10});
        // Aiming at the centre of the red box puts it in the middle of a picture of any size,
        // which is why both tests probe the centre for red.
        cam->transform().lookAt({0, 0.5f, 0});
        camera = &cam->addComponent<Camera>();
        camera->fieldOfView = 60;

        RenderSystem::install(engine).setDebugLineProvider([](std::vector<DebugLine>& lines) {
            lines.push_back(
                {{-20, 4, 5}, {20, 4, 5}, {1, 0, 0, 1}});  // across the sky, 16 degrees above the view centre
        });

        auto& ui = RenderSystem::install(engine).uiDrawList();
        UiDrawCommand panel;
        // The panel reaches 10 pixels past the text box on each side, leaving a plain rim to
        // probe: (214, 96) is inside the panel but outside the text's 30 to 210 by 30 to 90.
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

    Engine engine;
    // Declared after engine and so destroyed before it, since members are destroyed in reverse
    // order.
    std::unique_ptr<Host> host;
    Camera* camera = nullptr;
};

TEST_F(RenderLook, WindowPictureShowsSkyRoadBoxAndPanel) {
    std::string path = (std::filesystem::path(RF_BINARY_DIR) / "render-look-test.png").string();
    // A picture left by an earlier run must not pass for this one if the screenshot fails.
    std::filesystem::remove(path);
    host->requestScreenshot(path, 2);
    EXPECT_EQ(host->run(engine), 2);
    Image img = readPng(path);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    EXPECT_TRUE(near(at(img, 320, 4), {51, 102, 230})) << "sky";
    // 0.5 x 1.2 = 0.6, and 0.6 x 255 = 153.
    EXPECT_TRUE(near(at(img, 320, 352), {153, 153, 153}))
        << "road lit from above: 0.5 x (ambient 0.2 + sun 1)";
    EXPECT_TRUE(near(at(img, 320, 180), {77, 0, 0})) << "box side: red x equator ambient 0.3, no sun";
    EXPECT_TRUE(near(at(img, 412, 181), {77, 77, 0})) << "+x shows to the right";
    EXPECT_TRUE(near(at(img, 214, 96), {26, 204, 51})) << "panel";
    int white = 0;
    for (int y = 30; y < 90; ++y)
        for (int x = 30; x < 210; ++x) {
            Rgb p = at(img, x, y);
            // Adds 1 for a nearly white pixel. The bare panel has red 26, so it can't count
            // towards the text.
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_GT(white, 200) << "text on the panel";
    bool line = false;
    // The line should fall near row 90: 180 - 180 x tan(16°) / tan(30°) is about 90. Twelve rows
    // are searched because a thin line may land slightly to either side.
    for (int y = 84; y < 96; ++y) line |= near(at(img, 320, y), {255, 0, 0}, 8);
    EXPECT_TRUE(line) << "debug line";
    EXPECT_GT(host->renderer().lastStats().drawCalls, 0);
}

TEST_F(RenderLook, CameraRendersIntoAnImageWithoutTheUi) {
    host->run(engine);
    bool rendered = false;
    Image img = camera->renderToImage(1024, 576, &rendered);
    ASSERT_TRUE(rendered);
    ASSERT_EQ(img.width, 1024);
    ASSERT_EQ(img.height, 576);
    EXPECT_TRUE(near(at(img, 512, 6), {51, 102, 230}));
    EXPECT_TRUE(near(at(img, 512, 288), {77, 0, 0}));
    // In the window this pixel is covered by the panel. Scaled from 1024 to 640 wide it would be
    // (25, 25), still inside, so a stretched panel would be caught too.
    EXPECT_TRUE(near(at(img, 40, 40), {51, 102, 230})) << "no UI panel in a camera picture";
    // An odd size works too, and the window picture is left as it was.
    Image odd = camera->renderToImage(333, 77, &rendered);
    EXPECT_TRUE(rendered);
    EXPECT_EQ(odd.width, 333);
    EXPECT_TRUE(near(at(odd, 166, 2), {51, 102, 230}));
    Image window = RenderSystem::install(engine).captureWindow();
    EXPECT_EQ(window.width, 640);
}

// See-through objects blend over a sky with clouds, which is drawn after the opaque scene: a
// half-transparent red pane high in the sky tints it, in the window and in a camera picture.
TEST_F(RenderLook, TransparentObjectsShowAgainstACloudySky) {
    RenderSystem::install(engine).settings().skybox->sky.clouds = 0.5f;
    auto pane = engine.createObject("Pane");
    // The pane lands around columns 188 to 254 and rows 8 to 58 of a 640 x 360 picture. The probe
    // at (240, 12) hits it while staying clear of the UI panel, so one check serves both pictures.
    pane->transform().setPosition({-6, 8, 10});
    auto& pr = pane->addComponent<MeshRenderer>();
    pr.setMesh(MeshShape::box({4, 3, 0.1f}));
    pr.setSharedMaterial(0, Material::make({1, 0, 0, 0.5f}, Material::Shading::Unlit));
    std::string path = (std::filesystem::path(RF_BINARY_DIR) / "render-look-cloudy.png").string();
    std::filesystem::remove(path);
    host->requestScreenshot(path, 2);
    EXPECT_EQ(host->run(engine), 2);
    bool rendered = false;
    const Image pictures[] = {readPng(path), camera->renderToImage(640, 360, &rendered)};
    EXPECT_TRUE(rendered);
    for (const Image& img : pictures) {
        ASSERT_EQ(img.width, 640);
        const Rgb tinted = at(img, 240, 12), sky = at(img, 320, 4);
        // Over the plain sky, half of each colour would give red 0.5 x 255 + 0.5 x 51 = 153; the
        // limit of 110 leaves room for the clouds.
        EXPECT_GT(tinted.r, 110) << "half the pane's red";
        EXPECT_GT(tinted.r, tinted.g + 60);
        EXPECT_LT(sky.r, sky.b) << "the sky itself stays blue";
    }
}

}  // namespace
}  // namespace rf
