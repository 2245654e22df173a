// How one physics step moves a body: gravity, drag, force modes, inertia, frozen axes,
// the angular cap, kinematic bodies and transform writes.
#include <cmath>

#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

// Checks the arithmetic of a physics step by setting up one or a few bodies, stepping the engine
// and comparing the result with a value worked out by hand. The expectations rest on one order
// within a step: forces change velocity, drag scales it, and the new velocity moves the body. Most
// tests use a body without a collider, so contacts cannot disturb the numbers, and the later ones
// add shapes, contacts and scene loads. This constant has to equal the frame length used by
// steps(), or the expected values no longer match.
constexpr float kDt = 0.02f;

class PhysicsMotion : public PhysicsScene {};

TEST_F(PhysicsMotion, FreeFallForOneSecond) {
    Rigidbody& rb = freeBody();
    steps(50);
    // Velocity first, then position, per step: y = -g dt^2 n(n+1)/2.
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-4f);
    // Gives -5.003 m where the continuous formula gives -4.905, so the tolerance of 1e-3 tells the
    // two integration schemes apart.
    EXPECT_NEAR(rb.transform().position().y, -9.81f * kDt * kDt * 50 * 51 / 2, 1e-3f);
    EXPECT_FLOAT_EQ(rb.transform().position().x, 0.0f);
}

TEST_F(PhysicsMotion, GravityIsGlobalAndCanBeSwitchedOffPerBody) {
    Rigidbody& falling = freeBody("Falling");
    Rigidbody& floating = freeBody("Floating");
    floating.setUseGravity(false);
    // Set after both bodies exist, so it must reach bodies already in the world. Ten steps at 5
    // m/s² give 1 m/s.
    Physics::setGravity(Vec3(0.0f, -5.0f, 0.0f));
    steps(10);
    EXPECT_NEAR(falling.velocity().y, -1.0f, 1e-5f);
    EXPECT_EQ(floating.velocity(), Vec3(0.0f));
    EXPECT_EQ(floating.transform().position(), Vec3(0.0f));
}

struct DragCase {
    float drag;
    float factorAfter50Steps;  // v(1 s) / v(0)
};
// The parameter interface is mixed in separately because the base fixture already derives from
// testing::Test.
class DragDecay : public PhysicsMotion, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragDecay, VelocityShrinksByOneMinusDragTimesDtEachStep) {
    const DragCase c = GetParam();
    Rigidbody& rb = freeBody();
    rb.setUseGravity(false);
    rb.setDrag(c.drag);
    rb.setAngularDrag(c.drag);
    rb.setVelocity(Vec3(10.0f, 0.0f, 0.0f));
    // 5 rad/s stays below the default angular cap of 7, so drag alone changes the spin.
    rb.setAngularVelocity(Vec3(0.0f, 0.0f, 5.0f));
    steps(50);
    EXPECT_NEAR(rb.velocity().x / 10.0f, c.factorAfter50Steps, 5e-4f);
    EXPECT_NEAR(rb.angularVelocity().z / 5.0f, c.factorAfter50Steps, 5e-4f);
}

// Each factor is (1 - d * 0.02)^50: for d = 1 that is 0.98^50 = 0.3642. At d = 60 the bracket
// would be -0.2, and the expected 0 means that it must stop at zero and not reverse the motion.
INSTANTIATE_TEST_SUITE_P(PhysicsTable, DragDecay,
                         ::testing::Values(DragCase{0.05f, 0.9512f}, DragCase{1.0f, 0.3642f},
                                           DragCase{2.0f, 0.1299f}, DragCase{2.5f, 0.0769f},
                                           DragCase{4.0f, 0.0155f}, DragCase{5.0f, 0.0052f},
                                           DragCase{15.0f, 0.0f}, DragCase{60.0f, 0.0f}));

