// What the course's obstacles do to the bike and what the bike does to them: spinning
// obstacles, the direct finish trigger, bouncing balls, the helicopter pick-up and breakable
// props.
#include "RidingTestRig.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "riding/MyControl.h"
#include "riding/player.h"
#include "riding/torque.h"

namespace rf::test {
namespace {

// Runs frames until `done` holds; false when `frames` pass first.
bool runUntil(RidingWorld& w, const std::function<bool()>& done, int frames = 100) {
    // The condition is tested before each frame, so one that already holds costs no frame. Callers
    // must clear stale state first if they mean to wait for a change.
    for (int i = 0; i < frames && !done(); ++i) w.frames(1);
    // Tested once more, so a condition that came true in the very last frame still counts.
    return done();
}

// The tag doubles as the object's name. No Rigidbody is added, so tests can take one appearing
// later as proof that the obstacle code acted on the prop.
GameObject& solidBox(RidingWorld& w, const char* tag, const Vec3& at, const Vec3& size) {
    GameObject& o = w.object(tag, at);
    o.tag = tag;
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

// ---- spinning obstacles ----

struct Spinner {
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    torque* spin = nullptr;
};

// The torque settings are written before the first frame runs. That frame may already have spun
// the body, so a caller that measures spin must zero it first.
Spinner spinner(RidingWorld& w, const Vec3& at, bool isRight, bool isBack, float speed = 3.0f) {
    Spinner s;
    s.object = &w.object("Spinner", at);
    s.body = &s.object->addComponent<Rigidbody>();
    s.object->addComponent<BoxCollider>().setSize(Vec3(1.0f));
    s.spin = &s.object->addComponent<torque>();
    s.spin->speed = speed;
    s.spin->isRight = isRight;
    s.spin->isBack = isBack;
    w.frames(1);
    return s;
}

TEST(RidingTorqueTest, ObstaclesSpinAboutTheirAxisUntilALevelPanelShows) {
    struct Case {
        const char* name;
        bool isRight, isBack;
        Vec3 axis;
    } cases[] = {{"back", false, true, Vec3(0, 0, 1)}, {"right", true, false, Vec3(-1, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RidingWorld w;
        Spinner s = spinner(w, Vec3(0.0f), c.isRight, c.isBack);
        s.body->setAngularVelocity(Vec3(0.0f));
        w.frames(10);
        const Vec3 spin = s.body->angularVelocity();
        // The speed acts as an angular acceleration: 3 over ten frames of 0.02 s gives about 0.6
        // rad/s, and the bound asks for nine tenths of that, 0.54.
        EXPECT_GT(glm::dot(spin, c.axis), 0.9f * 3.0f * 10 * kFrame);
        // Takes away the part of the spin along the axis; what remains is spin about other axes.
        EXPECT_LT(glm::length(spin - c.axis * glm::dot(spin, c.axis)), 1e-3f) << "only about its own axis";

        // Pointers to members let both panels go through the same check, each shown alone because
        // the loop hides it again at the end.
        for (Ref<GameObject> GameManager::*panel :
             {&GameManager::LevelFailedPanel, &GameManager::LevelCompletepanel}) {
            w.gm->*panel = w.object("Panel").refAs<GameObject>();
            // Zeroed after the panel shows, so the check proves that no new torque is added, not
            // that an existing spin is braked.
            s.body->setAngularVelocity(Vec3(0.0f));
            w.frames(5);
            EXPECT_LT(glm::length(s.body->angularVelocity()), 1e-4f) << "a level panel stops the spinning";
            (w.gm->*panel)->setActive(false);
        }
    }
}

TEST(RidingTorqueTest, HittingARigidPropStopsTheObstacleAndMakesThePropAHurdle) {
    RidingWorld w;
    w.engine.defineTag("rigid");
    w.engine.defineTag("Hurdle");
    Spinner s = spinner(w, Vec3(0.0f), false, true);
    GameObject& prop = solidBox(w, "rigid", Vec3(2.0f, 0.0f, 0.0f), Vec3(1.0f));
    // The faces start 1 m apart, so at 4 m/s they meet after about 0.25 s, well inside the default
    // 100 frames.
    s.body->setVelocity(Vec3(4.0f, 0.0f, 0.0f));
    ASSERT_TRUE(runUntil(w, [&] { return prop.tag == "Hurdle"; }));
    EXPECT_EQ(s.spin->speed, 0.0f);
    EXPECT_NE(prop.getComponent<Rigidbody>(), nullptr);
}

TEST(RidingTorqueTest, APunchSlamsTheObstacleDown) {
    RidingWorld w;
    Spinner s = spinner(w, Vec3(0.0f), false, true);
    solidBox(w, "punch", Vec3(0.0f, 1.6f, 0.0f), Vec3(1.0f, 0.2f, 1.0f));
    s.body->setVelocity(Vec3(0.0f, 3.0f, 0.0f));
    // The obstacle rises 1 m to the punch in about 17 frames. A bounce at 3 m/s comes nowhere near
    // -1000, so only the slam can end the wait in time.
    ASSERT_TRUE(runUntil(
        w, [&] { return s.body->velocity().y < -1000.0f; }, 30));
}

// ---- the direct finish trigger ----

TEST(RidingMyControlTest, EnteringTheFinishCompletesTheLevelThreeSecondsLater) {
    // The second run removes the component while the completion is still pending, and expects that
    // to cancel it.
    for (bool destroyedBefore : {false, true}) {
        SCOPED_TRACE(destroyedBefore ? "trigger gone before the three seconds" : "trigger stays");
        RidingWorld w;
        MenuManager::CurrentLevel = 5;
        TestBike bike = w.makeBike(Vec3(0.0f), false);
        MyControl& finishLine = bike.body->gameObject().addComponent<MyControl>();
        GameObject& finish = w.object("Finish", Vec3(3.0f, 0.7f, 0.0f));
        finish.tag = "Complete";
        BoxCollider& volume = finish.addComponent<BoxCollider>();
        volume.setSize(Vec3(0.5f, 4.0f, 4.0f));
        volume.setIsTrigger(true);
        // The trigger's near face is at x = 2.75, so at 6 m/s the body enters within about 23
        // frames of the 60 allowed.
        bike.body->setVelocity(Vec3(6.0f, 0.0f, 0.0f));

        ASSERT_TRUE(runUntil(
            w, [&] { return w.gm->isFinished; }, 60));
        EXPECT_EQ(w.analytics().count("complete45"), 1u);
        EXPECT_EQ(w.analytics().last("complete45")->params.at("level_index"), AnalyticsValue(5));
        if (destroyedBefore) finishLine.destroy();
        // The two waits, 2.9 s and then 0.2 s, bracket the three-second delay. Truncation can drop
        // a frame from each, which still leaves the sum above 3 s.
        w.frames(static_cast<int>(2.9 / kFrame));
        EXPECT_EQ(Store::getInt("Levels"), 0);
        w.frames(static_cast<int>(0.2 / kFrame));
        EXPECT_EQ(Store::getInt("Levels"), destroyedBefore ? 0 : 5);
    }
}

// ---- bouncing balls ----

TEST(RidingBallTest, AWheelOnABouncingBallThrowsTheBikeUpAndForward) {
    RidingWorld w;
    w.engine.defineTag("jumpingBall");
    TestBike bike = w.makeBike(Vec3(0.0f), false);
    GameObject& ball = w.object("Ball", Vec3(-0.7f, -0.6f, 0.0f));
    ball.tag = "jumpingBall";
    ball.addComponent<SphereCollider>().setRadius(0.3f);
    // Moving backwards on purpose: the impulse alone gives 50 / 2 = 25 in x, while keeping the old
    // -2 would give about 23, outside the tolerance of 1.5.
    bike.body->setVelocity(Vec3(-2.0f, -1.0f, 0.0f));
    bike.rearWheel->setAngularVelocity(Vec3(0, 0, -20.0f));
    bike.rearWheel->setVelocity(Vec3(0, -3.0f, 0));

    ASSERT_TRUE(runUntil(
        w, [&] { return bike.body->velocity().y > 10.0f; }, 30));
    // The body's velocity was cleared, then an impulse of (50, 150, 0) on its mass of 2.
    EXPECT_NEAR(bike.body->velocity().x, 25.0f, 1.5f);
    EXPECT_NEAR(bike.body->velocity().y, 75.0f, 4.0f);
    EXPECT_LT(std::abs(bike.rearWheel->angularVelocity().z), 5.0f) << "the rear wheel's spin was stopped";
}

// ---- the helicopter pick-up of level 11 ----

TEST(RidingHeliTest, TheRearWheelLeavingThePickUpHandsTheBikeToTheHelicopter) {
    // The front wheel makes the same move as a control, and must leave the HUD, the body, the
    // volume and the rotor as they were.
    for (bool rear : {true, false}) {
        SCOPED_TRACE(rear ? "rear wheel" : "front wheel");
        RidingWorld w;
        w.engine.defineTag("heliTakeAway");
        TestBike bike = w.makeBike(Vec3(0.0f), false);
        GameObject& brake = w.object("Brake");
        brake.addComponent<Button>();
        w.gm->brakeButton = brake.refAs<GameObject>();
        w.gm->isBrakebackward = true;
        w.frames(1);
        ASSERT_TRUE(bike.mc->brake);

        Rigidbody& wheel = rear ? *bike.rearWheel : *bike.frontWheel;
        GameObject& heli = w.object("Helicopter");
        Animator& rotor = heli.addComponent<Animator>();
        rotor.setEnabled(false);
        // The pick-up hangs two levels below the helicopter, whose animator sits on the root.
        GameObject& rope = w.object("Rope", Vec3(0.0f), &heli.transform());
        GameObject& pickUp = w.object("PickUp", wheel.transform().position(), &rope.transform());
        pickUp.tag = "heliTakeAway";
        BoxCollider& volume = pickUp.addComponent<BoxCollider>();
        volume.setSize(Vec3(1.0f));
        volume.setIsTrigger(true);
        // Lets the wheel register as inside the volume first; without an entry there would be no
        // exit to react to.
        w.frames(2);
        w.gm->isBrakebackward = false;  // the brake button keeps being held in the brake flag below
        bike.mc->brake = true;
        // The wheel starts at the centre of a 1 m cube; unhindered, 8 m/s carries it 1.6 m in the
        // ten frames below.
        wheel.setVelocity(Vec3(0, 8.0f, 0));
        w.frames(10);  // out of the volume

        EXPECT_EQ(w.gm->HUDPanel->activeSelf(), !rear);
        EXPECT_EQ(bike.body->mass(), rear ? 50.0f : 2.0f);
        EXPECT_EQ(bike.body->drag(), rear ? 6.0f : 1.0f);
        EXPECT_EQ(volume.isTrigger(), !rear) << "the pick-up becomes solid under the bike";
        EXPECT_EQ(rotor.enabled(), rear) << "the helicopter lifts off";
        if (!rear) continue;
        EXPECT_FALSE(brake.getComponent<Button>()->interactable);
        // The lock on the brake button is temporary: half a second later it can be pressed again,
        // and all four control flags must be off.
        w.frames(static_cast<int>(0.5 / kFrame));
        EXPECT_TRUE(brake.getComponent<Button>()->interactable);
        EXPECT_FALSE(bike.mc->brake || bike.mc->accelerate || bike.mc->left || bike.mc->right);
    }
}

// ---- breakable props ----

class RidingBreakableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bike = w.makeBike(Vec3(0, 0.5f, 0));
        // Only the rear wheel stays free to fall; the front-wheel case below releases the front
        // one itself.
        for (Rigidbody* rb : {bike.body, bike.frontFork, bike.rearFork, bike.frontWheel})
            rb->setIsKinematic(true);
        PhysicsSettings::global().setGravity(Vec3(0, -9.81f, 0));
    }
    // Teleports the wheel 3 m up and stops it, which ends the contact at once instead of depending
    // on a roll off the edge.
    void lift(Rigidbody& wheel) {
        wheel.transform().setPosition(wheel.transform().position() + Vec3(0, 3.0f, 0));
        wheel.setVelocity(Vec3(0.0f));
    }
    RidingWorld w;
    TestBike bike;
};

TEST_F(RidingBreakableTest, ARearWheelRollingOffABreakableBreaksItAway) {
    struct Case {
        int level;
        bool rear;
    } cases[] = {{5, true}, {39, true}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.rear ? " rear" : " front"));
        MenuManager::CurrentLevel = c.level;
        Rigidbody& wheel = c.rear ? *bike.rearWheel : *bike.frontWheel;
        wheel.setIsKinematic(false);
        const float x = wheel.transform().position().x;
        GameObject& prop = solidBox(w, "Breakable", Vec3(x, 0.0f, 0.0f), Vec3(0.6f, 0.2f, 1.0f));
        // Turns false once the object is destroyed, unlike the plain reference, which must not be
        // used after that.
        const Ref<GameObject> kept = prop.refAs<GameObject>();
        wheel.transform().setPosition(Vec3(x, 0.6f, 0.0f));
        wheel.setVelocity(Vec3(0.0f));
        bool& touching = c.rear ? collide::isrearWheel : collide::isFrontWheel;
        // Cleared because the flag may still be true from earlier, and the wait below would then
        // end before the wheel has landed.
        touching = false;
        ASSERT_TRUE(runUntil(
            w, [&] { return touching; }, 60))
            << "the wheel never settled on it";
        w.frames(5);
        lift(wheel);
        w.frames(2);
        // Frozen again so that it cannot fall back onto the prop during the waits, nor disturb the
        // next case.
        wheel.setIsKinematic(true);
        if (!c.rear) {
            EXPECT_EQ(prop.getComponent<Rigidbody>(), nullptr) << "only the rear wheel breaks props";
            // An unbroken prop is not removed by the game, so the case clears it away itself; the
            // frame after it lets the removal take effect.
            w.engine.destroy(prop, 0.0f);
            w.frames(1);
            continue;
        }
        ASSERT_NE(prop.getComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(prop.getComponent<Rigidbody>()->mass(), 1000.0f);
        EXPECT_EQ(prop.getComponent<BoxCollider>()->isTrigger(), c.level == 39)
            << "level 39 lets it fall through";
        // The break came at most two frames earlier, so 1.8 s stays under the two-second lifetime
        // and the further 0.3 s goes past it.
        w.frames(static_cast<int>(1.8 / kFrame));
        EXPECT_TRUE(kept) << "still there just under two seconds on";
        w.frames(static_cast<int>(0.3 / kFrame));
        EXPECT_FALSE(kept);
    }
}

TEST_F(RidingBreakableTest, ARearWheelLeavingABreakableVolumeBreaksIt) {
    GameObject& prop = solidBox(w, "Breakable", bike.rearWheel->transform().position(), Vec3(1.0f));
    // As a trigger the prop has no solid contact, so this covers the path where the wheel leaves a
    // volume rather than a surface.
    prop.getComponent<BoxCollider>()->setIsTrigger(true);
    const Ref<GameObject> kept = prop.refAs<GameObject>();
    w.frames(2);
    bike.rearWheel->setVelocity(Vec3(0, 10.0f, 0));  // out through its top
    // Without gravity the wheel is not slowed on its way out; the top is 0.5 m above its centre.
    PhysicsSettings::global().setGravity(Vec3(0.0f));
    ASSERT_TRUE(runUntil(
        w, [&] { return prop.getComponent<Rigidbody>() != nullptr; }, 20));
    EXPECT_EQ(prop.getComponent<Rigidbody>()->mass(), 1000.0f);
    w.frames(static_cast<int>(2.0 / kFrame));
    EXPECT_FALSE(kept);
}

TEST_F(RidingBreakableTest, TheRiderHittingABreakableCrashesAndKnocksItAway) {
    // The object is fetched through bike.hips before that component is destroyed; afterwards the
    // hips drop freely onto the prop.
    GameObject& hips = bike.hips->gameObject();
    hips.addComponent<player>();
    bike.hips->destroy();
    // Just under the hips, clear of the wheels.
    GameObject& prop =
        solidBox(w, "Breakable", hips.transform().position() - Vec3(0, 0.2f, 0), Vec3(0.3f, 0.1f, 1.0f));
    const Ref<GameObject> kept = prop.refAs<GameObject>();
    ASSERT_TRUE(runUntil(
        w, [] { return Motorcycle_Controller::crash; }, 60));
    ASSERT_NE(prop.getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(prop.getComponent<Rigidbody>()->mass(), 100.0f);
    w.frames(1);
    // An impulse of 10000 on a mass of 100 gives 100 m/s, so 50 leaves room for losses in the
    // first frame.
    EXPECT_GT(prop.getComponent<Rigidbody>()->velocity().x, 50.0f) << "an impulse of 10000 to the right";
    // A prop hit by the rider lasts about five seconds, not the two of one broken by a wheel: it
    // is there after 4.8 s and gone 0.3 s later.
    w.frames(static_cast<int>(4.8 / kFrame));
    EXPECT_TRUE(kept);
    w.frames(static_cast<int>(0.3 / kFrame));
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace rf::test
