/*
 * Loads the real showroom template into an engine and checks what the menu and the garage rely on:
 * object paths, start states, camera framing and the three components that can move the camera.
 * SetUp builds a temporary content folder with a single scene holding the showroom, and the tests
 * look objects up by path below "Garage". The orbit, the close-up follower and the idle Animator
 * share one camera, so a test that tries one of the first two switches the Animator off.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/GameRuntime.h"
#include "garage/SmoothFollow_BikeCustom.h"
#include "garage/garagecamer.h"
#include "platform/animation/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Component.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
// The camera's home view. The framing and sway tests measure against it, so it has to agree with
// the template's idle animation and turntable position.
const Vec3 kHomePosition{12.45419f, 9.569578f, 1.407037f};
const Vec3 kHomeAngles{15.505f, -46.514f, 0.0f};

// The shipped showroom placed in a menu-like scene the way the menu places it.
class ShowroomContentTest : public ::testing::Test {
  protected:
    // The order matters: types are registered before content that names them is loaded, the files
    // exist before the index is read, and the library is attached before scene 0 is loaded. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        resetAllStatics();
        registerAllTypes();
        // The process id keeps test processes that run at the same time out of each other's
        // folder; remove_all clears what an earlier run may have left.
        root = fs::temp_directory_path() / ("rf-showroom-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        for (const char* part : {"project.json", "templates", "particles"})
            fs::copy(contentRoot() / part, root / part, fs::copy_options::recursive);
        // The stream is a temporary, so the file is written out and closed at the end of the
        // statement, before the library reads it.
        std::ofstream(root / "scenes" / "garage.json")
            << R"({"objects": [{"name": "Garage", "template": "Showroom"}]})";
        std::ofstream(root / "scenes" / "index.json") << R"({"scenes": ["garage.json"]})";

        library = std::make_unique<ContentLibrary>(root);
        library->loadIndex();
        input = std::make_shared<Input>(&engine);
        engine.addSystem(input);
        library->attachTo(engine);
        engine.loadSceneNow(0);
        ASSERT_TRUE(library->loadFailures().empty()) << library->loadFailures()[0];
        camera = engine.find("Garage/Camera");
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        fs::remove_all(root);
        resetAllStatics();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Takes a path relative to the "Garage" object and gives nullptr if nothing is there. Objects
    // on switched-off stands are expected to be found as well.
    GameObject* find(const std::string& path) {
        Transform* t = engine.find("Garage")->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Where a world point lands in the picture of a camera at `position` with `angles`: x and y
    // in -1..1 across the 16:9 view (outside that range: off screen); z the depth.
    static Vec3 onScreen(const Vec3& point, const Vec3& position, const Vec3& angles, float fieldOfView) {
        // Undoing the camera's rotation gives the point in camera space, and dividing by depth
        // projects it. With a 60 degree field of view halfHeight is about 0.577, so a point 0.577
        // up at depth 1 lands at y = 1, the top edge. A point behind the camera has a negative z
        // and can still give x and y within range, so callers must check z too.
        const Vec3 local = glm::inverse(math::euler(angles)) * (point - position);
        const float halfHeight = std::tan(glm::radians(fieldOfView / 2.0f));
        return {local.x / local.z / (halfHeight * 16.0f / 9.0f), local.y / local.z / halfHeight, local.z};
    }

    fs::path root;
    // Declared before the engine, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<ContentLibrary> library;
    Engine engine;
    std::shared_ptr<Input> input;
    GameObject* camera = nullptr;
};

TEST_F(ShowroomContentTest, HasThePathsTheMenuBinds) {
    EXPECT_EQ(camera->tag, "MainCamera");
    EXPECT_NE(camera->getComponent<Camera>(), nullptr);
    GameObject* target = find("Stands/Target");
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("Stand" + std::to_string(i));
        GameObject* model = find("Stands/Stand" + std::to_string(i) + "/Model");
        ASSERT_NE(model, nullptr);
        // Seven of the eight stands are switched off here, so the search is passed true to count
        // parts on inactive objects as well.
        EXPECT_GT(model->getComponentsInChildren<MeshRenderer>(true).size(), 10u);
        EXPECT_TRUE(model->getComponentsInChildren<Behaviour>(true).empty())
            << "a display model runs nothing";
        EXPECT_EQ(
            glm::length(model->transform().position() - find("Stands/Stand0/Model")->transform().position()),
            0.0f)
            << "every bike stands on the same spot";
        EXPECT_EQ(find("Stands/Stand" + std::to_string(i))->activeSelf(), i == 5)
            << "the main menu shows bike 5";
    }
}

// The customisation view flies the close-up camera to these points of bike 0; from each, the
// follower settles on the home view's side of the bike, looking at the part.
TEST_F(ShowroomContentTest, CloseUpPointsOfBikeZeroTurnTheCloseUpTowardTheirPart) {
    auto* closeUp = camera->getComponent<SmoothFollow_BikeCustom>();
    find("Stands/Stand5")->setActive(false);
    find("Stands/Stand0")->setActive(true);
    // The idle animation moves the same camera and would compete with the follower.
    camera->getComponent<Animator>()->setEnabled(false);
    closeUp->setEnabled(true);
    const Vec3 turntable = find("Stands/Target")->transform().position();
    for (const char* name :
         {"HandlePosition", "BodyPosition", "TyrePosition", "ExautsPosition", "NumberPlatePosition"}) {
        SCOPED_TRACE(name);
        GameObject* point = find(std::string("Stands/Stand0/CloseUps/") + name);
        ASSERT_NE(point, nullptr);
        closeUp->target = point->refAs<GameObject>();
        // Five seconds for the follower to settle. The camera is not put back between points, so
        // each flight starts where the last one ended.
        run(300);
        const Transform& cam = camera->transform();
        const Vec3 part = point->transform().position();
        EXPECT_NEAR(glm::dot(glm::normalize(part - cam.position()), cam.forward()), 1.0f, 1e-3f);
        // Only x and z count, so height plays no part. A dot product above 0 means that the two
        // directions from the turntable are less than 90 degrees apart.
        const Vec2 fromTurntable{cam.position().x - turntable.x, cam.position().z - turntable.z};
        const Vec2 homeFromTurntable{kHomePosition.x - turntable.x, kHomePosition.z - turntable.z};
        EXPECT_GT(glm::dot(glm::normalize(fromTurntable), glm::normalize(homeFromTurntable)), 0.0f)
            << "on the side of the bike the player was looking at";
    }
}

TEST_F(ShowroomContentTest, CameraCarriesTheThreeDriversInTheirMenuStartState) {
    auto* orbit = camera->getComponent<garagecamer>();
    auto* closeUp = camera->getComponent<SmoothFollow_BikeCustom>();
    auto* idle = camera->getComponent<Animator>();
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(closeUp, nullptr);
    ASSERT_NE(idle, nullptr);
    // No frame has run yet, so these are the states as loaded from the template.
    EXPECT_FALSE(orbit->enabled());
    EXPECT_FALSE(closeUp->enabled());
    EXPECT_TRUE(idle->enabled());
    EXPECT_EQ(orbit->target.get(), find("Stands/Target"));
    EXPECT_EQ(garagecamer::ins.get(), orbit) << "set when created, before the menu switches it on";
}

// The home view, where the garage logic puts the camera, looks at the turntable's centre, and the
// whole of the shown bike is in the picture, in that view and in the orbit's first view.
TEST_F(ShowroomContentTest, HomeViewAndOrbitFrameTheShownBike) {
    const float fieldOfView = camera->getComponent<Camera>()->fieldOfView;
    const Vec3 target = find("Stands/Target")->transform().position();
    const Vec3 centre = onScreen(target, kHomePosition, kHomeAngles, fieldOfView);
    EXPECT_NEAR(centre.x, 0.0f, 0.02f);
    EXPECT_NEAR(centre.y, 0.0f, 0.02f);

    const float distance = camera->getComponent<garagecamer>()->distance;
    const Vec3 orbitAngles{garagecamer::kStartPitch, garagecamer::kStartYaw, 0.0f};
    // Works out the orbit's first position from its start angles and the template's distance, so
    // the component need not be switched on.
    const Vec3 orbitPosition = math::euler(orbitAngles) * Vec3(0, 0, -distance) + target;
    for (auto* renderer : find("Stands/Stand5/Model")->getComponentsInChildren<MeshRenderer>(true)) {
        const Vec3 part = renderer->transform().position();
        SCOPED_TRACE(renderer->gameObject().name);
        for (const Vec3& p : {onScreen(part, kHomePosition, kHomeAngles, fieldOfView),
                              onScreen(part, orbitPosition, orbitAngles, fieldOfView)}) {
            // The depth check rules out points behind the camera. Only the origin of each part is
            // projected, so limits below 1 leave some room for its size.
            EXPECT_GT(p.z, 0.5f);
            EXPECT_LT(std::abs(p.x), 0.8f);
            EXPECT_LT(std::abs(p.y), 0.9f);
        }
    }
}

// The idle sway starts on the home view, so switching it back on after the garage is left does
// not make the camera jump.
TEST_F(ShowroomContentTest, IdleSwayStaysCloseToTheHomeView) {
    // One frame lets the animation place the camera, so this measures the start of the sway.
    run(1);
    EXPECT_LT(glm::length(camera->transform().position() - kHomePosition), 0.01f);
    // Follows the sway for 16 seconds and stops at the first frame that strays half a unit or
    // more.
    for (int i = 0; i < 16 * 60; ++i) {
        run(1);
        ASSERT_LT(glm::length(camera->transform().position() - kHomePosition), 0.5f);
    }
}

// What the garage does when it opens: the orbit on, the idle animation off; then a finger drag.
TEST_F(ShowroomContentTest, OpenedGarageOrbitFollowsADrag) {
    auto* orbit = camera->getComponent<garagecamer>();
    run(1);
    orbit->setEnabled(true);
    // With both switched on, the animation and the orbit would write to the same transform.
    camera->getComponent<Animator>()->setEnabled(false);
    run(2);
    const Vec3 target = find("Stands/Target")->transform().position();
    EXPECT_NEAR(glm::length(camera->transform().position() - target), orbit->distance, 1e-3f);
    const float yaw = orbit->rotationYAxis;
    Vec2 at{900, 400};
    input->touchDown(3, at);
    run(1);
    for (int i = 0; i < 20; ++i) {
        // Twenty moves of 15 pixels take the finger 300 pixels to the left, from x = 900 to 600.
        at.x -= 15.0f;
        input->touchMove(3, at);
        run(1);
    }
    input->touchUp(3, at);
    run(1);
    EXPECT_LT(orbit->rotationYAxis, yaw - 5.0f) << "dragging left turns the orbit the other way";
    // The drag may change the angles only; the distance from the target must come out as before.
    EXPECT_NEAR(glm::length(camera->transform().position() - target), orbit->distance, 1e-3f);
}

}  // namespace
}  // namespace rf
