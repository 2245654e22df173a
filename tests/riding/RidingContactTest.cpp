// The wheels' ground state from their contacts, punches, and the rider's body parts.
#include "RidingTestRig.h"
#include "platform/animation/Animator.h"
#include "riding/collide.h"
#include "riding/player.h"

namespace rf::test {
namespace {

class RidingContactTest : public ::testing::Test {
  protected:
    void SetUp() override {
        w.groundBox("Ground", 0.0f);
        bike = w.makeBike(Vec3(0, 0.5f, 0));  // wheels 0.5 above the ground
        for (Rigidbody* rb : {bike.body, bike.frontFork, bike.rearFork}) rb->setIsKinematic(true);
        PhysicsSettings::global().setGravity(Vec3(0, -9.81f, 0));
    }
    void lift(Rigidbody& wheel, float y) {
        wheel.transform().setPosition(Vec3(wheel.transform().position().x, y, 0));
        wheel.setVelocity(Vec3(0.0f));
    }
    bool grounded() const { return bike.mc->onGround && !bike.mc->inAir; }

    RidingWorld w;
    TestBike bike;
};

TEST_F(RidingContactTest, BothWheelsLandingInOneStepGroundTheBike) {
    collide::isFrontWheel = collide::isrearWheel = false;  // as after a jump
    bike.mc->onGround = false;
    bike.mc->inAir = true;
    for (int i = 0; i < 40 && !grounded(); ++i) w.frames(1);
    EXPECT_TRUE(grounded());
    EXPECT_TRUE(collide::isFrontWheel);
    EXPECT_TRUE(collide::isrearWheel);
}

TEST_F(RidingContactTest, TheStateHoldsWhileBothWheelsKeepTouchingAndFlipsWhenBothLeave) {
    w.frames(40);  // both down; the flags were true from the start, so nothing was written
    EXPECT_FALSE(bike.mc->onGround);
    EXPECT_FALSE(bike.mc->inAir);

    lift(*bike.frontWheel, 3.0f);  // a wheelie: only the rear wheel touches
    w.frames(2);
    EXPECT_FALSE(collide::isFrontWheel);
    EXPECT_TRUE(grounded());

    lift(*bike.rearWheel, 3.0f);
    lift(*bike.frontWheel, 3.0f);
    w.frames(2);
    EXPECT_FALSE(collide::isrearWheel);
    EXPECT_TRUE(bike.mc->inAir);
    EXPECT_FALSE(bike.mc->onGround);
}

TEST(RidingPunchTest, PushesDependOnTheLevel) {
    const Vec3 up(0, 1, 0), right(1, 0, 0);
    EXPECT_EQ(punchPushesFor(12).count, 1);
    EXPECT_EQ(punchPushesFor(12).push[0], up * 70.0f * 285.0f);
    EXPECT_EQ(punchPushesFor(7).push[0], up * 95.0f * 205.0f);
    EXPECT_EQ(punchPushesFor(7).push[1], right * 105.0f * 50.0f);
    EXPECT_EQ(punchPushesFor(14).push[0], right * 100.0f * 45.0f);
    EXPECT_EQ(punchPushesFor(3).count, 1);
    EXPECT_EQ(punchPushesFor(3).push[0], up * 65.0f * 270.0f);
}

// A punch obstacle: a holder whose child 0 is the glove (tag "punch", with its collider) and
// child 1 the arm; both carry animators, switched off until a wheel strikes the glove.
struct Punch {
    GameObject* holder = nullptr;
    GameObject* glove = nullptr;
    GameObject* arm = nullptr;
    Collider& collider() const { return *glove->getComponent<BoxCollider>(); }
    bool armAnimating() const { return arm->getComponent<Animator>()->enabled(); }
};

Punch punchUnder(RidingWorld& w, float x, float topY) {
    Punch p;
    p.holder = &w.object("PunchHolder", Vec3(x, topY - 0.1f, 0.0f));
    p.glove = &w.object("Glove", Vec3(x, topY - 0.1f, 0.0f), &p.holder->transform());
    p.glove->tag = "punch";
    p.glove->addComponent<BoxCollider>().setSize(Vec3(0.4f, 0.2f, 1.0f));
    p.arm = &w.object("Arm", Vec3(x, topY - 1.0f, 0.0f), &p.holder->transform());
    for (GameObject* o : {p.glove, p.arm}) o->addComponent<Animator>().setEnabled(false);
    return p;
}

// The rear wheel drops onto one punch, which opens under it, and onto a second one below
// within the 1.5 s: each punch closes again and stops its arm after its own 1.5 s.
TEST(RidingPunchTest, EachPunchStruckClosesAgainAfterItsOwnTime) {
    RidingWorld w;
    TestBike bike = w.makeBike(Vec3(0, 0.5f, 0));
    for (Rigidbody* rb : {bike.body, bike.frontFork, bike.rearFork}) rb->setIsKinematic(true);
    bike.frontWheel->setIsKinematic(true);
    PhysicsSettings::global().setGravity(Vec3(0, -9.81f, 0));
    const float rearX = bike.rearWheel->transform().position().x;
    Punch upper = punchUnder(w, rearX, 0.3f);
    Punch lower = punchUnder(w, rearX, -0.6f);

    int frame = 0, upperStruck = -1, lowerStruck = -1;
    for (; frame < 200; ++frame) {
        w.frames(1);
        if (upperStruck < 0 && !upper.collider().enabled()) upperStruck = frame;
        if (lowerStruck < 0 && !lower.collider().enabled()) lowerStruck = frame;
        if (lowerStruck >= 0) break;
    }
    ASSERT_GE(upperStruck, 0);
    ASSERT_GE(lowerStruck, 0);
    ASSERT_LT((lowerStruck - upperStruck) * kFrame, 1.5);
    EXPECT_TRUE(upper.armAnimating());
    EXPECT_TRUE(upper.glove->getComponent<Animator>()->enabled());

    w.frames(static_cast<int>(1.5 / kFrame) - (frame - upperStruck) + 2);
    EXPECT_TRUE(upper.collider().enabled());
    EXPECT_FALSE(upper.armAnimating());
    w.frames(static_cast<int>(1.5 / kFrame));
    EXPECT_TRUE(lower.collider().enabled());
    EXPECT_FALSE(lower.armAnimating());
}

TEST_F(RidingContactTest, ARiderPartHittingTheWorldWrecksTheBikeButAnotherBikeNever) {
    GameObject& hips = bike.hips->gameObject();
    hips.addComponent<player>();
    bike.hips->destroy();
    GameObject& otherBike = w.object("Bike7(Clone)");
    GameObject& deck = w.object("Deck", Vec3(-0.15f, 1.2f, 0.0f), &otherBike.transform());
    deck.addComponent<BoxCollider>().setSize(Vec3(0.6f, 0.2f, 1.0f));

    w.frames(40);  // the hips fall onto the other bike
    EXPECT_LT(hips.transform().position().y, 1.5f);
    EXPECT_FALSE(Motorcycle_Controller::crash);

    deck.getComponent<BoxCollider>()->setEnabled(false);
    for (int i = 0; i < 80 && !Motorcycle_Controller::crash; ++i) w.frames(1);
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_FALSE(bike.mc->audioSource->enabled());
    EXPECT_FALSE(w.gm->HUDPanel->activeSelf());
}

}  // namespace
}  // namespace rf::test
