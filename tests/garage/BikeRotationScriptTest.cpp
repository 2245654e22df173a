/*
 * Runs a BikeRotationScript frame by frame and checks the yaw, pitch, speed and place that result.
 * The fixture puts the script on the camera object with a target to circle; the tests feed it keys
 * and finger drags through the shared Input, then run frames so that it can react. Start angles
 * and the saved speed are checked only after a first frame has run.
 */
#include <gtest/gtest.h>

#include "OrbitFixture.h"
#include "garage/BikeRotationScript.h"
#include "garage/garagecamer.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rf::testing {
namespace {

class BikeRotationScriptTest : public OrbitFixture {
  protected:
    // The base SetUp must come first, because it creates the camera object and the target used
    // here. Pitch 20 and yaw 35 are the start angles the tests count from.
    void SetUp() override {
        OrbitFixture::SetUp();
        cameraObject->transform().setEulerAngles({20.0f, 35.0f, 0.0f});
        spinner = &cameraObject->addComponent<BikeRotationScript>();
        spinner->target = target->refAs<GameObject>();
        spinner->distance = 2.0f;
        spinner->autoRotateSpeed = 1.5f;
    }
    // Press and release get a frame each, so a second tap of the same key counts as a new press.
    void tapKey(Key key) {
        input->pressKey(key);
        run(1);
        input->releaseKey(key);
        run(1);
    }
    BikeRotationScript* spinner = nullptr;
};

TEST_F(BikeRotationScriptTest, StartsFromItsOwnAngles) {
    spinner->autoRotateOn = true;
    run(1);
    EXPECT_NEAR(spinner->rotationYAxis, 35.0f, 0.05f);  // plus one frame of self-turning
    EXPECT_NEAR(spinner->rotationXAxis, 20.0f, 1e-3f);
    EXPECT_TRUE(spinner->rkeyActive);
    EXPECT_FLOAT_EQ(spinner->originalAutoRotateSpeed, 1.5f);
}

TEST_F(BikeRotationScriptTest, FreezesTheRotationOfItsBody) {
    registerPhysicsTypes();
    PhysicsWorld::of(engine);
    auto piece = engine.createObject("Showpiece");
    auto& body = piece->addComponent<Rigidbody>();
    // The body is already on the object when the script is added, and one frame is enough for the
    // script to freeze it.
    piece->addComponent<BikeRotationScript>();
    run(1);
    EXPECT_TRUE(body.freezeRotation());
}

TEST_F(BikeRotationScriptTest, RKeyTogglesTheSelfTurning) {
    run(1);
    tapKey(Key::R);
    EXPECT_TRUE(spinner->autoRotateOn);
    EXPECT_TRUE(spinner->rkeyActive);
    run(60);
    EXPECT_GT(spinner->velocityX, 0.0f);
    tapKey(Key::R);
    EXPECT_FALSE(spinner->autoRotateOn);
    EXPECT_FALSE(spinner->rkeyActive);
}

// Holding left Shift turns fast; letting go goes back to the old speed, and stops the turning
// unless "R" had switched it on.
TEST_F(BikeRotationScriptTest, LeftShiftTurnsFastWhileHeld) {
    for (bool turningBefore : {false, true}) {
        SCOPED_TRACE(turningBefore ? "R had switched the turning on" : "not turning before");
        run(1);
        // Both rounds share one spinner, so R is tapped only when its state differs from the
        // wanted one: not in the first round, once in the second.
        if (turningBefore != spinner->autoRotateOn) tapKey(Key::R);
        input->pressKey(Key::LeftShift);
        run(1);
        EXPECT_TRUE(spinner->faster);
        EXPECT_TRUE(spinner->autoRotateOn);
        EXPECT_FLOAT_EQ(spinner->autoRotateSpeed, 5.0f);
        input->releaseKey(Key::LeftShift);
        run(1);
        EXPECT_FALSE(spinner->faster);
        EXPECT_FLOAT_EQ(spinner->autoRotateSpeed, 1.5f);
        EXPECT_EQ(spinner->autoRotateOn, turningBefore);
    }
}

// The showpiece turns with the finger, the camera orbit the other way.
TEST_F(BikeRotationScriptTest, DragTurnsTheOtherWayThanTheCameraOrbit) {
    auto cam = engine.createObject("Orbit camera");
    auto& orbit = cam->addComponent<garagecamer>();
    orbit.target = target->refAs<GameObject>();
    run(1);
    const float spinnerYaw = spinner->rotationYAxis, orbitYaw = orbit.rotationYAxis;
    drag(kFinger, {10.0f, 0.0f}, 10);
    EXPECT_LT(spinner->rotationYAxis, spinnerYaw);
    EXPECT_GT(orbit.rotationYAxis, orbitYaw);
    // The two yaws start apart, at 35 and about -44.3 degrees, so their changes are compared and
    // not the angles.
    EXPECT_NEAR(spinner->rotationYAxis - spinnerYaw, -(orbit.rotationYAxis - orbitYaw), 1e-3f);
}

// The yaw counts from the target's heading, and the object circles the target at `distance`.
TEST_F(BikeRotationScriptTest, CirclesTheTargetFromItsHeading) {
    target->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    run(1);
    const Transform& self = cameraObject->transform();
    EXPECT_NEAR(glm::length(self.position() - target->transform().position()), 2.0f, 1e-4f);
    // The target's heading of 30 plus the script's own yaw of 35 gives 65.
    EXPECT_NEAR(self.eulerAngles().y, 65.0f, 1e-2f);
    EXPECT_NEAR(self.eulerAngles().x, 20.0f, 1e-2f);
}

TEST_F(BikeRotationScriptTest, LevelSelectionHoldsTheFixedTilt) {
    spinner->isLevelSelection = true;
    target->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    run(1);
    const Quat expected = math::euler(-94.0f, -90.0f, 65.0f);
    // A quaternion and its negative are the same rotation, so a match gives a dot product of 1 or
    // -1, hence the absolute value. The yaw of 65 is again 30 + 35.
    EXPECT_NEAR(std::abs(glm::dot(cameraObject->transform().rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(cameraObject->transform().position() - target->transform().position()), 2.0f,
                1e-4f);
}

}  // namespace
}  // namespace rf::testing
