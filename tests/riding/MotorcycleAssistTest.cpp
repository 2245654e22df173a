// The physics step's torques: the wheelie limiter's bands at their edges and the lean table.
#include "RidingTestRig.h"
#include "platform/input/Input.h"

namespace rf::test {
namespace {

constexpr float kStep = 0.02f;

// Compares the spin after a single physics step with the spin worked out from the expected torque.
// The input system has to be in the engine for the tilt rows to work.
class MotorcycleAssistTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.engine.addSystem(input);
        bike = w.makeBike(Vec3(0.0f), false);
        bike.body->setMass(200.0f);  // keeps the lean torques under the body's spin cap
        Probe& probe = w.object("Probe").addComponent<Probe>();
        // Copies both spins during the frame's update, so the tests read the values belonging to
        // that frame's step.
        probe.onUpdate = [this] {
            bodySpin = bike.body->angularVelocity().z;
            frontWheelSpin = bike.frontWheel->angularVelocity().z;
        };
    }
    // The spin one step of torque tau gives the body (angular drag 2 after the torque).
    float bodySpinFor(float tau) const {
        // Torque times the step over inertia gives the spin, and angular drag then takes its
        // share: with a drag of 2 the factor is 1 - 2 * 0.02 = 0.96.
        return tau * kStep / bike.body->inertiaTensor().z * (1.0f - bike.body->angularDrag() * kStep);
    }
    float wheelSpinForImpulse(float impulse) const {
        // An impulse changes the spin at once, so unlike bodySpinFor there is no factor of kStep.
        // Callers multiply by the step themselves.
        return impulse / bike.frontWheel->inertiaTensor().z * (1.0f - bike.frontWheel->angularDrag() * kStep);
    }
    // Holds the controls for a frame (sampled) and then runs the step that uses them.
    void stepWith(bool back, bool forward, float theta = 0.0f) {
        w.gm->isleftside = back;
        w.gm->isRightside = forward;
        setPitch(*bike.body, theta);
        w.frames(1);
        // The first frame may have turned the body and spun the wheel, so both are put back before
        // the step that is measured.
        setPitch(*bike.body, theta);
        bike.frontWheel->setAngularVelocity(Vec3(0.0f));
        w.frames(1);
    }

    RidingWorld w;
    // Built from w's engine, so it must stay declared after w.
    std::shared_ptr<Input> input = std::make_shared<Input>(&w.engine);
    TestBike bike;
    float bodySpin = 0.0f;
    float frontWheelSpin = 0.0f;
};

TEST_F(MotorcycleAssistTest, WheelieLimiterEasesTowardTheBandOfThePitch) {
    // The angles sit close on both sides of the band edges at 15, 30, 55, 85 and 117 degrees, so a
    // shifted edge fails a row.
    struct Case {
        float theta, target, rate;
        bool decays;  // above 117 the limiter only fades
    } cases[] = {
        {0.0f, 80, 2, false},        {14.99f, 80, 2, false},    {15.02f, 80, 3, false},
        {29.98f, 80, 3, false},      {30.02f, 10, 4, false},    {54.98f, 10, 4, false},
        {55.02f, 90, 5.1f, false},   {84.98f, 90, 5.1f, false}, {85.02f, 100, 4.9f, false},
        {116.98f, 100, 4.9f, false}, {117.02f, 0, 1, true},
    };
    // No ground: both rays miss, the bike is not in the air, so the limiter works.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        bike.mc->wheeeleeee = 20.0f;
        setPitch(*bike.body, c.theta);
        w.frames(1);
        // One step toward the target, starting at 20: in the first band 20 + 60 * 2 * 0.02 = 22.4,
        // in the third 20 - 10 * 4 * 0.02 = 19.2, and above 117 it fades to 19.6.
        const float expected = 20.0f + (c.target - 20.0f) * c.rate * kStep;
        EXPECT_NEAR(bike.mc->wheeeleeee, expected, 1e-4f);
    }
}

