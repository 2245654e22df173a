// The island courses' own set pieces as their loaded scenes carry them: level 11's ferry gate,
// ridden into as play rides it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/riders/HeadlessRide.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Statics.h"

namespace rf {
namespace {

class IslandCoursesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
        ASSERT_EQ(game->contentError(), "");
    }
    void TearDown() override {
        game.reset();
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    std::unique_ptr<GameRuntime> game;
};

// Rolling off the ferry on level 11 with the course's autopilot presses: the gate's trigger gives
// the bike its road handling (the body's angular drag goes from the bike's own to 2.5) and the
// harbour boom in front of it is gone before the bike gets there.
TEST_F(IslandCoursesTest, RidingOffTheFerryHandsOverTheBikeAndTheBoomGoes) {
    InputScriptParse script = loadAutopilotScript(game->content().root(), 11);
    ASSERT_EQ(script.error, "");
    HeadlessRide ride(*game, 11, 0);
    game->runFrames(1);
    Motorcycle_Controller* bike = Motorcycle_Controller::instance.get();
    GameObject* gate = game->engine().find("/SetPieces/FerryGate1");
    GameObject* boom = game->engine().find("/SetPieces/FerryGate1Boom");
    ASSERT_TRUE(bike && bike->body) << "no bike";
    ASSERT_TRUE(gate && boom) << "level 11 has no ferry gate";
    EXPECT_TRUE(boom->activeSelf());
    EXPECT_NE(bike->body->angularDrag(), 2.5f);

    const float gateX = gate->transform().position().x;
    const float boomX = boom->transform().position().x;
    RiderControls held;
    size_t next = 0;
    while (ride.time() < 20.0 && ride.view().position.x < boomX - 0.5f && !Motorcycle_Controller::crash) {
        for (; next < script.events.size() && script.events[next].time <= ride.time(); ++next) {
            const InputEvent& e = script.events[next];
            bool* control = e.button == "Throttle"      ? &held.throttle
                            : e.button == "Brake"       ? &held.brake
                            : e.button == "LeanBack"    ? &held.back
                            : e.button == "LeanForward" ? &held.forward
                                                        : nullptr;
            if (control) *control = e.press && !e.click;
        }
        // The front wheel rides a metre ahead of the frame.
        if (ride.view().position.x < gateX - 2.0f) {
            EXPECT_TRUE(boom->activeSelf()) << "gone before the gate";
        }
        ride.frame(held);
    }
    ASSERT_GE(ride.view().position.x, boomX - 0.5f) << "the bike never reached the boom";
    EXPECT_FALSE(boom->activeSelf());
    EXPECT_FLOAT_EQ(bike->body->angularDrag(), 2.5f);
    EXPECT_FLOAT_EQ(bike->body->mass(), 2.0f);
}

}  // namespace
}  // namespace rf
