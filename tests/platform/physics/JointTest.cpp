// Hinges and configurable joints: holding, limits, drives, breaking and letting go.
#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

// Steps small scenes at 20 ms per frame and checks what joints do to the bodies they link. The
// fixture builds a fixed block, a box below it and a hinge on the box, and the tests then step the
// engine and read positions, angles and messages. Components report through the two file-level
// variables here, so the fixture has to clear them before a test adds any listener.
int collisionMessages = 0;
std::vector<float> breakForces;

class CollisionCounter : public Behaviour {
  public:
    void OnCollisionEnter(const Collision&) override { ++collisionMessages; }
    // Stay counts as well as Enter, so a contact that began earlier still raises the counter.
    void OnCollisionStay(const Collision&) override { ++collisionMessages; }
};

class BreakListener : public Behaviour {
  public:
    // Not an override: describe() lists it under its name, and the type must be registered for
    // that entry to be available.
    void OnJointBreak(float force) { breakForces.push_back(force); }
    static void describe(TypeBuilder<BreakListener>& t) {
        t.method("OnJointBreak", &BreakListener::OnJointBreak);
    }
};

class PhysicsJoints : public PhysicsScene {
  protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        collisionMessages = 0;
        breakForces.clear();
    }
    // A kinematic block at y = 5 and a 1 kg box below it, overlapping it by 0.3 m.
    Rigidbody& anchorBlock() {
        GameObject& top = box("Top", Vec3(0.0f, 5.0f, 0.0f), Vec3(1.0f), 1.0f);
        top.getComponent<Rigidbody>()->setIsKinematic(true);
        top.addComponent<CollisionCounter>();
        return *top.getComponent<Rigidbody>();
    }
    // At y = 4.2 the box reaches up to 4.7, past the block's underside at 4.5, so the pair would
    // collide if nothing joined them.
    GameObject& hangingBox(const Vec3& at = Vec3(0.0f, 4.2f, 0.0f)) {
        return box("Hanging", at, Vec3(1.0f), 1.0f);
    }
    // A null body leaves the reference empty, which pins the owner to a fixed point in the world.
    // The anchor is in the owner's local space.
    HingeJoint& hinge(GameObject& o, Rigidbody* to, const Vec3& anchor = Vec3(0.0f),
                      const Vec3& axis = Vec3(0, 0, 1)) {
        HingeJoint& j = o.addComponent<HingeJoint>();
        j.setConnectedBody(to ? to->refAs<Rigidbody>() : Ref<Rigidbody>());
        j.setAnchor(anchor);
        j.setAxis(axis);
        return j;
    }
};

TEST_F(PhysicsJoints, HingeHoldsTheBodiesTogetherAndDestroyedLetsThemSeparate) {
    Rigidbody& top = anchorBlock();
    GameObject& hanging = hangingBox();
    HingeJoint& j = hinge(hanging, &top);
    steps(100);
    EXPECT_NEAR(glm::length(hanging.transform().position() - Vec3(0.0f, 4.2f, 0.0f)), 0.0f, 0.02f);
    EXPECT_EQ(collisionMessages, 0) << "joined bodies do not collide";

    j.destroy();
    steps(1);  // destroyed at the end of that frame
    // The joint was still present during the previous frame, so this is the first step in which
    // the pair can collide.
    steps(1);
    EXPECT_GT(collisionMessages, 0) << "released, the overlapping bodies collide again";
    steps(60);
    EXPECT_LT(hanging.transform().position().y, 2.0f);
}

// Inertia about z is (1 + 4) / 12, so a torque of 5 turns the door at about 12 rad/s² and reaches
// 30 degrees in roughly 0.3 s. The rest of the 2 s presses it against the stop.
TEST_F(PhysicsJoints, HingeLimitsBoundTheOwnersTurnInDegrees) {
    struct Case {
        float torque;
        float expectedAngle;
    } cases[] = {{+5.0f, 30.0f}, {-5.0f, -10.0f}};
    for (const Case& c : cases) {
        GameObject& door = box("Door", Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 2.0f, 0.2f), 1.0f);
        Rigidbody& rb = *door.getComponent<Rigidbody>();
        rb.setUseGravity(false);
        HingeJoint& j = hinge(door, nullptr, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f));
        j.setUseLimits(true);
        j.setLimits({-10.0f, 30.0f});
        for (int i = 0; i < 100; ++i) {
            rb.addTorque(Vec3(0.0f, 0.0f, c.torque));
            steps(1);
        }
        EXPECT_NEAR(j.angle(), c.expectedAngle, 1.5f);
        float turned = door.transform().eulerAngles().z;
        // Maps a 0 to 360 reading onto signed degrees: 350 becomes -10, comparable with the lower
        // limit.
        if (turned > 180.0f) turned -= 360.0f;
        EXPECT_NEAR(turned, c.expectedAngle, 1.5f);
        engine.destroy(door);
        steps(1);
    }
}