TEST_F(PhysicsMotion, DragActsAfterTheStepsForces) {
    // Under a constant force the terminal speed is F/m * dt * (1 - d dt) / (d dt).
    Rigidbody& rb = freeBody();
    rb.setUseGravity(false);
    rb.setDrag(15.0f);
    for (int i = 0; i < 200; ++i) {
        // Added again for each step, because a force acts for one step only.
        rb.addForce(Vec3(10.0f, 0.0f, 0.0f));
        steps(1);
    }
    const float k = 1.0f - 15.0f * kDt;
    // With k = 0.7 the speed settles at 0.2 * 0.7 / 0.3 = 0.467. If drag came before the force, it
    // would settle at 0.2 / 0.3 = 0.667.
    EXPECT_NEAR(rb.velocity().x, 10.0f * kDt * k / (1.0f - k), 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vec3 input;
    Vec3 expectedDv;  // on a 2 kg body, from one application
};
class ForceModes : public PhysicsMotion, public ::testing::WithParamInterface<ForceCase> {};

// On 2 kg, a force of 100 gives 100 / 2 * 0.02 = 1 m/s and an impulse of 50 gives 50 / 2 = 25.
// Acceleration skips the mass, and velocity change skips both mass and time.
TEST_P(ForceModes, OneApplicationChangesVelocityOnce) {
    const ForceCase c = GetParam();
    Rigidbody& rb = freeBody("Body", 2.0f);
    rb.setUseGravity(false);
    rb.addForce(c.input, c.mode);
    steps(1);
    EXPECT_NEAR(glm::length(rb.velocity() - c.expectedDv), 0.0f, 1e-5f) << c.name;
    // No new force is added for these steps, so a speed that changes now means the first one was
    // kept.
    steps(3);
    EXPECT_NEAR(glm::length(rb.velocity() - c.expectedDv), 0.0f, 1e-5f) << c.name << " acted more than once";
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsTable, ForceModes,
    ::testing::Values(ForceCase{"force", ForceMode::Force, {100, 0, 0}, {1, 0, 0}},
                      ForceCase{"acceleration", ForceMode::Acceleration, {0, -50, 0}, {0, -1, 0}},
                      ForceCase{"impulse", ForceMode::Impulse, {50, 150, 0}, {25, 75, 0}},
                      ForceCase{"velocity change", ForceMode::VelocityChange, {0.5f, 1, 0}, {0.5f, 1, 0}}),
    [](const auto& info) {
        // GoogleTest allows no spaces in a test name, so this one label is replaced.
        return std::string(info.param.name == std::string("velocity change") ? "velocityChange"
                                                                             : info.param.name);
    });

// With I = 1/3 the expected spins are 0.6, 0.2, 30 and 10 rad/s, in the order of the table.
TEST_F(PhysicsMotion, TorqueModesGoThroughTheInertiaOnlyForForceAndImpulse) {
    struct Case {
        ForceMode mode;
        float expectedDw;  // about z, for a torque of 10 on a 2 kg unit cube (I = m/6)
    } cases[] = {{ForceMode::Force, 10 * kDt / (2.0f / 6)},
                 {ForceMode::Acceleration, 10 * kDt},
                 {ForceMode::Impulse, 10 / (2.0f / 6)},
                 {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        GameObject& o = box("Cube", Vec3(0.0f), Vec3(1.0f), 2.0f);
        Rigidbody& rb = *o.getComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setAngularDrag(0.0f);
        // The impulse and velocity-change cases exceed the default cap of 7, which would cut their
        // results short.
        rb.setMaxAngularVelocity(1000.0f);
        rb.addTorque(Vec3(0.0f, 0.0f, 10.0f), c.mode);
        steps(1);
        EXPECT_NEAR(rb.angularVelocity().z, c.expectedDw, 1e-3f * c.expectedDw);
        engine.destroy(o);
    }
}

TEST_F(PhysicsMotion, ForceAddedOutsideTheStepsActsOnTheFirstStepOfTheFrameOnly) {
    Rigidbody& rb = freeBody("Body", 2.0f);
    rb.setUseGravity(false);
    rb.addForce(Vec3(100.0f, 0.0f, 0.0f));
    // Acting on all three steps would give 3 m/s instead of 1.
    engine.frame(0.06);  // three steps
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

struct InertiaCase {
    const char* name;
    float mass;
    Vec3 expected;  // principal moments, kg m^2
};

TEST_F(PhysicsMotion, InertiaComesFromTheCollidersAndScalesWithMass) {
    GameObject& brick = object("Brick");
    brick.addComponent<BoxCollider>().setSize(Vec3(1, 2, 3));
    GameObject& ball = object("Ball");
    ball.addComponent<SphereCollider>().setRadius(0.5f);
    GameObject& pill = object("Pill");
    CapsuleCollider& capsule = pill.addComponent<CapsuleCollider>();
    capsule.setRadius(0.5f);
    // The height includes both caps, so 2 - 2 * 0.5 leaves a cylinder of length 1.
    capsule.setHeight(2.0f);
    GameObject& hull = object("Hull");
    auto cube = std::make_shared<PhysicsMesh>();
    // The three low bits of i pick the signs of x, y and z: i = 5 gives (0.5, -0.5, 0.5). No
    // indices are set, since the convex hull needs only the points.
    for (int i = 0; i < 8; ++i)
        cube->vertices.push_back(Vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f));
    MeshCollider& mesh = hull.addComponent<MeshCollider>();
    mesh.setMesh(cube);
    mesh.setConvex(true);
    // Solid capsule, r = 0.5, cylinder 1: 60 % of the volume in the cylinder, 40 % in the caps.
    const InertiaCase cases[] = {{"box", 12.0f, {13.0f, 10.0f, 5.0f}},
                                 {"sphere", 1.0f, {0.1f, 0.1f, 0.1f}},
                                 {"capsule", 1.0f, {0.3025f, 0.115f, 0.3025f}},
                                 {"convex hull of a unit cube", 6.0f, {1.0f, 1.0f, 1.0f}}};
    GameObject* objects[] = {&brick, &ball, &pill, &hull};
    for (int i = 0; i < 4; ++i) {
        Rigidbody& rb = objects[i]->addComponent<Rigidbody>();
        rb.setMass(cases[i].mass);
        EXPECT_NEAR(glm::length(rb.inertiaTensor() - cases[i].expected), 0.0f, 1e-4f) << cases[i].name;
        // The tensor must follow a later mass change at once, with no step between. The tolerance
        // grows by the same factor of four.
        rb.setMass(cases[i].mass * 4);
        EXPECT_NEAR(glm::length(rb.inertiaTensor() - cases[i].expected * 4.0f), 0.0f, 4e-4f) << cases[i].name;
    }
}

TEST_F(PhysicsMotion, CentreOfMassIsTheVolumeWeightedCentreOfTheSolidColliders) {
    GameObject& root = object("Root");
    root.addComponent<BoxCollider>().setSize(Vec3(1.0f));  // volume 1 at the origin
    GameObject& child = object("Child", Vec3(3.0f, 0.0f, 0.0f), &root.transform());
    child.addComponent<BoxCollider>().setSize(Vec3(2.0f, 1.0f, 1.0f));  // volume 2 at x = 3
    GameObject& zone = object("Zone", Vec3(-10.0f, 0.0f, 0.0f), &root.transform());
    zone.addComponent<BoxCollider>().setIsTrigger(true);  // triggers weigh nothing
    // Added after the colliders, so the body has to pick up those already on its object and its
    // children.
    Rigidbody& rb = root.addComponent<Rigidbody>();
    // (1 * 0 + 2 * 3) / 3 = 2. The trigger at x = -10 would pull this far to the left if it
    // counted.
    EXPECT_NEAR(glm::length(rb.centerOfMass() - Vec3(2.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(child.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
    // The trigger adds no mass but still belongs to the body.
    EXPECT_EQ(zone.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
}

TEST_F(PhysicsMotion, FrozenWorldAxesNeverMoveUnderOffAxisForcesAndContacts) {
    GameObject& ramp = box("Ramp", Vec3(0.0f, -1.0f, 0.0f), Vec3(6.0f, 0.5f, 6.0f));
    // The tilt gives contact normals with a z part, so contacts as well as the added forces push
    // along the frozen axis.
    ramp.transform().setRotation(math::euler(25.0f, 0.0f, 10.0f));  // slopes along z as well
    GameObject& o = box("Bike", Vec3(0.3f, 1.0f, 0.7f), Vec3(1.0f, 0.5f, 0.5f), 2.0f);
    Rigidbody& rb = *o.getComponent<Rigidbody>();
    rb.setConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                      RigidbodyConstraints::FreezeRotationY);
    rb.setVelocity(Vec3(1.0f, 1.0f, 1.0f));
    // The frozen component is dropped when the velocity is set, before any step.
    EXPECT_EQ(rb.velocity().z, 0.0f);
    for (int i = 0; i < 150; ++i) {
        rb.addForce(Vec3(3.0f, 0.0f, 40.0f));
        rb.addTorque(Vec3(5.0f, 5.0f, 1.0f));
        steps(1);
    }
    // Compared exactly: a frozen coordinate must not pick up even a rounding error over 150 steps.
    EXPECT_EQ(o.transform().position().z, 0.7f);
    const Quat q = o.transform().rotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_EQ(rb.angularVelocity().x, 0.0f);
    EXPECT_EQ(rb.angularVelocity().y, 0.0f);
    // Guards against passing with a body that cannot turn at all.
    EXPECT_GT(std::fabs(rb.angularVelocity().z) + std::fabs(q.z), 0.0f);  // it does turn about z
}

TEST_F(PhysicsMotion, LockingRotationStopsASpinUntilTorquesSpinItAgain) {
    Rigidbody& wheel = freeBody("Wheel");
    wheel.setUseGravity(false);
    wheel.setAngularVelocity(Vec3(0.0f, 0.0f, 5.0f));
    wheel.setFreezeRotation(true);
    steps(1);
    EXPECT_EQ(wheel.angularVelocity(), Vec3(0.0f));
    wheel.setFreezeRotation(false);
    steps(1);
    // The old spin of 5 must be gone for good, not held back and restored on unlocking.
    EXPECT_EQ(wheel.angularVelocity(), Vec3(0.0f));
    wheel.addTorque(Vec3(0.0f, 0.0f, 1.0f), ForceMode::VelocityChange);
    steps(1);
    // The change is 1 rad/s, and the lower bound leaves room for angular drag.
    EXPECT_GT(wheel.angularVelocity().z, 0.9f);
}

TEST_F(PhysicsMotion, AngularSpeedIsCappedPerBody) {
    Rigidbody& frame = freeBody("Frame");
    Rigidbody& wheel = freeBody("Wheel");
    wheel.setMaxAngularVelocity(88.0f);
    for (Rigidbody* rb : {&frame, &wheel}) rb->setUseGravity(false);
    for (int i = 0; i < 20; ++i) {
        // Torque on two axes shows that the cap applies to the length of the vector: 7 on each
        // axis would give about 9.9.
        frame.addTorque(Vec3(1e5f, 0.0f, 1e5f));
        wheel.addTorque(Vec3(0.0f, 0.0f, -1e5f));
        steps(1);
        // Checked after each step, so even a brief overshoot fails.
        EXPECT_LE(glm::length(frame.angularVelocity()), 7.0f + 1e-4f);
        EXPECT_LE(glm::length(wheel.angularVelocity()), 88.0f + 1e-3f);
    }
    EXPECT_NEAR(glm::length(frame.angularVelocity()), 7.0f, 1e-4f);
    EXPECT_NEAR(wheel.angularVelocity().z, -88.0f, 1e-3f);
}

TEST_F(PhysicsMotion, KinematicBodyDoesNotFallAndToggingStopsTheBody) {
    Rigidbody& rb = freeBody();
    rb.setVelocity(Vec3(4.0f, 0.0f, 0.0f));
    rb.setIsKinematic(true);
    // Switching to kinematic clears the velocity at once, and switching back does not return the
    // old 4 m/s.
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    steps(50);
    EXPECT_EQ(rb.transform().position(), Vec3(0.0f));
    rb.setIsKinematic(false);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    steps(1);
    EXPECT_NEAR(rb.velocity().y, -9.81f * kDt, 1e-5f);
}

TEST_F(PhysicsMotion, TransformWritesTeleportTheBodyAndKeepItsVelocity) {
    Rigidbody& rb = freeBody();
    rb.setUseGravity(false);
    rb.setVelocity(Vec3(3.0f, 0.0f, 0.0f));
    steps(5);
    rb.transform().setPosition(Vec3(100.0f, 5.0f, 0.0f));
    steps(1);
    // The jump adds nothing to the velocity: the step after it moves the body by the usual 3 *
    // 0.02 = 0.06 m from its new place.
    EXPECT_NEAR(rb.transform().position().x, 100.0f + 3.0f * kDt, 1e-4f);
    EXPECT_NEAR(rb.transform().position().y, 5.0f, 1e-6f);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-6f);
}

// At 40 m/s the ball moves 0.8 m per step, from y = 0.45 to about -0.35. With a radius of 0.33 it
// is then wholly below the sheet, so a check at step ends alone never sees them touch.
TEST_F(PhysicsMotion, ContinuousCollisionStopsASmallFastBodyAtAThinSurface) {
    auto sheet = std::make_shared<PhysicsMesh>();
    sheet->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    sheet->indices = {0, 2, 1, 0, 3, 2};
    object("Sheet").addComponent<MeshCollider>().setMesh(sheet);
    for (bool continuous : {false, true}) {
        GameObject& wheel = ball("Wheel", Vec3(0.0f, 0.45f, 0.0f), 0.33f);
        Rigidbody& rb = *wheel.getComponent<Rigidbody>();
        if (continuous) rb.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
        rb.setVelocity(Vec3(0.0f, -40.0f, 0.0f));
        steps(30);
        // The discrete case has to fall through. If it did not, the setup would prove nothing
        // about the continuous mode.
        EXPECT_EQ(wheel.transform().position().y > 0.0f, continuous) << "continuous " << continuous;
        engine.destroy(wheel);
        steps(1);
    }
}

TEST_F(PhysicsMotion, ConvexMeshGivenABodyFallsAndLandsOnItsHull) {
    // The top of the ground lies at y = 0.
    box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    auto tetra = std::make_shared<PhysicsMesh>();
    tetra->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    tetra->indices = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
    GameObject& rock = object("Rock", Vec3(0.0f, 3.0f, 0.0f));
    MeshCollider& mesh = rock.addComponent<MeshCollider>();
    mesh.setMesh(tetra);
    mesh.setConvex(true);
    Rigidbody& rb = rock.addComponent<Rigidbody>();
    // A tetrahedron's centroid is at the mean of its corners.
    EXPECT_NEAR(glm::length(rb.centerOfMass() - Vec3(0.25f)), 0.0f, 1e-4f);
    steps(100);
    // The bottom face contains the mesh origin, so at rest the object's y equals the ground
    // height. Falling 3 m takes about 0.8 s of the 2 s simulated.
    EXPECT_NEAR(rock.transform().position().y, 0.0f, 0.05f) << "the flat face rests on the ground";
}

TEST_F(PhysicsMotion, KinematicBodyMovedByItsTransformPushesDynamicBodies) {
    box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 10.0f));
    GameObject& pusher = box("Pusher", Vec3(-2.0f, 0.5f, 0.0f), Vec3(1.0f), 1.0f);
    pusher.getComponent<Rigidbody>()->setIsKinematic(true);
    GameObject& crate = box("Crate", Vec3(0.0f, 0.25f, 0.0f), Vec3(0.5f), 1.0f);
    for (int i = 0; i < 60; ++i) {
        // 0.05 m per step is 2.5 m/s. The pusher closes the 1.25 m gap after about 25 steps and
        // ends at x = 1 with its front face at 1.5, so the crate must be beyond that.
        pusher.transform().setPosition(pusher.transform().position() + Vec3(0.05f, 0.0f, 0.0f));
        steps(1);
    }
    EXPECT_EQ(pusher.transform().position().y, 0.5f);
    EXPECT_GT(crate.transform().position().x, 1.0f);
}

TEST_F(PhysicsMotion, GravityAndTheLayerMatrixSurviveSceneLoads) {
    engine.setSceneBuilder(
        [](Engine& e, int) {
            auto ground = e.createObject("Ground");
            ground->transform().setPosition(Vec3(0.0f, -0.5f, 0.0f));
            ground->addComponent<BoxCollider>().setSize(Vec3(10.0f, 1.0f, 10.0f));
            auto crate = e.createObject("Crate");
            crate->layer = 9;
            crate->addComponent<BoxCollider>();
            crate->addComponent<Rigidbody>();
            return true;
        },
        1);
    engine.loadSceneNow(0);
    Physics::setGravity(Vec3(0.0f, -20.0f, 0.0f));
    Physics::ignoreLayerCollision(0, 9);
    steps(5);
    // Builds the scene afresh, while gravity and the ignored pair were set before this load and
    // must still apply.
    engine.loadSceneNow(0);
    steps(1);
    // Looked up by name again, because the reload made new objects. One step from rest gives 20 *
    // 0.02 = 0.4 m/s downward.
    EXPECT_NEAR(engine.find("Crate")->getComponent<Rigidbody>()->velocity().y, -20.0f * kDt, 1e-5f);
    steps(60);
    // The crate can get this low only by passing through the ground, so the ignored pair survived
    // too.
    EXPECT_LT(engine.find("Crate")->transform().position().y, -2.0f);
}

TEST_F(PhysicsMotion, BadNumbersAreRefusedWithoutPoisoningTheBody) {
    Rigidbody& rb = freeBody();
    rb.setUseGravity(false);
    rb.setMass(-1.0f);
    // NaN fails every ordered comparison, so a plain test for negative values would let it
    // through.
    rb.setMass(std::nanf(""));
    rb.setDrag(-3.0f);
    rb.setVelocity(Vec3(std::nanf(""), 0.0f, 0.0f));
    rb.addForce(Vec3(INFINITY, 0.0f, 0.0f));
    // Gives a wrongly accepted value the chance to spread into velocity and position. The mass
    // stays 1 and the drag 0, the values from before the refused calls.
    steps(2);
    EXPECT_EQ(rb.mass(), 1.0f);
    EXPECT_EQ(rb.drag(), 0.0f);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    EXPECT_EQ(rb.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace rf::test