TEST_F(MotorcycleAssistTest, WheelieLimiterPushesHarderUnderThrottle) {
    struct Case {
        float theta, multiplier;
    } cases[] = {{10.0f, 1.1f}, {20.0f, 1.2f}, {40.0f, 1.35f}, {60.0f, 1.5f}, {100.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        float spin[2];
        for (int throttle = 0; throttle < 2; ++throttle) {
            w.gm->isThrottleforward = throttle == 1;
            // Lets the bike sample the throttle flag. The limiter and the pitch are reset after
            // it, so both runs measure their step from the same state.
            w.frames(1);
            bike.mc->wheeeleeee = 20.0f;
            setPitch(*bike.body, c.theta);
            w.frames(1);
            spin[throttle] = bodySpin;
        }
        EXPECT_LT(spin[0], 0.0f);  // nose down
        // Inertia, drag and the limiter's strength are the same in both runs and cancel out,
        // leaving only the throttle's multiplier.
        EXPECT_NEAR(spin[1] / spin[0], c.multiplier, 1e-3f);
    }
}

TEST_F(MotorcycleAssistTest, InTheAirTheBikeIsLevelledTowardHorizontal) {
    bike.mc->inAir = true;
    const float gwf = bike.mc->groundedWeightFactor, ws = bike.mc->wheelieStrength;
    // A nose raised by 10 degrees is pushed down, and 330, which is 30 below level, is pushed up
    // without the wheelie strength. At 120 and 299 no levelling acts. Each tau already holds one
    // factor of the step, and bodySpinFor applies another.
    struct Case {
        float theta, tau;
    } cases[] = {{10.0f, -gwf * ws * 35 * kStep}, {330.0f, gwf * 35 * kStep}, {120.0f, 0.0f}, {299.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theta);
        stepWith(false, false, c.theta);
        EXPECT_NEAR(bodySpin, bodySpinFor(c.tau), 1e-4f);
    }
}

struct LeanCase {
    const char* name;
    bool back, forward, inAir, tiltControl;
    float tilt;
    float bodyTorque;    // times the step
    float wheelImpulse;  // times the step
};

TEST_F(MotorcycleAssistTest, LeanTorquesFollowTheTable) {
    // The rays must hit, otherwise the limiter's torque would be added to the lean torque being
    // measured.
    w.groundBox("Ground", -0.05f);  // under the wheels: both rays hit, so no assists
    const float air = bike.mc->inAirRotationSpeed, gwf = bike.mc->groundedWeightFactor,
                ws = bike.mc->wheelieStrength;
    // A positive tilt leans forward, which is a negative body torque. On the ground, leaning
    // forward also spins the front wheel, by 6 * 0.02 = 0.12, while of the tilts only the backward
    // one does: 20 * -0.5 * 0.02 = -0.2.
    const LeanCase cases[] = {
        {"lean back in the air", true, false, true, false, 0, air * 145, 0},
        {"lean back on the ground", true, false, false, false, 0, gwf * 150, 0},
        {"lean forward in the air", false, true, true, false, 0, -air * 200, 0},
        {"lean forward on the ground", false, true, false, false, 0, -gwf * ws * 132, 6},
        {"both held: lean back wins", true, true, true, false, 0, air * 145, 0},
        {"tilt forward in the air", false, false, true, true, 0.5f, -0.5f * air * 120 * 2, 0},
        {"tilt back on the ground", false, false, false, true, -0.5f, 0.5f * gwf * ws * 50 * 2, 20 * -0.5f},
        {"tilt forward on the ground", false, false, false, true, 0.5f, -0.5f * gwf * ws * 50 * 2, 0},
        {"tilt control off", false, false, true, false, 0.5f, 0, 0},
    };
    for (const LeanCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every row, zero included, so that no tilt carries over from the row before.
        input->setTilt(c.tilt);
        bike.mc->inAir = c.inAir;
        bike.mc->isAccelerometer = c.tiltControl;
        stepWith(c.back, c.forward);
        // The torque is scaled by the step here and again inside bodySpinFor; the wheel's impulse
        // is scaled only once.
        EXPECT_NEAR(bodySpin, bodySpinFor(c.bodyTorque * kStep), 1e-4f);
        EXPECT_NEAR(frontWheelSpin, wheelSpinForImpulse(c.wheelImpulse * kStep), 1e-3f);
    }
}

TEST_F(MotorcycleAssistTest, HipsMoveTowardTheLeanTargets) {
    const float back = bike.mc->leanBackwardTargetPosition.x, forward = bike.mc->leanForwardTargetPosition.x;
    const float dt = static_cast<float>(kFrame), leanSpeed = bike.mc->leanSpeed;
    struct Case {
        const char* name;
        bool back, forward, throttle;
    } cases[] = {{"back", true, false, false},
                 {"back under throttle", true, false, true},
                 {"forward", false, true, false},
                 {"forward under throttle", false, true, true},
                 {"both: back, then forward", true, true, false},
                 {"neither: toward neutral", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.gm->isleftside = c.back;
        w.gm->isRightside = c.forward;
        w.gm->isThrottleforward = c.throttle;
        // Starts off centre, so that easing back to neutral gives a change to measure.
        bike.hips->setTargetPosition(Vec3(0.05f, 0.0f, 0.0f));
        w.frames(1);
        float x = 0.05f;
        if (c.back) x = math::lerp(x, back, leanSpeed * dt * (c.throttle ? 3.0f : 1.0f));
        // Starts from the result of the line above, so with both held the order matters. Without
        // throttle the forward rate leaves out leanSpeed: at 0.02 s a frame it is 3 % of the
        // remaining way.
        if (c.forward) x = math::lerp(x, forward, c.throttle ? leanSpeed * dt * 1.5f : 1.5f * dt);
        if (!c.back && !c.forward) x = math::lerp(x, 0.0f, leanSpeed * dt * 2.0f);
        EXPECT_NEAR(bike.hips->targetPosition().x, x, 1e-6f);
    }
}

}  // namespace
}  // namespace rf::test
