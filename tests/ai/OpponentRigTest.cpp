// The opponent's rig: on layers that never meet the player's bike, a rider that never crashes,
// and the slow-downs it takes in free-ride levels 1 and 4.
#include <gtest/gtest.h>

#include "ai/OpponentLayers.h"
#include "ai/RaceTestKit.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSettings.h"
#include "riding/RidingPlatform.h"

namespace rf {
namespace {

using racetest::RaceRun;
using racetest::RaceStart;

void moveRig(GameObject& bike, const Vec3& offset) {
    for (Rigidbody* part : bike.getComponentsInChildren<Rigidbody>(true))
        part->transform().setPosition(part->transform().position() + offset);
}

// The player's bike put right on top of the standing opponent rides through it: no crash, no
// push, and the player's wreck later still passes through it.
TEST(OpponentRig, TheTwoBikesNeverTouch) {
    RaceRun run(5);
    ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
    run.seconds(0.5);
    const Vec3 parked = run.opponent()->body->transform().position();
    moveRig(run.player()->gameObject(), parked - run.player()->body->transform().position());
    run.seconds(1.0);
    EXPECT_FALSE(Motorcycle_Controller::crash) << "the player's rider went through the opponent";
    EXPECT_NEAR(run.opponent()->body->transform().position().x, parked.x, 0.05f) << "the opponent was pushed";

    riding::setRigLayersIgnored(false);  // as after the player's crash
    const PhysicsSettings& physics = PhysicsSettings::global();
    for (const char* own : {ai::kOpponentBikeLayer, ai::kOpponentRiderLayer})
        for (const char* player : {"Motorcycle", "Ragdoll"}) {
            SCOPED_TRACE(std::string(own) + " / " + player);
            EXPECT_TRUE(
                physics.isLayerCollisionIgnored(physics.layerByName(own), physics.layerByName(player)));
        }
}

// The opponent's rider thrown head first into the ground: nothing happens to either bike.
TEST(OpponentRig, TheOpponentsRiderNeverCrashes) {
    RaceRun run(1);
    ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
    run.seconds(0.5);
    Motorcycle_Controller_AI& ai = *run.opponent();
    ai.body->transform().setRotation(math::euler(0.0f, 0.0f, 180.0f));
    moveRig(ai.gameObject(), Vec3(0.0f, -0.8f, 0.0f));
    run.seconds(1.0);
    EXPECT_FALSE(Motorcycle_Controller_AI::crash);
    EXPECT_FALSE(Motorcycle_Controller_AI::crashed);
    EXPECT_TRUE(Motorcycle_Controller_AI::isControllable);
    EXPECT_FALSE(Motorcycle_Controller::crash);
    EXPECT_TRUE(Motorcycle_Controller::isControllable) << "the player rides on";
}

// An opponent in free-ride level 1 slows to 55 eleven seconds after it starts, in level 4 to 60
// after ten.
TEST(OpponentRig, SlowsDownInFreeRideLevelsOneAndFour) {
    struct Case {
        int level;
        double after;
        float speed;
    };
    for (const Case& c : {Case{1, 11.0, 55.0f}, Case{4, 10.0, 60.0f}}) {
        SCOPED_TRACE(c.level);
        RaceRun run(RaceStart{.race = c.level, .mode = GameMode::FreeRide});
        run.frames(2);
        std::shared_ptr<GameObject> opponentTemplate = run.game().content().templateObject("AIBike2");
        ASSERT_NE(opponentTemplate, nullptr);
        const Vec3 start = LevelManager::inst->bikePositions->transform().position();
        GameObject* bike = rf::instantiate(*opponentTemplate, start + Vec3(2, 0, 0), Quat(1, 0, 0, 0)).get();
        run.frames(1);
        Motorcycle_Controller_AI& ai = *bike->getComponent<Motorcycle_Controller_AI>();
        const float designed = ai.speed;
        run.seconds(c.after - 0.1);
        EXPECT_EQ(ai.speed, designed);
        run.seconds(0.2);
        EXPECT_EQ(ai.speed, c.speed);
    }
}

}  // namespace
}  // namespace rf
