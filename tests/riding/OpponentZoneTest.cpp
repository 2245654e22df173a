// The bike-state zones acting on the race opponent as it rides the shipped race course.
#include <gtest/gtest.h>

#include "ai/RaceTestKit.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace rf {
namespace {

using racetest::RaceRun;

// A zone made from its content name across the road at `x`, from below the road up to the bike's
// body (not to the rider's trigger).
void placeZone(Engine& engine, const std::string& type, float x, float bodyY) {
    std::shared_ptr<GameObject> z = engine.createObject(type);
    z->transform().setPosition(Vec3(x, bodyY - 0.5f, 0.0f));
    z->layer = 2;  // "Ignore Raycast"
    BoxCollider& box = z->addComponent<BoxCollider>();
    box.setSize(Vec3(1.0f, 1.8f, 6.0f));
    box.setIsTrigger(true);
    z->attach(TypeRegistry::global().find(type)->make());
}

TEST(OpponentZones, TheOpponentKeepsItsLevelNineLevellingTakesItsPaceAndIsHeldAtTheLine) {
    RaceRun run(1);
    ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
    Motorcycle_Controller_AI& ai = *run.opponent();
    const Vec3 start = ai.body->transform().position();
    ASSERT_FALSE(ai.is_OverrideControlsLevel9);
    ai.speed = 70.0f;  // slowed, as the level may
    placeZone(run.game().engine(), "StableBikeLevel9", start.x + 6.0f, start.y);
    placeZone(run.game().engine(), "StableBikeLevel9Disable", start.x + 10.0f, start.y);  // the player's only
    placeZone(run.game().engine(), "SpeedIncreasor", start.x + 14.0f, start.y);
    placeZone(run.game().engine(), "SpeedDecreasor", start.x + 16.0f, start.y);  // the player's only
    placeZone(run.game().engine(), "BikeeeStopOnFinnish", start.x + 24.0f, start.y);

    ASSERT_TRUE(run.until([&] { return ai.body->transform().position().x > start.x + 6.0f; }, 20.0))
        << "the opponent never rode off";
    EXPECT_TRUE(ai.is_OverrideControlsLevel9);
    ASSERT_TRUE(run.until([&] { return ai.body->transform().position().x > start.x + 18.0f; }, 20.0));
    EXPECT_EQ(ai.speed, 90.0f);
    run.seconds(5.0);
    EXPECT_TRUE(ai.is_OverrideControlsLevel9) << "the opponent lost its levelling";
    // Held at the line it reached: it goes no further along the course.
    const float heldAt = ai.body->transform().position().x;
    EXPECT_LT(heldAt, start.x + 25.0f);
    run.seconds(2.0);
    EXPECT_NEAR(ai.body->transform().position().x, heldAt, 0.01f);
    EXPECT_FALSE(Motorcycle_Controller::instance->is_OverrideControlsLevel9)
        << "the player's bike never rode in";
}

}  // namespace
}  // namespace rf
