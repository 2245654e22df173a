// The bike reads one BikeControls struct: the level's held buttons fill it each frame, and a rider
// that presses the struct itself (an autopilot, a tool, later the AI) drives the bike the same way.
#include "RidingTestRig.h"
#include "riding/BikeControls.h"

namespace rf::test {
namespace {

struct Ride {
    float x;
    float pitch;
    bool leanedBack;
};

// Rides a bike on flat ground for a second and a half with the throttle and lean back held,
// either through the level's driving flags or pressed straight into the bike's controls.
Ride rideHoldingThrottleAndLeanBack(bool pressedDirectly) {
    RidingWorld w;
    PhysicsSettings::global().setGravity(Vec3(0.0f, -9.8f, 0.0f));
    w.groundBox("Ground", -0.05f, -50.0f, 200.0f);
    TestBike bike = w.makeBike();
    if (pressedDirectly) {
        bike.mc->externalControls = true;
        bike.mc->controls.throttle = true;
        bike.mc->controls.leanBack = true;
    } else {
        w.gm->isThrottleforward = true;
        w.gm->isleftside = true;
    }
    w.frames(75);
    return {bike.body->transform().position().x, bike.mc->bodyPitch(), bike.mc->left};
}

TEST(BikeControlsTest, PressingTheStructRidesExactlyLikeTheLevelsButtons) {
    const Ride buttons = rideHoldingThrottleAndLeanBack(false);
    const Ride pressed = rideHoldingThrottleAndLeanBack(true);
    EXPECT_GT(buttons.x, 0.01f) << "the held controls acted on the bike";
    EXPECT_TRUE(buttons.leanedBack && pressed.leanedBack);
    EXPECT_EQ(pressed.x, buttons.x);
    EXPECT_EQ(pressed.pitch, buttons.pitch);
}

TEST(BikeControlsTest, TheLevelFillsTheStructFromItsFlagsEachFrameUnlessARiderPressesIt) {
    RidingWorld w;
    TestBike bike = w.makeBike();
    w.gm->isThrottleforward = true;
    w.gm->isBrakebackward = true;
    w.gm->isRightside = true;
    w.frames(1);
    BikeControls held;
    held.throttle = held.brake = held.leanForward = true;
    EXPECT_EQ(bike.mc->controls, held);

    w.gm->isThrottleforward = w.gm->isBrakebackward = w.gm->isRightside = false;
    bike.mc->externalControls = true;
    w.frames(1);
    EXPECT_EQ(bike.mc->controls, held) << "the level's released buttons do not overwrite a rider's presses";
    EXPECT_TRUE(bike.mc->accelerate && bike.mc->brake && bike.mc->right);
}

}  // namespace
}  // namespace rf::test
