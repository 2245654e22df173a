// The physics step's drive, brake and stabilisers on a bike floating without gravity: the
// rear-wheel lock, the front-wheel drive with its boost, the wheels' spin cap, and the levelling
// steps of the level-9 zones and of a punch.
#include "RidingTestRig.h"
#include "platform/animation/Animator.h"

namespace rf::test {
namespace {

class MotorcycleDriveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bike = w.makeBike(Vec3(0.0f), false);
        bike.frontWheel->setMass(10.0f);  // one drive impulse stays well under the spin cap
    }
    // Holds the controls for a frame (sampled), then runs the physics step that uses them.
    void hold(bool throttle, bool brake) {
        w.gm->isThrottleforward = throttle;
        w.gm->isBrakebackward = brake;
        w.frames(1);
    }
    float frontSpinOfOneDriveStep() {
        hold(true, false);
        bike.frontWheel->setAngularVelocity(Vec3(0.0f));
        w.frames(1);
        return bike.frontWheel->angularVelocity().z;
    }

    RidingWorld w;
    TestBike bike;
};

TEST_F(MotorcycleDriveTest, BrakeLocksTheRearWheelWhileHeld) {
    hold(false, true);
    bike.rearWheel->setAngularVelocity(Vec3(0, 0, -30.0f));
    w.frames(2);
    EXPECT_NEAR(bike.rearWheel->angularVelocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(bike.frontWheel->angularVelocity().z, 0.0f, 1e-3f);

    hold(false, false);
    w.frames(1);  // the step after the release unlocks it
    bike.rearWheel->setAngularVelocity(Vec3(0, 0, -30.0f));
    w.frames(2);
    EXPECT_LT(bike.rearWheel->angularVelocity().z, -20.0f) << "released, the rear wheel turns freely again";

    // Throttle and brake together: the drive unlocks the wheels, the brake locks the rear again.
    hold(true, true);
    w.frames(2);
    EXPECT_NEAR(bike.rearWheel->angularVelocity().z, 0.0f, 1e-3f);
    EXPECT_LT(bike.frontWheel->angularVelocity().z, -1.0f);
}

TEST_F(MotorcycleDriveTest, FrontWheelDriveGrowsWithSpeedAndBoost) {
    const float plain = frontSpinOfOneDriveStep();
    ASSERT_LT(plain, -0.5f);  // a negative spin drives the bike forward
    struct Case {
        float speed, boost;
    } cases[] = {{88.0f, 2.0f}, {88.0f, 3.0f}, {44.0f, 1.0f}, {44.0f, 1.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " boost " << c.boost);
        bike.mc->speed = c.speed;
        bike.mc->boost = c.boost;
        EXPECT_NEAR(frontSpinOfOneDriveStep() / plain, c.speed / 88.0f * c.boost, 1e-3f);
    }
}

TEST_F(MotorcycleDriveTest, ALaterSpeedChangeKeepsTheWheelsSpinCapOfTheStart) {
    bike.mc->speed = 20.0f;  // a speed zone, after the bike has started
    hold(true, false);
    for (Rigidbody* wheel : {bike.frontWheel, bike.rearWheel}) wheel->setAngularVelocity(Vec3(0, 0, -300.0f));
    w.frames(1);
    for (Rigidbody* wheel : {bike.frontWheel, bike.rearWheel}) {
        SCOPED_TRACE(wheel->gameObject().name);
        EXPECT_NEAR(wheel->angularVelocity().z, -88.0f, 2.0f);
    }
}

// The pitch the body has after one physics step that starts at `from` degrees and levels toward
// 5 degrees with parameter t (a normalised interpolation of the two orientations).
float levelledPitch(float from, float t) {
    const Quat a = math::euler(0.0f, 0.0f, from), b = math::euler(0.0f, 0.0f, 5.0f);
    const Quat q = glm::normalize(Quat(a.w + (b.w - a.w) * t, 0.0f, 0.0f, a.z + (b.z - a.z) * t));
    return 2.0f * std::atan2(q.z, q.w) * math::kRad2Deg;
}

TEST_F(MotorcycleDriveTest, StabilisersLevelTheBikeOnlyWhileNoLeanIsHeld) {
    constexpr float kFrom = 160.0f;
    struct Case {
        const char* name;
        bool level9, punch, inAir, lean;
        std::vector<float> steps;  // interpolation parameters, in order
    } cases[] = {
        {"level-9 zone", true, false, false, false, {20 * kFrame}},
        {"level-9 zone in the air", true, false, true, false, {20 * kFrame}},
        {"punched, in the air", false, true, true, false, {25 * kFrame}},
        {"punched, on the ground", false, true, false, false, {}},
        {"both, in the air", true, true, true, false, {20 * kFrame, 25 * kFrame}},
        {"both, lean held", true, true, true, true, {}},
    };
    // No lean torque and no assist torque: only the stabilisers turn the bike.
    Motorcycle_Controller::isControllable = false;
    bike.mc->groundedWeightFactor = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.gm->isleftside = c.lean;
        w.frames(1);
        bike.mc->is_OverrideControlsLevel9 = c.level9;
        bike.mc->is_OverrideControlPunch = c.punch;
        bike.mc->inAir = c.inAir;
        setPitch(*bike.body, kFrom);
        w.frames(1);
        float expected = kFrom;
        for (float t : c.steps) expected = levelledPitch(expected, t);
        EXPECT_NEAR(bike.body->transform().eulerAngles().z, expected, 0.05f);
    }
}

// A wheel struck by a punch: the punch levelling opens a tenth of a second later and closes
// three seconds after that.
TEST_F(MotorcycleDriveTest, APunchOpensThePunchLevellingFromATenthToThreeSecondsAndATenth) {
    GameObject& holder = w.object("PunchHolder", Vec3(-0.7f, -0.5f, 0.0f));
    GameObject& glove = w.object("Glove", Vec3(-0.7f, -0.5f, 0.0f), &holder.transform());
    glove.tag = "punch";
    glove.addComponent<BoxCollider>().setSize(Vec3(0.4f, 0.2f, 1.0f));
    glove.addComponent<Animator>();
    w.object("Arm", Vec3(-0.7f, -1.5f, 0.0f), &holder.transform()).addComponent<Animator>();
    bike.rearWheel->setVelocity(Vec3(0, -3.0f, 0));  // the rear wheel drops onto the glove

    int struck = -1;
    for (int frame = 0; frame < 50 && struck < 0; ++frame) {
        w.frames(1);
        if (!glove.getComponent<BoxCollider>()->enabled()) struck = frame;
    }
    ASSERT_GE(struck, 0) << "the wheel never reached the punch";
    struct Check {
        double after;  // seconds after the strike
        bool open;
    } checks[] = {{0.06, false}, {0.14, true}, {3.04, true}, {3.14, false}};
    double elapsed = 0.0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.after);
        const int n = static_cast<int>((c.after - elapsed) / kFrame + 0.5);
        w.frames(n);
        elapsed += n * kFrame;
        EXPECT_EQ(bike.mc->is_OverrideControlPunch, c.open);
    }
}

}  // namespace
}  // namespace rf::test
