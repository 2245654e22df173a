// The night levels' headlight as the player sees it in a real window: riding level 3 by night,
// the road a few metres in front of the bike is lit by the lamp, while the road just behind the bike
// looks the same with the lamp on or off. The picture is drawn twice from the follow camera,
// with the headlight on and off.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/CameraaaaEnabler.h"
#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/ScriptedPresses.h"
#include "menu/MenuManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/host/Host.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelCheck.h"
#include "platform/services/DeviceServices.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The same size serves both the rendered pictures and the projection of road points, so a
// projected x and y can be used directly as a pixel in either picture.
constexpr int kWidth = 640, kHeight = 360;

class WindowedNightHeadlight : public ::testing::Test {
  protected:
    void SetUp() override {
        // install hands back the services that were in place, and TearDown needs them to leave
        // later tests with what they had.
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
        std::string why;
        host = testing::openPixelTestWindow(why);
        // Without a window the skip leaves SetUp here and the test body does not run, but TearDown
        // still does, with game and host both null.
        if (!host) GTEST_SKIP() << why;
        resetAllStatics();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
    }
    void TearDown() override {
        game.reset();
        host.reset();
        DeviceServices::install(previousServices);
        resetAllStatics();
    }

    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<Host> host;
    std::unique_ptr<GameRuntime> game;
};

// Mean brightness (0..255) of a square of the picture around a pixel.
double brightnessAround(const Image& img, const Vec3& pixel, int half = 6) {
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(pixel.y) - half; y <= static_cast<int>(pixel.y) + half; ++y)
        for (int x = static_cast<int>(pixel.x) - half; x <= static_cast<int>(pixel.x) + half; ++x) {
            // Pixels outside the picture are left out of the mean. With half at 6 a full square is
            // 13 x 13 = 169 pixels; a square wholly outside counts none and gives 0.
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const testing::Rgb c = testing::at(img, x, y);
            sum += (c.r + c.g + c.b) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

TEST_F(WindowedNightHeadlight, TheLampLightsTheRoadAheadOfTheBike) {
    const int level = 3;
    MenuManager::CurrentLevel = level;
    Engine& engine = game->engine();
    engine.loadSceneNow(sceneflow::freeRideScene(level));
    engine.addSystem(
        std::make_shared<ScriptedPresses>(engine, loadAutopilotScript(contentRoot(), level).events));
    host->run(engine);
    // 180 frames of 1/60 s make three seconds of scripted riding before anything is measured.
    for (int i = 0; i < 3 * 60; ++i) engine.frame(1.0 / 60.0);

    ASSERT_TRUE(Motorcycle_Controller::instance && Motorcycle_Controller::instance->body);
    GameObject& body = Motorcycle_Controller::instance->body->gameObject();
    Transform* lamp = body.transform().find("FlashLight");
    ASSERT_NE(lamp, nullptr);
    ASSERT_TRUE(lamp->gameObject().activeSelf()) << "the headlight is on by night";

    GameObject* rig = GameObject::findWithTag("MainCamera");
    Camera* camera = rig ? rigRenderingCamera(*rig) : nullptr;
    ASSERT_NE(camera, nullptr);

    auto roadAt = [&](float dx) {
        const Vec3 at = body.transform().position();
        RaycastHit ground;
        // The ray starts 30 m above the bike and is 100 m long, so it finds road down to 70 m
        // below it. EXPECT is used because an ASSERT cannot return from a lambda that gives back a
        // value.
        EXPECT_TRUE(Physics::raycast(Vec3(at.x + dx, at.y + 30.0f, 0.0f), Vec3(0, -1, 0), ground, 100.0f));
        return camera->worldToScreenPoint(ground.point, Vec2(kWidth, kHeight));
    };
    const Vec3 ahead = roadAt(5.0f);
    const Vec3 behind = roadAt(-1.8f);
    // Both points must be in front of the camera and inside the picture. Otherwise the spot behind
    // the bike could read 0 in both pictures and pass the last check without showing any road.
    for (const Vec3& p : {ahead, behind}) {
        ASSERT_GT(p.z, 0.0f);
        ASSERT_GE(p.x, 0.0f);
        ASSERT_LT(p.x, kWidth);
        ASSERT_GE(p.y, 0.0f);
        ASSERT_LT(p.y, kHeight);
    }

    bool rendered = false;
    const Image lit = camera->renderToImage(kWidth, kHeight, &rendered);
    ASSERT_TRUE(rendered);
    // No frame runs between the two pictures, so bike and camera stay where they are and the lamp
    // alone accounts for a difference.
    lamp->gameObject().setActive(false);
    const Image dark = camera->renderToImage(kWidth, kHeight, &rendered);
    lamp->gameObject().setActive(true);

    const double aheadLit = brightnessAround(lit, ahead), aheadDark = brightnessAround(dark, ahead);
    // The gain must be more than 40 of 255 levels: 60 rising to 110 passes, 60 rising to 95 does
    // not.
    EXPECT_GT(aheadLit - aheadDark, 40.0) << "road 5 m ahead: " << aheadDark << " -> " << aheadLit;
    EXPECT_LT(aheadDark, 110.0) << "without the lamp the road is night-dark";
    EXPECT_NEAR(brightnessAround(lit, behind), brightnessAround(dark, behind), 4.0)
        << "nothing lit behind the bike";
}

}  // namespace
}  // namespace rf
