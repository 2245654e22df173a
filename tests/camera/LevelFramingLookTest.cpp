// How the follow camera frames a real level in a real window: the bike and rider stand about a
// quarter of the picture high, the track at least a second and a half of riding ahead is in the
// picture, and after a wreck the bike and rider stay in it. The bike's footprint is found by
// drawing the camera's picture twice, with and without the bike's meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera/CameraaaaEnabler.h"
#include "camera/SmoothFollow.h"
#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/ScriptedPresses.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/host/Host.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelCheck.h"
#include "platform/services/DeviceServices.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr int kWidth = 640, kHeight = 360;  // the 1280 x 720 picture at half size

struct Footprint {
    int pixels = 0;
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    int height() const { return pixels ? bottom - top + 1 : 0; }
};

class WindowedLevelFraming : public ::testing::Test {
  protected:
    void SetUp() override {
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
        std::string why;
        host = testing::openPixelTestWindow(why);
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

    void startLevel(int level, std::vector<InputEvent> presses) {
        Engine& engine = game->engine();
        MenuManager::CurrentLevel = level;
        state::set(keys::TutorialRace_level1, 1);  // no riding-school card stops these rides
        engine.loadSceneNow(sceneflow::freeRideScene(level));
        engine.addSystem(std::make_shared<ScriptedPresses>(engine, std::move(presses)));
        host->run(engine);  // attaches the window's renderer to the level
    }

    void ride(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) step();
    }
    void step() {
        game->engine().frame(1.0 / 60.0);
        elapsed += 1.0 / 60.0;
    }

    template <class Stop>
    bool rideUntil(Stop stop, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0); ++i) {
            if (stop()) return true;
            step();
        }
        return stop();
    }

    // The part the follow camera trails: the bike's body.
    GameObject& bikeBody() {
        GameObject* body = SmoothFollow::ins ? SmoothFollow::ins->target.get() : nullptr;
        EXPECT_NE(body, nullptr);
        return *body;
    }

    Camera& view() {
        GameObject* rig = GameObject::findWithTag("MainCamera");
        Camera* camera = rig ? rigRenderingCamera(*rig) : nullptr;
        EXPECT_NE(camera, nullptr);
        return *camera;
    }

    // The pixels that change when the bike and its rider are not drawn.
    Footprint bikeFootprint() {
        Camera& camera = view();
        Transform* bikeRoot = bikeBody().transform().parent();
        std::vector<MeshRenderer*> meshes = bikeRoot->gameObject().getComponentsInChildren<MeshRenderer>();
        bool rendered = false;
        const Image with = camera.renderToImage(kWidth, kHeight, &rendered);
        EXPECT_TRUE(rendered);
        for (MeshRenderer* m : meshes) m->setEnabled(false);
        const Image without = camera.renderToImage(kWidth, kHeight, &rendered);
        for (MeshRenderer* m : meshes) m->setEnabled(true);
        Footprint f;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const testing::Rgb a = testing::at(with, x, y), b = testing::at(without, x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
                ++f.pixels;
                f.left = std::min(f.left, x);
                f.right = std::max(f.right, x);
                f.top = std::min(f.top, y);
                f.bottom = std::max(f.bottom, y);
            }
        return f;
    }

    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<Host> host;
    std::unique_ptr<GameRuntime> game;
    double elapsed = 0.0;  // seconds of riding since the level started
};

TEST_F(WindowedLevelFraming, BikeStandsAQuarterOfThePictureHighWithTheTrackAheadInView) {
    const int level = 1;
    startLevel(level, loadAutopilotScript(contentRoot(), level).events);
    // Standing at the start, then twice at speed on the autopilot's ride.
    for (double at : {1.0, 9.0, 20.0}) {
        ride(at - elapsed);
        SCOPED_TRACE("at " + std::to_string(at) + " s");
        const Footprint bike = bikeFootprint();
        const double share = static_cast<double>(bike.height()) / kHeight;
        EXPECT_GE(share, 0.2) << "bike and rider " << bike.height() << " px of " << kHeight;
        EXPECT_LE(share, 0.32) << "bike and rider " << bike.height() << " px of " << kHeight;
        EXPECT_GE(bike.left, kWidth / 10) << "room behind the bike";
        EXPECT_LE(bike.right, kWidth / 2) << "the bike rides in the left half, the track ahead to the right";

        GameObject& body = bikeBody();
        const Vec3 at0 = body.transform().position();
        const float speed = std::max(8.0f, body.getComponent<Rigidbody>()->velocity().x);
        RaycastHit ground;
        const Vec3 ahead(at0.x + 1.5f * speed, at0.y + 60.0f, at0.z);
        ASSERT_TRUE(Physics::raycast(ahead, Vec3(0, -1, 0), ground, 200.0f)) << "track 1.5 s ahead";
        const Vec3 onScreen = view().worldToScreenPoint(ground.point, Vec2(kWidth, kHeight));
        EXPECT_GT(onScreen.z, 0.0f) << "in front of the camera";
        EXPECT_LT(onScreen.x, kWidth) << "the track 1.5 s ahead (" << 1.5f * speed << " m) is in the picture";
        EXPECT_GT(onScreen.y, 0.0f);
        EXPECT_LT(onScreen.y, kHeight);
    }
}

TEST_F(WindowedLevelFraming, WreckStaysInThePictureAfterACrash) {
    // Full throttle, then leaning back at speed well down the course: the bike loops over and the
    // rider lands on his head, far from where the bike started.
    startLevel(1, parseInputScript("0.3 press Throttle\n6 press LeanBack\n").events);
    ASSERT_TRUE(rideUntil([] { return shared::Motorcycle_Controller::crashed; }, 20.0))
        << "the loop-over crashes";
    EXPECT_GT(bikeBody().transform().position().x, 60.0f);
    // A second after the crash, and still when the fail panel has long come up over it.
    double waited = 0.0;
    for (double after : {1.0, 4.0}) {
        ride(after - waited);
        waited = after;
        SCOPED_TRACE(std::to_string(after) + " s after the crash");
        const Footprint wreck = bikeFootprint();
        EXPECT_GT(wreck.pixels, 400) << "the wreck is drawn in the picture";
        EXPECT_GT(wreck.left, 0);
        EXPECT_LT(wreck.right, kWidth - 1);
        EXPECT_GT(wreck.top, 0);
        EXPECT_LT(wreck.bottom, kHeight - 1) << "the whole wreck, not a wheel at the edge";
    }
}

}  // namespace
}  // namespace rf
