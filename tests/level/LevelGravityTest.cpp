// World gravity in the shipped levels: level 8's magnet floor doubles it while the bike rides over
// its bumps and gives it back before the checkpoint, and a level left under the doubled pull (by
// a new level, or by "Retry") starts again under the level's own gravity from its first step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiSystem.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const Vec3 kDoubled(0.0f, -20.0f, 0.0f);
const Vec3 kLevel(0.0f, -10.0f, 0.0f);

class LevelGravity : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(5));
        ASSERT_EQ(game->contentError(), "");
    }
    void TearDown() override {
        game.reset();
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    void load(int level) {
        MenuManager::CurrentLevel = level;
        MenuManager::CurrentBike = 0;
        game->engine().loadSceneNow(sceneflow::freeRideScene(level));
    }
    void frames(int n) { game->runFrames(n, kFrame); }
    float bikeX() { return Motorcycle_Controller::instance->body->transform().position().x; }
    // Moves the whole bike, at rest, to `x` on the road, `rise` higher than the start.
    void putBikeAt(float x, float rise) {
        GameObject& root = Motorcycle_Controller::instance->gameObject().transform().root().gameObject();
        const GameObject* startPoint = GameObject::find("/StartPoint");
        const float y = startPoint->transform().position().y + rise;
        const Vec3 shift(x - bikeX(),
                         y - Motorcycle_Controller::instance->body->transform().position().y + 0.7f, 0.0f);
        for (Rigidbody* rb : root.getComponentsInChildren<Rigidbody>(true)) {
            rb->transform().setPosition(rb->transform().position() + shift);
            rb->setVelocity(Vec3(0, 0, 0));
        }
        frames(1);
    }
    // Level 8 with the bike set down just before the magnet floor and ridden into it.
    void rideOntoTheMagnetFloor() {
        load(8);
        frames(5);
        GameObject* zone = GameObject::find("/BikeZones/Zone1GravityEnabler");
        const GameObject* startPoint = GameObject::find("/StartPoint");
        ASSERT_NE(zone, nullptr) << "level 8 has no magnet floor";
        ASSERT_NE(startPoint, nullptr);
        EXPECT_EQ(PhysicsSettings::global().gravity(), kLevel);
        putBikeAt(zone->transform().position().x - 5.0f,
                  zone->transform().position().y - startPoint->transform().position().y);
        game->input().pressKey(Key::Right);
        for (int i = 0; i < 60 * 5 && PhysicsSettings::global().gravity() != kDoubled; ++i) frames(1);
        ASSERT_EQ(PhysicsSettings::global().gravity(), kDoubled) << "the bike never reached the magnet floor";
    }

    std::unique_ptr<GameRuntime> game;
};

TEST_F(LevelGravity, TheMagnetFloorDoublesGravityUntilItsEnd) {
    rideOntoTheMagnetFloor();
    GameObject* end = GameObject::find("/BikeZones/Zone2GravityDesabler");
    const GameObject* startPoint = GameObject::find("/StartPoint");
    ASSERT_NE(end, nullptr);
    // Set down again just before the floor's end, the bike rides on through it.
    putBikeAt(end->transform().position().x - 4.0f,
              end->transform().position().y - startPoint->transform().position().y);
    EXPECT_EQ(PhysicsSettings::global().gravity(), kDoubled);
    for (int i = 0; i < 60 * 5 && PhysicsSettings::global().gravity() != kLevel; ++i) frames(1);
    EXPECT_EQ(PhysicsSettings::global().gravity(), kLevel)
        << "the end of the magnet floor left gravity doubled";
}

// Leaving the level under the doubled pull: the next level's scene (a new level, or the same one
// again by "Retry") rides under the level's gravity from its first physics step.
TEST_F(LevelGravity, ALevelLeftUnderDoubledGravityStartsAgainUnderItsOwn) {
    for (const std::string way : {"another level", "Retry"}) {
        SCOPED_TRACE(way);
        rideOntoTheMagnetFloor();
        game->input().releaseKey(Key::Right);
        if (way == "Retry") {
            ASSERT_TRUE(game->ui().clickButton("HUDPanel/Pause"));
            frames(2);
            ASSERT_TRUE(game->ui().clickButton("LevelPausePanel/Card/Retry"));
            const int scene = game->engine().activeSceneIndex();
            for (int i = 0; i < 600 && !GameObject::find("LevelCanvas(Clone)"); ++i) frames(1);
            EXPECT_EQ(game->engine().activeSceneIndex(), scene);
        } else {
            load(1);
            // Before the level's first frame: its own objects must not fall under the old pull.
            EXPECT_EQ(PhysicsSettings::global().gravity(), kLevel);
        }
        frames(30);
        EXPECT_EQ(PhysicsSettings::global().gravity(), kLevel);
    }
}

}  // namespace
}  // namespace rf
