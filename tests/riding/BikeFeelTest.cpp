// Every shipped bike ridden headless on the shipped courses, checked against how a player
// expects it to feel: throttle alone gets round the first course, lean back at a standstill
// lifts the front without flipping over, a rider reacting 150 ms late can hold a wheelie, and
// flips off the first and fourth courses' jumps can be done and landed.
#include <gtest/gtest.h>

#include "game/riders/BikeFeel.h"
#include "platform/physics/Physics.h"
#include "state/Statics.h"

namespace rf {
namespace {

class BikeFeelTest : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    GameFactory games = headlessGames();
};

// Whenever the first press comes: a bike that gets home for one press time only is chaotic.
TEST_P(BikeFeelTest, ThrottleAloneRidesTheFirstCourseHome) {
    for (double pressAt : {0.316, 0.6, 1.0}) {
        SCOPED_TRACE("throttle from " + std::to_string(pressAt) + " s");
        const ThrottleOnlyResult r = throttleOnly(games, GetParam(), 1, 150.0, pressAt);
        EXPECT_EQ(r.outcome, ThrottleOnlyResult::Outcome::Finished) << "ended after " << r.seconds << " s";
        EXPECT_LT(r.maxPitch, 60.0f);
    }
}

TEST_P(BikeFeelTest, LeanBackAtAStandstillLiftsTheFrontWithoutFlippingOver) {
    const LeanBackResult r = leanBackAtStandstill(games, GetParam(), 3.0);
    EXPECT_FALSE(r.flipped) << "over after " << r.overAt << " s";
    EXPECT_TRUE(r.lifted()) << "highest pitch " << r.maxPitch;
}

TEST_P(BikeFeelTest, ARiderReacting150msLateHoldsAWheelieForThreeSeconds) {
    const WheelieResult r = wheelieHold(games, GetParam(), 0.15);
    EXPECT_GE(r.held, 3.0);
    EXPECT_FALSE(r.crashed);
}

TEST_P(BikeFeelTest, FlipsOffTheJumpsCanBeDoneAndLanded) {
    const FlipResult back = findFlip(games, GetParam(), levelOneBackFlip());
    EXPECT_TRUE(back.found) << "no landed back flip off level 1's jump in " << back.tried << " tries";
    const FlipResult front = findFlip(games, GetParam(), levelFourFrontFlip());
    EXPECT_TRUE(front.found) << "no landed front flip off level 4's cliff in " << front.tried << " tries";
}

INSTANTIATE_TEST_SUITE_P(EveryBike, BikeFeelTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Bike" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace rf
