/*
 * Drives camera zones by calling OnTriggerEnter directly with the bike's or a rock's collider,
 * then reads the SmoothFollow, view camera or rig they change. No physics contact is involved.
 * Most tests step one frame first, because zones have no effect until the follow camera has
 * started. Zones that work over time are then given simulated seconds to play out.
 */
#include <gtest/gtest.h>

#include "CameraRigFixture.h"
#include "camera/CameraZones.h"
#include "level/LevelManager.h"
#include "level/LevelTypes.h"
#include "platform/physics/Collider.h"

namespace rf::testing {
namespace {

class CameraZonesTest : public CameraRigFixture {
  protected:
    void SetUp() override {
        CameraRigFixture::SetUp();
        registerLevelTypes();
        // This collider sits on the body tagged Player, while the rock's object is given no tag,
        // so the pair covers both an accepted and an ignored entry.
        bikeCollider = &body->addComponent<BoxCollider>();
        auto other = engine.createObject("Rock");
        rockCollider = &other->addComponent<BoxCollider>();
    }
    // The returned reference stays valid as more zones are added: the vector holds shared
    // pointers, so its growth never moves the objects.
    template <class Zone>
    Zone& zone(const std::string& name = "Zone") {
        auto object = engine.createObject(name);
        object->addComponent<BoxCollider>().setIsTrigger(true);
        zones.push_back(object);
        return object->addComponent<Zone>();
    }
    Collider* bikeCollider = nullptr;
    Collider* rockCollider = nullptr;
    std::vector<std::shared_ptr<GameObject>> zones;
};

TEST_F(CameraZonesTest, InstantZonesReactToThePlayerOnEveryEntry) {
    run(1);
    struct Case {
        const char* name;
        Behaviour* zone;
        float distance, height;
    };
    const Case cases[] = {
        {"angle top", &zone<CameraAngleChanger>(), 10, 10},
        {"angle normal", &zone<CameraAngleChangeNormal>(), 10, 3},
    };
    for (const Case& c : cases) {
        // Distance starts at the 10 both cases expect, so height is what reveals a reaction: 5
        // becomes 10 for the first zone and 3 for the second.
        follow->distance = 10;
        follow->height = 5;
        c.zone->OnTriggerEnter(*rockCollider);
        EXPECT_EQ(follow->height, 5.0f) << c.name << ": only the player counts";
        for (int entry = 0; entry < 2; ++entry) {
            // Height is put back before each entry, so the second pass fails if a zone reacts only
            // once.
            follow->height = 5;
            c.zone->OnTriggerEnter(*bikeCollider);
            EXPECT_EQ(follow->distance, c.distance) << c.name;
            EXPECT_EQ(follow->height, c.height) << c.name;
        }
    }
}

TEST_F(CameraZonesTest, DistanceScheduleZonesRunAFullScheduleForEachEntry) {
    run(1);
    auto& out = zone<MaximizeeDistance>();
    out.OnTriggerEnter(*bikeCollider);
    runSeconds(0.6);
    out.OnTriggerEnter(*bikeCollider);
    runSeconds(2);
    // The second entry came 30 frames after the first, and each must add its full 0.1 + 2.09 =
    // 2.19, giving 14.38. A dropped or restarted schedule would fall short.
    EXPECT_NEAR(follow->distance, 10 + 2 * (0.1f + 2.09f), 1e-3f);
    EXPECT_EQ(follow->height, 3.0f);

    follow->distance = 10;
    zone<MinimizeDistance>().OnTriggerEnter(*bikeCollider);
    runSeconds(2);
    EXPECT_NEAR(follow->distance, 10 - 2.09f, 1e-3f);
    EXPECT_EQ(follow->height, 4.0f);
}

TEST_F(CameraZonesTest, RoutineZonesOwnTheirRoutines) {
    run(1);
    auto& out = zone<ZoomOutDistance>("Out");
    out.OnTriggerEnter(*bikeCollider);
    // The first 0.2 is added inside OnTriggerEnter itself, before any frame runs.
    EXPECT_NEAR(follow->distance, 10.2f, 1e-4f);
    runSeconds(0.49);
    // The tolerance is just over one 0.2 step, so the exact frame on which a step lands does not
    // matter.
    EXPECT_NEAR(follow->distance, 11.0f, 0.21f);
    // The last zone created is still Out here, so this must come before Narrow and In are made.
    zones.back()->setActive(false);
    const float stopped = follow->distance;
    runSeconds(1);
    EXPECT_EQ(follow->distance, stopped) << "deactivating the zone stops its routine";

    viewCamera->fieldOfView = 70;
    auto& narrow = zone<ZoomInFieldOfViewDistance>("Narrow");
    auto& in = zone<zoomInDistance>("In");
    narrow.OnTriggerEnter(*bikeCollider);
    in.OnTriggerEnter(*bikeCollider);
    runSeconds(3);
    EXPECT_LT(viewCamera->fieldOfView, 70.0f);
    EXPECT_LE(follow->distance, 11.0f) << "both zones' routines ran side by side";

    viewCamera->fieldOfView = 40;
    zone<ZoomOutFieldOfViewDistance>("Wide").OnTriggerEnter(*bikeCollider);
    runSeconds(15);
    // The field of view climbs from 40 and may pass 60 by less than 0.6, which leaves room for the
    // last step to overshoot.
    EXPECT_GE(viewCamera->fieldOfView, 60.0f);
    EXPECT_LT(viewCamera->fieldOfView, 60.6f);
}

TEST_F(CameraZonesTest, ZonesDoNothingBeforeAFollowCameraStarted) {
    auto& top = zone<CameraAngleChanger>();
    auto& out = zone<ZoomOutDistance>("Out");
    top.OnTriggerEnter(*bikeCollider);
    out.OnTriggerEnter(*bikeCollider);
    // Nothing has set these two values, so 5 and 10 are what SmoothFollow starts with.
    EXPECT_EQ(follow->height, 5.0f);
    EXPECT_EQ(follow->distance, 10.0f);
    run(10);
}

TEST_F(CameraZonesTest, MainCameraZoneSwitchesTheRigOn) {
    auto levelObject = engine.createObject("LevelManager");
    auto& level = levelObject->addComponent<LevelManager>();
    level.mainCamera = rig->refAs<GameObject>();
    // The frame runs while the rig is still active, so its components can start before it is
    // switched off.
    run(1);
    rig->setActive(false);
    auto& on = zone<OnMainCameraObject>();
    on.OnTriggerEnter(*rockCollider);
    EXPECT_FALSE(rig->activeSelf());
    on.OnTriggerEnter(*bikeCollider);
    EXPECT_TRUE(rig->activeSelf());
}

}  // namespace
}  // namespace rf::testing