// The hinge carries the 1 kg weight, about 9.81 N, so a threshold of 20 holds and one of 5 breaks.
// Once free, the weight drops about 1.8 m in 30 steps, well past -0.5.
TEST_F(PhysicsJoints, JointBreaksWhenItsForceExceedsTheThreshold) {
    registerType<BreakListener>("BreakListener");
    struct Case {
        float breakForce;
        bool breaks;
    } cases[] = {{20.0f, false}, {5.0f, true}};
    for (const Case& c : cases) {
        GameObject& weight = hangingBox(Vec3(0.0f, 0.0f, 0.0f));
        weight.addComponent<BreakListener>();
        HingeJoint& j = hinge(weight, nullptr, Vec3(0.0f, 0.5f, 0.0f));
        j.setBreakForce(c.breakForce);
        steps(30);
        EXPECT_EQ(weight.getComponent<HingeJoint>() == nullptr, c.breaks) << c.breakForce;
        EXPECT_EQ(weight.transform().position().y < -0.5f, c.breaks) << c.breakForce;
        engine.destroy(weight);
        steps(1);
    }
    // The list spans both cases, so one entry proves that the stronger joint sent nothing. The
    // value reported is the load, not the threshold of 5.
    ASSERT_EQ(breakForces.size(), 1u);
    EXPECT_NEAR(breakForces[0], 9.81f, 1.0f);
}

TEST_F(PhysicsJoints, ConfigurableDrivePullsTowardTheTargetAndRespectsItsForceCap) {
    struct Case {
        float maxForce;
        // A cap of 1 N on 1 kg gives 0.02² * 55 = 0.022 m after ten steps, just under the 0.025
        // bound.
        float minRise, maxRise;  // after 0.2 s
    } cases[] = {{kInfinity, 0.2f, 0.6f}, {1.0f, 0.0f, 0.025f}};
    for (const Case& c : cases) {
        GameObject& hips = box("Hips", Vec3(0.0f), Vec3(0.3f), 1.0f);
        hips.getComponent<Rigidbody>()->setUseGravity(false);
        ConfigurableJoint& j = hips.addComponent<ConfigurableJoint>();
        j.setXMotion(ConfigurableJointMotion::Locked);
        j.setZMotion(ConfigurableJointMotion::Locked);
        j.setAngularXMotion(ConfigurableJointMotion::Locked);
        j.setAngularYMotion(ConfigurableJointMotion::Locked);
        j.setAngularZMotion(ConfigurableJointMotion::Locked);
        j.setYDrive({200.0f, 20.0f, c.maxForce});
        steps(1);
        // Set after a step, so the target changes on a joint that is already being simulated.
        j.setTargetPosition(Vec3(0.0f, 0.5f, 0.0f));
        steps(10);
        const float rise = hips.transform().position().y;
        EXPECT_GE(rise, c.minRise) << c.maxForce;
        EXPECT_LE(rise, c.maxRise) << c.maxForce;
        steps(200);
        if (std::isinf(c.maxForce)) {
            EXPECT_NEAR(hips.transform().position().y, 0.5f, 0.01f);
            EXPECT_NEAR(hips.transform().position().x, 0.0f, 1e-3f);
        }
        engine.destroy(hips);
        steps(1);
    }
}

TEST_F(PhysicsJoints, JointWaitsForItsConnectedBodyAndFollowsItsMoves) {
    GameObject& hanging = hangingBox(Vec3(0.0f, 4.0f, 0.0f));
    GameObject& top = object("Top", Vec3(0.0f, 5.0f, 0.0f));
    top.setActive(false);
    Rigidbody& topBody = top.addComponent<Rigidbody>();
    topBody.setIsKinematic(true);
    hinge(hanging, &topBody, Vec3(0.0f, 0.5f, 0.0f));
    steps(5);
    EXPECT_LT(hanging.transform().position().y, 4.0f)
        << "not held while its connected body is out of the world";
    // Undoes the fall, both place and speed, so that the joint takes hold with the grip point at y
    // = 4.5 again.
    hanging.transform().setPosition(Vec3(0.0f, 4.0f, 0.0f));
    hanging.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
    top.setActive(true);
    steps(5);
    top.transform().setPosition(Vec3(1.0f, 5.0f, 0.0f));
    steps(60);
    // The box may swing after the jump, so the test follows the anchor point, which must stay 0.5
    // below the block's centre, and not the box's own position.
    const Vec3 grip = hanging.transform().transformPoint(Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_NEAR(glm::length(grip - Vec3(1.0f, 4.5f, 0.0f)), 0.0f, 0.03f);
}

}  // namespace
}  // namespace rf::test
