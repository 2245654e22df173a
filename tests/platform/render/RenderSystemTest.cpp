/*
 * Runs small scenes through the engine without a window and checks the frame record that the
 * render system leaves behind. The fixture owns the engine, its helpers add boxes and cameras, and
 * frame() advances the engine one step and hands back the record. A typical test builds objects,
 * calls frame(), compares the record, then changes something and calls frame() again to see the
 * change picked up. The material library and the time scale are reached through global access, so
 * they are not confined to one fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf {
namespace {

// GoogleTest builds a new fixture for each test, so objects, providers and settings held by the
// engine and its render system start afresh.
class RenderHeadless : public ::testing::Test {
  protected:
    void SetUp() override {
        // This runs before each test, so registration has to tolerate being repeated in one
        // process. The content test needs it, because its scene names components by type.
        registerRenderTypes();
        render = &RenderSystem::install(engine);
    }
    // Gives the object a solid mesh and one material, since a renderer lacking either is left out
    // of the record. The position is local to the parent when there is one.
    MeshRenderer& box(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        auto o = engine.createObject(name, parent);
        o->transform().setLocalPosition(position);
        auto& r = o->addComponent<MeshRenderer>();
        r.setMesh(MeshShape::box({1, 1, 1}));
        r.setSharedMaterial(0, Material::make({0.8f, 0.2f, 0.1f, 1}));
        return r;
    }
    Camera& camera(const std::string& name, float depth, Transform* parent = nullptr) {
        auto o = engine.createObject(name, parent);
        auto& c = o->addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    // Runs a single step of 1/60 s and dereferences the record at once, so it relies on that step
    // having produced one. Tests that need a later state call it again and use the new result.
    const RecordedFrame& frame() {
        HeadlessHost(1.0 / 60.0).run(engine, 1);
        return *render->recordedFrame();
    }
    Engine engine;
    RenderSystem* render = nullptr;
};

TEST_F(RenderHeadless, RecordsVisibleRenderersWithWorldTransforms) {
    auto rig = engine.createObject("Rig");
    rig->transform().setPosition({10, 0, 0});
    rig->transform().setLocalScale({2, 2, 2});
    // The slash is part of the object's own name. Its path is the parent's path, a slash and this
    // name, hence "Rig/Rig/Child" below.
    box("Rig/Child", {1, 0, 0}, &rig->transform());
    box("Hidden", {0, 0, 0}).gameObject().setActive(false);
    box("Off", {0, 0, 0}).setEnabled(false);
    // From "Hidden" to "Folded/Inner" each object has exactly one reason to be skipped, so a count
    // other than 1 points to a broken visibility rule. Here it is the empty material list.
    box("NoMaterial", {0, 0, 0}).setSharedMaterials({});
    auto& empty = box("EmptyMesh", {0, 0, 0});
    // A box with no width still has a mesh and a material, but nothing to draw.
    empty.setMesh(MeshShape::box({0, 1, 1}));
    auto inactiveParent = engine.createObject("Folded");
    inactiveParent->setActive(false);
    // The inner box is active itself; only its parent is not. Visibility therefore has to follow
    // the whole parent chain.
    box("Folded/Inner", {0, 0, 0}, &inactiveParent->transform());

    const RecordedFrame& f = frame();
    ASSERT_EQ(f.renderers.size(), 1u);
    EXPECT_EQ(f.renderers[0].path, "Rig/Rig/Child");
    // The parent stands at x = 10 and scales by 2, so the local offset of 1 lands at 10 + 2 * 1 =
    // 12.
    EXPECT_EQ(f.renderers[0].worldPosition(), Vec3(12, 0, 0));  // parent scale applies to the offset
    EXPECT_FLOAT_EQ(f.renderers[0].world[0][0], 2.0f);
    EXPECT_EQ(f.renderers[0].meshKind, MeshShape::Kind::Box);
    // Six faces of two triangles each.
    EXPECT_EQ(f.renderers[0].triangles, 12u);
    EXPECT_EQ(f.renderers[0].colors.at(0), (Color{0.8f, 0.2f, 0.1f, 1}));
}

TEST_F(RenderHeadless, PoseProviderMovesABodyAndItsChildren) {
    auto& body = box("Body", {0, 0, 0});
    box("Wheel", {1, 0, 0}, &body.transform());
    // Returning false leaves an object to its ordinary transform; returning true puts the matrix
    // written to world in its place for drawing.
    render->setPoseProvider([](const GameObject& o, Mat4& world) {
        if (o.name != "Body") return false;
        world = glm::translate(Mat4(1.0f), Vec3(0, 5, 0));  // where the body is drawn between steps
        return true;
    });
    const RecordedFrame& f = frame();
    ASSERT_TRUE(f.find("Body") && f.find("Body/Wheel"));
    EXPECT_EQ(f.find("Body")->worldPosition(), Vec3(0, 5, 0));
    // The provider returned false for the wheel, yet it moves: its local offset (1, 0, 0) is
    // applied on top of the body's replaced matrix, giving (1, 5, 0).
    EXPECT_EQ(f.find("Body/Wheel")->worldPosition(), Vec3(1, 5, 0));
    EXPECT_EQ(body.transform().position(), Vec3(0, 0, 0));  // the simulated pose is left alone
}

TEST_F(RenderHeadless, CamerasDrawInDepthOrderAndTheRigChildRenders) {
    auto root = engine.createObject("Main Camera");
    root->tag = "MainCamera";
    root->transform().setPosition({0, 3, -10});
    auto& rootCam = root->addComponent<Camera>();
    rootCam.depth = -1;
    auto offset = engine.createObject("Offset", &root->transform());
    offset->transform().setLocalPosition({0, 1, 0});
    // This camera is a grandchild of the tagged root, with an object between them that has no
    // camera. It must still be found and drawn.
    Camera& renderCam = camera("Render", 0, &offset->transform());
    renderCam.fieldOfView = 55;
    renderCam.farClipPlane = 25;
    camera("Overlay", 5).clearFlags = Camera::Clear::DepthOnly;

    const RecordedFrame& f = frame();
    ASSERT_EQ(f.cameras.size(), 3u);
    EXPECT_EQ(f.cameras[0].path, "Main Camera");
    EXPECT_EQ(f.cameras[1].path, "Main Camera/Offset/Render");
    EXPECT_EQ(f.cameras[2].path, "Overlay");
    // The height adds up along the chain: 3 from the root plus 1 from the offset object.
    EXPECT_EQ(f.cameras[1].position, Vec3(0, 4, -10));
    EXPECT_EQ(f.cameras[1].fieldOfView, 55.0f);
    EXPECT_EQ(f.cameras[1].farClip, 25.0f);
    EXPECT_EQ(Camera::main(), &rootCam);

    rootCam.setEnabled(false);  // the rig switches its own camera off after starting
    const RecordedFrame& g = frame();
    ASSERT_EQ(g.cameras.size(), 2u);
    EXPECT_EQ(g.cameras[0].path, "Main Camera/Offset/Render");
    // Two cameras are still enabled, but neither was given the MainCamera tag. There is no
    // fallback to another camera, so callers must handle null.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderHeadless, CameraSettingsOutOfRangeAreDrawnSafely) {
    Camera& c = camera("Cam", 0);
    // Each of the three values is unusable: a negative angle, a near plane at the eye, and a far
    // plane behind the near one.
    c.fieldOfView = -20;
    c.nearClipPlane = 0;
    c.farClipPlane = -5;
    const RecordedFrame& f = frame();
    ASSERT_EQ(f.cameras.size(), 1u);
    EXPECT_GE(f.cameras[0].fieldOfView, 1.0f);
    EXPECT_GT(f.cameras[0].nearClip, 0.0f);
    EXPECT_GT(f.cameras[0].farClip, f.cameras[0].nearClip);
    // A perspective matrix divides by the tangent of half the angle and by the distance between
    // the planes. A zero in either place would spread infinities or NaN, so all sixteen entries
    // are checked.
    Mat4 p = c.projectionMatrix(16.0f / 9.0f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST_F(RenderHeadless, SkyAmbientAndSunFollowRunTimeChanges) {
    auto sun = engine.createObject("Directional Light");
    auto& light = sun->addComponent<Light>();
    light.intensity = 0.7f;
    sun->transform().setEulerAngles({50, -30, 0});
    // A second, weaker light gives the choice of sun a rival; with one light the test could not
    // show that the brighter wins.
    engine.createObject("Weak")->addComponent<Light>().intensity = 0.2f;

    RenderSettings& s = RenderSettings::active();
    // Both ways of reaching the settings must give the same object, or the changes made through s
    // below would not reach the frame.
    EXPECT_EQ(&s, &render->settings());
    MaterialLibrary::global().define("test.night", Material::makeSky({}));
    s.skybox = MaterialLibrary::global().find("test.night");
    s.ambientSkyColor = {0.1f, 0.1f, 0.3f, 1};
    s.ambientEquatorColor = {0.05f, 0.05f, 0.1f, 1};
    s.ambientGroundColor = {0.02f, 0.02f, 0.02f, 1};
    const RecordedFrame& f = frame();
    EXPECT_EQ(f.skybox, "test.night");
    EXPECT_EQ(f.settings.ambientSkyColor, (Color{0.1f, 0.1f, 0.3f, 1}));
    EXPECT_TRUE(f.sun.present);
    EXPECT_FLOAT_EQ(f.sun.intensity, 0.7f);  // the brighter of the two
    // Only the component's field changes, with no call to announce it. The next frame must read
    // the light again instead of keeping the earlier sun.
    light.intensity = 1.5f;
    const RecordedFrame& g = frame();
    EXPECT_FLOAT_EQ(g.sun.intensity, 1.5f);
    Vec3 forward = sun->transform().forward();
    // The length of the difference is compared with a small tolerance, because a direction derived
    // from Euler angles carries rounding.
    EXPECT_NEAR(glm::length(g.sun.direction - forward), 0.0f, 1e-5f);

    // A new scene starts from the defaults but keeps the quality level.
    s.setQualityLevel(99);
    // Levels run from 0 to kQualityLevels - 1, and a request of 99 is pulled down to the last one.
    EXPECT_EQ(s.qualityLevel, RenderSettings::kQualityLevels - 1);
    render->sceneUnloaded();
    // The reference s is still used after the unload, so the settings are reset in place and not
    // replaced by a new object.
    EXPECT_EQ(s.skybox, MaterialLibrary::global().defaultSky());
    EXPECT_TRUE(s.skybox);
    EXPECT_EQ(s.qualityLevel, RenderSettings::kQualityLevels - 1);
}

TEST_F(RenderHeadless, RenderToImageIsBlankOfTheAskedSize) {
    Camera& c = camera("Cam", 0);
    // Starts as true so that the false below proves the call wrote to it.
    bool rendered = true;
    Image img = c.renderToImage(1024, 576, &rendered);
    EXPECT_FALSE(rendered);
    EXPECT_EQ(img.width, 1024);
    EXPECT_EQ(img.height, 576);
    // Four bytes for each pixel: 1024 * 576 * 4 = 2359296.
    EXPECT_EQ(img.rgba.size(), 1024u * 576u * 4u);
    // Zero, negative and oversized dimensions get an image without pixels, unlike the valid size
    // above, which gets a full blank one. Callers can tell the two apart by whether rgba is empty.
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        Image bad = render->renderCameraToImage(c, w, h, &rendered);
        EXPECT_FALSE(rendered);
        EXPECT_TRUE(bad.rgba.empty());
    }
    EXPECT_TRUE(render->captureWindow().rgba.empty());
}

TEST_F(RenderHeadless, UiListAndDebugLinesComeFromTheirProviders) {
    int calls = 0;
    // The counter is captured by reference, so frames may only run while this test body is active.
    render->setUiProvider([&](UiDrawList& list) {
        ++calls;
        UiDrawCommand panel;
        panel.min = {10, 10};
        panel.max = {200, 80};
        panel.color = {0, 0, 0, 0.5f};
        panel.owner = "Canvas/Panel";
        list.commands.push_back(panel);
    });
    const RecordedFrame& f = frame();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(f.ui.commands.size(), 1u);  // cleared before each call, so it does not pile up
    EXPECT_EQ(f.ui.commands[0].owner, "Canvas/Panel");
    frame();
    // The provider has now added its panel twice, once in each frame, yet the record holds one.
    EXPECT_EQ(render->recordedFrame()->ui.commands.size(), 1u);

    render->setDebugLineProvider([](std::vector<DebugLine>& lines) {
        lines.push_back({{0, 0, 0}, {1, 1, 1}});
    });
    // The record keeps the number of debug lines, not the lines themselves.
    EXPECT_EQ(frame().debugLines, 1u);
}

TEST_F(RenderHeadless, ParticlesSimulateInScaledTime) {
    auto o = engine.createObject("Fx");
    // The object is inactive while the component is added, so rate and lifetime are in place
    // before the system first becomes active.
    o->setActive(false);
    auto& ps = o->addComponent<ParticleSystem>();
    ps.settings.rate = 60;
    ps.settings.lifetime = {5, 5};
    o->setActive(true);
    HeadlessHost(1.0 / 60.0).run(engine, 30);
    size_t running = ps.particles().size();
    // Thirty steps of 1/60 s make half a second, and 60 particles a second give 30. The lifetime
    // of 5 s means none has died yet; the margin of 2 allows for rounding at the start and end.
    EXPECT_NEAR(static_cast<double>(running), 30.0, 2.0);
    EXPECT_EQ(render->recordedFrame()->particles, running);
    Time::setTimeScale(0.0f);
    HeadlessHost(1.0 / 60.0).run(engine, 30);
    EXPECT_EQ(ps.particles().size(), running);  // paused games freeze their effects
    // The time scale is global, so leaving it at 0 would freeze later tests in the same process.
    // The check above is an EXPECT, which does not return early, so this line is still reached if
    // it fails.
    Time::setTimeScale(1.0f);
}

TEST_F(RenderHeadless, ContentBuildsRenderersCamerasLightsAndSettings) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("rf_render_content_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    // The scene refers to this sky by name, so it is defined before the scene is built.
    MaterialLibrary::global().define("test.rain", Material::makeSky({}));
    std::ofstream(root / "project.json") << "{}";
    std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["look.json"]})";
    std::ofstream(root / "scenes" / "look.json") << R"({"objects": [
      {"name": "Settings", "components": [{"type": "RenderSettings", "skybox": "test.rain", "fog": true,
        "fogMode": "linear", "fogEndDistance": 80, "ambientSkyColor": [0.3, 0.3, 0.4]}]},
      {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "Light", "lightType": "directional", "intensity": 0.9}]},
      {"name": "Road", "components": [{"type": "MeshRenderer",
        "mesh": {"kind": "track", "points": [[0, 0], [30, 0], [40, 3]], "width": 6},
        "materials": [{"color": "#606060"}, {"color": "#704020"}]}]},
      {"name": "Cam", "position": [0, 2, -12], "components": [{"type": "Camera", "fieldOfView": 50, "clearFlags": "skybox"}]},
      {"name": "Smoke", "components": [{"type": "ParticleSystem", "effect": {"preset": "exhaust_smoke", "rate": 5}}]}
    ]})";
    ContentLibrary library(root);
    library.loadIndex();
    auto roots = library.buildFile(root / "scenes" / "look.json");
    // Building the file only returns the root objects. They take part in a frame once the engine
    // has adopted them.
    for (auto& r : roots) engine.adopt(r);
    // The files go before the frame runs, so the objects must not depend on them once they are
    // built.
    fs::remove_all(root);

    const RecordedFrame& f = frame();
    EXPECT_EQ(f.skybox, "test.rain");
    EXPECT_TRUE(f.settings.fog);
    EXPECT_EQ(f.settings.fogMode, FogMode::Linear);
    EXPECT_EQ(f.settings.fogEndDistance, 80.0f);
    const RecordedFrame::Renderer* road = f.find("Road");
    ASSERT_TRUE(road);
    EXPECT_EQ(road->meshKind, MeshShape::Kind::Track);
    // The track is given two materials, and the record lists a colour for each.
    EXPECT_EQ(road->colors.size(), 2u);
    ASSERT_EQ(f.cameras.size(), 1u);
    EXPECT_EQ(f.cameras[0].fieldOfView, 50.0f);
    EXPECT_TRUE(f.sun.present);
    auto* smoke = engine.find("Smoke")->getComponent<ParticleSystem>();
    // The effect names a preset and also gives a rate; the rate written in the scene is the one in
    // force.
    EXPECT_EQ(smoke->settings.rate, 5.0f);
    EXPECT_EQ(smoke->settings.preset, "exhaust_smoke");
}

}  // namespace
}  // namespace rf
