// The opponent a race creates: never the player's bike model, 2 units ahead of the start, its
// headlight on in the night race only, and its pace by the race and the bike-upgrade proposal.
#include <gtest/gtest.h>

#include "ai/RaceTestKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Random.h"
#include "riding/BodyTrigger.h"
#include "state/Keys.h"

namespace rf {
namespace {

using racetest::RaceRun;
using racetest::RaceStart;

// The draws that give the player's own bike are drawn again, whatever the seed.
TEST(OpponentSpawn, NeverRidesThePlayersBikeModel) {
    for (int bike : {0, 3, 7}) {
        for (uint64_t seed : {1ull, 2ull, 3ull, 4ull, 5ull}) {
            SCOPED_TRACE(testing::Message() << "player on bike " << bike << ", seed " << seed);
            RaceRun run(RaceStart{.race = 1, .bike = bike, .seed = seed});
            run.seconds(1.2);
            ASSERT_NE(run.opponent(), nullptr);
            EXPECT_NE(run.opponentBike(), bike);
            EXPECT_GE(run.opponentBike(), 0);
        }
    }
}

// GetRandomValue keeps a draw that is not the player's bike and redraws one that is.
TEST(OpponentSpawn, ADrawOfThePlayersBikeIsDrawnAgain) {
    RaceRun run(RaceStart{.race = 3, .bike = 3});
    run.frames(2);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Random::seed(100 + i);
        const int r = run.gm().GetRandomValue(i);
        EXPECT_NE(r, 3);
        if (i != 3) {
            EXPECT_EQ(r, i);
        }
    }
}

TEST(OpponentSpawn, StartsTwoUnitsAheadOfThePlayer) {
    RaceRun run(1);
    run.frames(2);
    const Vec3 start = LevelManager::inst->bikePositions->transform().position();
    ASSERT_TRUE(run.until([&] { return run.opponent() != nullptr; }, 2.0));
    const Vec3 at = run.opponent()->gameObject().transform().position();
    EXPECT_FLOAT_EQ(at.x, start.x + 2.0f);
    EXPECT_FLOAT_EQ(at.y, start.y);
    EXPECT_FLOAT_EQ(at.z, start.z);
    EXPECT_FLOAT_EQ(run.player()->gameObject().transform().position().x, start.x)
        << "the player spawned at the marker";
    EXPECT_EQ(run.opponent()->gameObject().tag, "AI_Bike");
}

TEST(OpponentSpawn, HeadlightShinesInTheNightRaceOnly) {
    for (int race : {2, 3}) {
        SCOPED_TRACE(race);
        RaceRun run(race);
        run.seconds(1.2);
        ASSERT_NE(run.opponent(), nullptr);
        Transform* light = run.opponent()->body->transform().find("FlashLight");
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light->gameObject().activeSelf(), race == 2);
    }
}

// Races 1-4 ride at 90; races 5 and 7 by the bike-upgrade proposal and the equipped bike.
TEST(OpponentSpawn, PaceFollowsTheRaceAndTheBikeProposal) {
    struct Case {
        int race;
        bool proposed;  // "PurchaseForcefully" / "PurchaseForcefullyAgain" recorded
        int required;   // "BikeForAILevel5" / "BikeForAILevel7"
        int equipped;   // "BikeModels"
        float speed;
    };
    const Case cases[] = {
        {1, false, 0, 0, 90.0f},  {4, false, 0, 0, 90.0f}, {5, false, 0, 0, 138.0f},
        {5, true, 3, 2, 141.0f},  {5, true, 3, 3, 90.0f},  {5, true, 3, 6, 90.0f},
        {7, false, 0, 0, 141.0f}, {7, true, 4, 1, 141.0f}, {7, true, 4, 4, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << (c.proposed ? " proposed" : "")
                                        << " requirement " << c.required << " equipped " << c.equipped);
        RaceStart start{.race = c.race, .bike = c.equipped};
        start.beforeLoad = [&] {
            if (!c.proposed) return;
            if (c.race == 5) {
                Store::setInt(keys::PurchaseForcefully.name, 1);
                Store::setInt(keys::BikeForAILevel5, c.required);
            } else {
                Store::setInt(keys::PurchaseForcefullyAgain.name, 1);
                Store::setInt(keys::BikeForAILevel7, c.required);
            }
        };
        RaceRun run(start);
        run.seconds(1.2);
        ASSERT_NE(run.opponent(), nullptr);
        EXPECT_EQ(run.opponent()->speed, c.speed);
    }
}

// A race scene that lost its opponent templates logs the missing one and plays on without a
// rival: the player crossing the line wins.
TEST(OpponentSpawn, ARaceWithoutItsOpponentsPlaysOn) {
    RaceRun run(1);
    run.frames(3);
    LevelManager::inst->ai_bikes.clear();
    run.gm().ai_bikes.clear();
    {
        log::Capture logged;
        run.seconds(1.2);
        EXPECT_TRUE(logged.contains("no opponent template for bike index"))
            << "the missing template is named";
    }
    EXPECT_EQ(run.opponent(), nullptr);
    EXPECT_EQ(run.opponentCount(), 0);
    run.seconds(4.0);
    run.press(run.gm().throttleButton);
    ASSERT_TRUE(run.until([] { return BodyTrigger::finish || Motorcycle_Controller::crash; }, 60.0));
    EXPECT_TRUE(BodyTrigger::finish);
    EXPECT_TRUE(RaceRun::showing(run.gm().Race_Won));
}

}  // namespace
}  // namespace rf
