/*
 * Checks how garagecamer turns a camera around a target: where it starts, how self-turning and
 * drags feed its velocities, how these die away, and which limits the pitch keeps. The tests write
 * the component's fields directly or send pointer events through Input, then run frames and
 * compare the angles with the camera's transform. A first frame has to pass before angles or
 * velocities are set up by hand, because that frame puts the start angles in place. ClampAngle is
 * tested on its own, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OrbitFixture.h"
#include "garage/OrbitDrag.h"
#include "garage/garagecamer.h"
#include "platform/render/Camera.h"

namespace rf::testing {
namespace {

class GarageCamerTest : public OrbitFixture {
  protected:
    void SetUp() override {
        OrbitFixture::SetUp();
        orbit = &cameraObject->addComponent<garagecamer>();
        orbit->target = target->refAs<GameObject>();
        orbit->distance = 3.0f;
    }
    garagecamer* orbit = nullptr;
};

TEST_F(GarageCamerTest, StartsAtTheGarageAnglesOnItsOwnObject) {
    orbit->rotationYAxis = 100.0f;  // whatever the content stored
    orbit->rotationXAxis = -5.0f;
    // Added after the orbit but before the first frame, and still expected to be found, so the
    // orbit must not look for its camera at the moment it is added.
    auto& ownCamera = cameraObject->addComponent<Camera>();
    run(1);
    EXPECT_EQ(garagecamer::ins.get(), orbit);
    EXPECT_EQ(orbit->Garage_Cam.get(), cameraObject.get());
    EXPECT_EQ(orbit->camera.get(), &ownCamera);
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, -44.281f);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 15.505f);
    EXPECT_FLOAT_EQ(orbit->autoRotateValue, 1.0f);
}

// After a frame the camera sits on the orbit at `distance` from the target and looks at it.
TEST_F(GarageCamerTest, PlacesTheCameraOnTheOrbitLookingAtTheTarget) {
    run(1);
    const Transform& cam = cameraObject->transform();
    const Vec3 toTarget = target->transform().position() - cam.position();
    EXPECT_NEAR(glm::length(toTarget), 3.0f, 1e-4f);
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // that the view runs straight through the target.
    EXPECT_NEAR(glm::dot(glm::normalize(toTarget), cam.forward()), 1.0f, 1e-5f);
    const Vec3 angles = cam.eulerAngles();
    EXPECT_NEAR(angles.x, 15.505f, 1e-3f);
    // The transform reports angles from 0 to 360, so a yaw of -44.281 reads back as 315.719.
    EXPECT_NEAR(angles.y, 360.0f - 44.281f, 1e-3f);
}

TEST_F(GarageCamerTest, MovesTheGarageCamObjectWhenOneIsSet) {
    auto other = engine.createObject("Rendering camera");
    orbit->Garage_Cam = other->refAs<GameObject>();
    run(2);
    EXPECT_NEAR(glm::length(target->transform().position() - other->transform().position()), 3.0f, 1e-4f);
    // The orbit's own object was never moved, so it must still be at the origin.
    EXPECT_EQ(cameraObject->transform().position(), Vec3(0.0f));
}

// The browse arrows set the self-turning speed: "Next" -2.5, "Prev" +2.5.
TEST_F(GarageCamerTest, NextAndPrevTurnTheCameraOppositeWays) {
    struct Case {
        const char* button;
        float speed;
        float turnSign;
    };
    for (const Case& c : {Case{"Next", -2.5f, -1.0f}, Case{"Prev", 2.5f, 1.0f}}) {
        SCOPED_TRACE(c.button);
        run(1);
        // The rounds share one orbit. Without this the velocity left by "Next" would work against
        // "Prev" at the start of its round.
        orbit->velocityX = 0.0f;
        orbit->autoRotateOn = true;
        orbit->autoRotateSpeed = c.speed;
        const float yawBefore = orbit->rotationYAxis;
        const Vec3 placeBefore = cameraObject->transform().position();
        run(240);
        // Multiplying by the sign lets one check serve both directions: for "Next" a yaw change of
        // -40 becomes 40, which passes the limit of 30.
        EXPECT_GT((orbit->rotationYAxis - yawBefore) * c.turnSign, 30.0f);
        EXPECT_GT(orbit->velocityX * c.turnSign, 0.0f);
        EXPECT_GT(glm::length(cameraObject->transform().position() - placeBefore), 0.5f);
        orbit->autoRotateOn = false;
        orbit->rotationYAxis = garagecamer::kStartYaw;
    }
}

TEST_F(GarageCamerTest, ReverseTurnsTheSelfTurningAround) {
    run(1);
    orbit->autoRotateOn = true;
    orbit->autoRotateSpeed = 2.5f;
    orbit->autoRotateReverse = true;
    run(120);
    EXPECT_FLOAT_EQ(orbit->autoRotateValue, -1.0f);
    // The speed is still +2.5; only the reversed factor of -1 makes the velocity negative.
    EXPECT_LT(orbit->velocityX, 0.0f);
}

// Once self-turning stops, the turning velocity halves in about 0.35 s at 60 frames per second.
TEST_F(GarageCamerTest, CoastingVelocityHalvesInAboutAThirdOfASecond) {
    run(1);
    orbit->velocityX = 2.0f;
    orbit->velocityY = -1.0f;
    int frames = 0;
    // The cap of 600 frames, ten seconds, ends the loop even if the velocity does not fall.
    while (orbit->velocityX > 1.0f && frames < 600) {
        run(1);
        ++frames;
    }
    // At 60 frames per second the tolerance accepts 20 to 22 frames: 21 / 60 is 0.35 s. The
    // vertical velocity must have halved over the same frames.
    EXPECT_NEAR(frames * kFrame, 0.35, 0.03);
    EXPECT_NEAR(orbit->velocityY, -0.5f, 0.03f);
}

TEST_F(GarageCamerTest, MouseDragTurnsTheOrbitAndItCoastsAfterRelease) {
    run(1);
    const float yawBefore = orbit->rotationYAxis;
    drag(kMousePointerId, {12.0f, 0.0f}, 20);
    const float yawAtRelease = orbit->rotationYAxis;
    const float velocityAtRelease = orbit->velocityX;
    EXPECT_GT(yawAtRelease - yawBefore, 10.0f);
    EXPECT_GT(velocityAtRelease, 0.0f);
    // Half a second is longer than the halving time of about 0.35 s, so the velocity must have
    // dropped below half while the yaw still grows.
    run(30);
    EXPECT_GT(orbit->rotationYAxis, yawAtRelease) << "the orbit coasts on";
    EXPECT_LT(orbit->velocityX, velocityAtRelease / 2.0f);
}

// Dragging upward lowers the camera (the pitch falls); downward raises it.
TEST_F(GarageCamerTest, VerticalDragTiltsTheOrbit) {
    run(1);
    const float pitchBefore = orbit->rotationXAxis;
    drag(kMousePointerId, {0.0f, -10.0f}, 10);
    EXPECT_LT(orbit->rotationXAxis, pitchBefore);
    // Stops the upward coasting, which would otherwise eat into the downward drag that follows.
    orbit->velocityY = 0.0f;
    const float pitchLow = orbit->rotationXAxis;
    drag(kMousePointerId, {0.0f, 10.0f}, 10);
    EXPECT_GT(orbit->rotationXAxis, pitchLow);
}

// A finger drags at a quarter of the mouse's rate: the same movement gives a quarter of the velocity.
TEST_F(GarageCamerTest, FingerDragTurnsAtAQuarterOfTheMouseRate) {
    run(1);
    float velocity[2] = {0, 0};
    const int64_t pointers[2] = {kMousePointerId, kFinger};
    for (int i = 0; i < 2; ++i) {
        // Each pointer starts from rest, so the ratio compares the two drags alone.
        orbit->velocityX = 0.0f;
        drag(pointers[i], {8.0f, 0.0f}, 6);
        velocity[i] = orbit->velocityX;
    }
    ASSERT_GT(velocity[0], 0.0f);
    EXPECT_NEAR(velocity[1] / velocity[0], 0.25f, 1e-3f);
}

// A pointer that moves without being pressed (the mouse hovering) turns nothing.
TEST_F(GarageCamerTest, HoveringDoesNotTurnTheOrbit) {
    run(1);
    for (int i = 0; i < 10; ++i) {
        // There is no touchDown before these moves, so they count as hovering although they cover
        // 20 pixels a frame.
        input->touchMove(kMousePointerId, {640.0f + 20.0f * i, 360.0f});
        run(1);
    }
    EXPECT_FLOAT_EQ(orbit->velocityX, 0.0f);
}

TEST_F(GarageCamerTest, PitchNeverLeavesItsLimitsWhateverTheDrag) {
    struct Case {
        const char* name;
        int64_t pointer;
        Vec2 step;
    };
    for (const Case& c :
         {Case{"mouse far up", kMousePointerId, {0, -80}}, Case{"mouse far down", kMousePointerId, {0, 80}},
          Case{"finger far up", kFinger, {30, -200}}, Case{"finger far down", kFinger, {-30, 200}}}) {
        SCOPED_TRACE(c.name);
        Vec2 at{640, 360};
        input->touchDown(c.pointer, at);
        run(1);
        // The limits are checked after every frame, so a pitch that overshoots and is pulled back
        // a frame later fails too.
        for (int i = 0; i < 60; ++i) {
            at += c.step;
            input->touchMove(c.pointer, at);
            run(1);
            ASSERT_GE(orbit->rotationXAxis, -20.0f);
            ASSERT_LE(orbit->rotationXAxis, 80.0f);
        }
        input->touchUp(c.pointer, at);
        // Two more seconds let the orbit coast after the release, when leftover velocity could
        // still push the pitch past a limit.
        run(120);
        EXPECT_GE(orbit->rotationXAxis, -20.0f);
        EXPECT_LE(orbit->rotationXAxis, 80.0f);
        const float pitch = cameraObject->transform().eulerAngles().x;
        // Negative pitches read back from the top of the circle: the lower limit of -20 appears as
        // 340. Each bound has 0.01 of slack for rounding.
        EXPECT_TRUE(pitch <= 80.01f || pitch >= 339.99f) << pitch;
    }
}

// Switched off, the orbit keeps its angles: the garage logic places the camera at the home view,
// and the next opening resumes the orbit where it was.
TEST_F(GarageCamerTest, SwitchedOffItKeepsItsAnglesForTheNextOpening) {
    run(1);
    orbit->autoRotateOn = true;
    orbit->autoRotateSpeed = -2.5f;
    run(120);
    orbit->autoRotateOn = false;
    orbit->setEnabled(false);
    const float yaw = orbit->rotationYAxis, pitch = orbit->rotationXAxis;
    // Moves the camera away from the orbit. If the component took its angles back from the
    // transform, the checks below would fail.
    cameraObject->transform().setPosition({12.45419f, 9.569578f, 1.407037f});
    cameraObject->transform().setEulerAngles({15.505f, -46.514f, 0.0f});
    run(60);
    EXPECT_FLOAT_EQ(orbit->rotationYAxis, yaw);
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, pitch);
    orbit->setEnabled(true);
    // The self-turning left some velocity behind; cleared, the next frame places the camera at
    // exactly the stored yaw.
    orbit->velocityX = 0.0f;
    run(1);
    // The orbit formula: start 3 units behind the target along the local z axis, turn that offset
    // by pitch and yaw, then add the target's position.
    const Vec3 expected = math::euler(pitch, yaw, 0.0f) * Vec3(0, 0, -3.0f) + target->transform().position();
    EXPECT_LT(glm::length(cameraObject->transform().position() - expected), 1e-3f);
}

TEST_F(GarageCamerTest, WithoutATargetItLeavesTheCameraAlone) {
    orbit->target = {};
    cameraObject->transform().setPosition({1, 2, 3});
    orbit->autoRotateOn = true;
    run(30);
    EXPECT_EQ(cameraObject->transform().position(), Vec3(1, 2, 3));
}

// An angle beyond a full turn is brought back by one turn only, then clamped: -700 becomes -340
// and stays, while 725 becomes 365 and is cut to 360. With the bounds swapped, as in 10 with 80
// and -20, the minimum is the answer.
TEST(ClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c : {Case{15, -20, 80, 15}, Case{95, -20, 80, 80}, Case{-25, -20, 80, -20},
                          Case{-370, -20, 80, -10}, Case{370, -20, 80, 10}, Case{-700, -360, 360, -340},
                          Case{725, -360, 360, 360}, Case{10, 80, -20, 80}}) {
        SCOPED_TRACE(std::to_string(c.angle) + " in [" + std::to_string(c.min) + ", " +
                     std::to_string(c.max) + "]");
        EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

}  // namespace
}  // namespace rf::testing
