// Trigger and collision messages: which pairs report, who receives, in which order, and the
// missing exits when a collider leaves the world.
#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

// Points at the running fixture's log, so that all ContactLog components write into one list and
// the order between receivers can be checked. Null outside a test, which makes note() drop the
// line.
std::vector<std::string>* journal = nullptr;

// Writes "<own object>: <Message> <other object>" for every contact message it receives.
class ContactLog : public Behaviour {
  public:
    // Trigger messages log the object of the other collider itself, while the collision messages
    // below log the object that c.gameObject() names, which for a compound body is the body's
    // object.
    void OnTriggerEnter(Collider& o) override { note("TriggerEnter", o.gameObject().name); }
    void OnTriggerStay(Collider& o) override { note("TriggerStay", o.gameObject().name); }
    void OnTriggerExit(Collider& o) override { note("TriggerExit", o.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        note("CollisionEnter", c.gameObject()->name);
        // Copied so that tests can read it after the message has returned. Only an enter writes
        // it, so later stays leave the values of the impact alone.
        lastCollision = c;
    }
    void OnCollisionStay(const Collision& c) override { note("CollisionStay", c.gameObject()->name); }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", c.gameObject()->name); }
    Collision lastCollision;

  private:
    void note(const char* what, const std::string& other) {
        if (journal) journal->push_back(gameObject().name + ": " + what + " " + other);
    }
};

using Lines = std::vector<std::string>;

class PhysicsContacts : public PhysicsScene {
  protected:
    void SetUp() override {
        PhysicsScene::SetUp();
        journal = &log_;
    }
    void TearDown() override {
        // Detached before the base class tears down, so a message sent during teardown is not
        // recorded.
        journal = nullptr;
        PhysicsScene::TearDown();
    }
    // Hands over the lines so far and leaves the log empty, so that the next call returns only
    // what came after this one.
    Lines take() {
        Lines out;
        out.swap(log_);
        return out;
    }
    // Steps until something is logged (at most n steps); returns the lines of that step.
    Lines stepUntilMessage(int n = 100) {
        // Lines that are already waiting are returned without a step, so call take() first when
        // only new messages count. If nothing happens within n steps the result is empty.
        for (int i = 0; i < n && log_.empty(); ++i) steps(1);
        return take();
    }
    // A ball without gravity crossing a static trigger box at x = 0 from x = -2, 0.1 m per step.
    GameObject& zoneAndBall() {
        GameObject& zone = box("Zone", Vec3(0.0f), Vec3(1.0f));
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
        zone.addComponent<ContactLog>();
        GameObject& b = ball("Ball", Vec3(-2.0f, 0.0f, 0.0f), 0.25f);
        b.addComponent<ContactLog>();
        Rigidbody& rb = *b.getComponent<Rigidbody>();
        // Without gravity the ball keeps its height and crosses the zone in a straight line at 5
        // m/s, which is 0.1 m in a step of 0.02 s. It touches the zone from x = -0.75 to 0.75:
        // half the box, 0.5, plus the radius, 0.25.
        rb.setUseGravity(false);
        rb.setAngularDrag(0.0f);
        rb.setVelocity(Vec3(5.0f, 0.0f, 0.0f));
        return zone;
    }
    Lines log_;
};

TEST_F(PhysicsContacts, BodyPassingThroughATriggerGetsEnterThenStayEveryStepThenExit) {
    zoneAndBall();
    EXPECT_EQ(stepUntilMessage(), (Lines{"Zone: TriggerEnter Ball", "Ball: TriggerEnter Zone"}));
    int stays = 0;
    Lines lines;
    // Ends at the first step whose lines are not exactly the pair of stays. An empty step ends it
    // too, so a missing exit fails the check below instead of looping on.
    for (;;) {
        steps(1);
        lines = take();
        if (lines != Lines{"Zone: TriggerStay Ball", "Ball: TriggerStay Zone"}) break;
        ++stays;
    }
    EXPECT_EQ(lines, (Lines{"Zone: TriggerExit Ball", "Ball: TriggerExit Zone"}));
    // Overlap while |x| < 0.75 at 0.1 m per step: about fifteen steps inside.
    EXPECT_GE(stays, 12);
    EXPECT_LE(stays, 16);
    steps(10);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsContacts, TriggerSwitchedOffSendsNoExitAndBackOnSendsAFreshEnter) {
    GameObject& zone = zoneAndBall();
    stepUntilMessage();
    steps(2);
    take();
    BoxCollider& volume = *zone.getComponent<BoxCollider>();
    // The ball is still inside when the volume comes back: it covers about 0.6 m between the enter
    // and the last check, out of 1.5 m of overlap. A later switch would find it gone and give no
    // enter.
    volume.setEnabled(false);
    steps(3);
    EXPECT_TRUE(take().empty());
    volume.setEnabled(true);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone: TriggerEnter Ball", "Ball: TriggerEnter Zone"}));
}

TEST_F(PhysicsContacts, NoExitWhenTheOtherSideIsDeactivatedOrDestroyed) {
    GameObject& zone = zoneAndBall();
    stepUntilMessage();
    GameObject& ball = *engine.find("Ball");
    ball.setActive(false);
    steps(3);
    EXPECT_TRUE(take().empty());
    // Coming back counts as a new pair, so the message is an enter although the ball never sent an
    // exit.
    ball.setActive(true);
    steps(1);
    EXPECT_EQ(take(), (Lines{"Zone: TriggerEnter Ball", "Ball: TriggerEnter Zone"}));
    engine.destroy(zone);
    steps(1);  // the zone lives to the end of this frame and still sees the ball
    // Drops whatever the zone's last frame reported; only the steps after it have to be silent.
    take();
    steps(3);
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsContacts, CollisionsFollowTheLayerMatrixAndPairIgnores) {
    struct Case {
        const char* name;
        bool ignoreLayers;
        bool ignorePair;
        bool collides;
    } cases[] = {{"layers collide", false, false, true},
                 {"layers ignored", true, false, false},
                 {"pair ignored", false, true, false}};
    // Each round builds its own ground and crate and names the layers again, since the settings
    // are reset at the end of the round before.
    for (const Case& c : cases) {
        PhysicsSettings::global().setLayerName(8, "Motorcycle");
        PhysicsSettings::global().setLayerName(9, "Ragdoll");
        GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
        ground.layer = LayerMask::nameToLayer("Motorcycle");
        ground.addComponent<ContactLog>();
        GameObject& crate = box("Crate", Vec3(0.0f, 1.0f, 0.0f), Vec3(0.5f), 1.0f);
        crate.layer = LayerMask::nameToLayer("Ragdoll");
        crate.addComponent<ContactLog>();
        Physics::ignoreLayerCollision(8, 9, c.ignoreLayers);
        Physics::ignoreCollision(*ground.getComponent<Collider>(), *crate.getComponent<Collider>(),
                                 c.ignorePair);
        steps(60);
        const Lines lines = take();
        // Only the first two lines are compared, because stays follow them during the 60 steps.
        // The size is tested first so that an empty log is not indexed.
        const bool entered = lines.size() >= 2 && lines[0] == "Ground: CollisionEnter Crate" &&
                             lines[1] == "Crate: CollisionEnter Ground";
        EXPECT_EQ(entered, c.collides) << c.name;
        // Second check that does not depend on messages: a crate that lands rests with its centre
        // at 0.25, while one that passes through is several metres below zero after 1.2 s.
        EXPECT_EQ(crate.transform().position().y > 0.0f, c.collides) << c.name;
        engine.destroy(ground);
        engine.destroy(crate);
        // Destroyed objects last until the end of the frame, so this step clears them before the
        // next round reuses their names.
        steps(1);
        PhysicsSettings::global().reset();
    }
}

TEST_F(PhysicsContacts, ChangingTheLayerMatrixWhileTouchingTakesEffectAtTheNextStep) {
    GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    ground.layer = 8;
    GameObject& crate = box("Crate", Vec3(0.0f, 0.26f, 0.0f), Vec3(0.5f), 1.0f);
    crate.layer = 9;
    steps(30);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);
    // The layers are given in the opposite order to the test above, as the setting holds for the
    // pair both ways. In the 30 steps that follow, 0.6 s of free fall take the crate about 1.8 m
    // down, well past the limit of -1.
    Physics::ignoreLayerCollision(9, 8);
    steps(30);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

TEST_F(PhysicsContacts, SwitchingTheTriggerFlagTurnsAFloorIntoAVolumeAndBack) {
    GameObject& floor = box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    GameObject& crate = box("Crate", Vec3(0.0f, 0.26f, 0.0f), Vec3(0.5f), 1.0f);
    crate.addComponent<ContactLog>();
    EXPECT_EQ(stepUntilMessage(), Lines{"Crate: CollisionEnter Floor"});
    BoxCollider& solid = *floor.getComponent<BoxCollider>();
    solid.setIsTrigger(true);
    steps(1);
    // The same step opens the trigger pair and closes the collision pair, with the enter logged
    // before the exit. Only the crate carries a log, so each message shows up once.
    EXPECT_EQ(take(), (Lines{"Crate: TriggerEnter Floor", "Crate: CollisionExit Floor"}));
    // Ten steps are 0.2 s, a fall of roughly 0.2 m. The crate is then partly inside the floor but
    // has not left it, which the switch back to solid needs in order to start a collision at once.
    steps(10);
    EXPECT_LT(crate.transform().position().y, 0.2f) << "it sinks into the volume";
    take();
    solid.setIsTrigger(false);
    steps(1);
    const Lines lines = take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Crate: TriggerExit Floor");
    EXPECT_EQ(lines[1], "Crate: CollisionEnter Floor");
}

TEST_F(PhysicsContacts, CollisionNamesTheOtherBodysObjectAndReachesOnlyBodyObjects) {
    GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    ground.addComponent<ContactLog>();
    GameObject& bike = object("Bike", Vec3(0.0f, 1.0f, 0.0f));
    bike.addComponent<Rigidbody>();
    bike.addComponent<ContactLog>();
    // The wheel has the collider but no body of its own, so it belongs to the bike's body. Its log
    // stays silent: the collision goes to the bike's object, as the expected lines show.
    GameObject& wheel = object("Wheel", Vec3(0.0f, 1.0f, 0.0f), &bike.transform());
    wheel.addComponent<SphereCollider>().setRadius(0.3f);
    wheel.addComponent<ContactLog>();
    const Lines lines = stepUntilMessage();
    EXPECT_EQ(lines, (Lines{"Ground: CollisionEnter Bike", "Bike: CollisionEnter Ground"}));
    const Collision& c = engine.find("Ground")->getComponent<ContactLog>()->lastCollision;
    // Seen from the ground, object, transform and body are the bike's; only collider() leads to
    // the wheel that made the contact.
    EXPECT_EQ(c.gameObject(), &bike);
    EXPECT_EQ(c.transform(), &bike.transform());
    EXPECT_EQ(c.rigidbody(), bike.getComponent<Rigidbody>());
    EXPECT_EQ(c.collider(), wheel.getComponent<Collider>());
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.getContact(0).normal.y, -1.0f, 1e-3f);  // from the bike toward the ground
}

TEST_F(PhysicsContacts, TriggerOnAChildOfABodyReachesBothObjectsAndNamesTheOtherCollider) {
    GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    ground.addComponent<ContactLog>();
    GameObject& bike = object("Bike", Vec3(0.0f, 2.0f, 0.0f));
    bike.addComponent<Rigidbody>();
    bike.addComponent<ContactLog>();
    GameObject& rider = object("Rider", Vec3(0.0f, 2.0f, 0.0f), &bike.transform());
    BoxCollider& sensor = rider.addComponent<BoxCollider>();
    sensor.setIsTrigger(true);
    ContactLog& riderLog = rider.addComponent<ContactLog>();
    riderLog.setEnabled(false);  // disabled behaviours still receive contact messages
    // Unlike a collision, a trigger message goes to the collider's own object and also to the
    // object of its body, hence three lines. The ground is told of the rider, not of the bike.
    EXPECT_EQ(stepUntilMessage(), (Lines{"Ground: TriggerEnter Rider", "Rider: TriggerEnter Ground",
                                         "Bike: TriggerEnter Ground"}));
}

TEST_F(PhysicsContacts, HardLandingReportsTheImpactSpeedAndAnUpwardImpulse) {
    box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    GameObject& b = ball("Ball", Vec3(0.0f, 5.0f, 0.0f), 0.25f, 2.0f);
    ContactLog& log = b.addComponent<ContactLog>();
    // Stops at the step of the impact, so lastCollision holds the landing itself.
    stepUntilMessage(200);
    const Collision& c = log.lastCollision;
    // Falling about 4.75 m: close to 9.7 m/s; the ground comes up relative to the ball.
    EXPECT_NEAR(c.relativeVelocity().y, 9.6f, 0.4f);
    EXPECT_NEAR(c.relativeVelocity().x, 0.0f, 1e-3f);
    // Stopping 2 kg at about 9.6 m/s takes an impulse near 19; the check only asks for more than
    // 10, enough to rule out a light touch.
    EXPECT_GT(c.impulse().y, 2.0f * 5.0f);
    EXPECT_EQ(c.thisCollider(), b.getComponent<Collider>());
}

TEST_F(PhysicsContacts, RestingBodyFallsAsleepAndStopsReportingStayUntilWoken) {
    box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    GameObject& crate = box("Crate", Vec3(0.0f, 0.3f, 0.0f), Vec3(0.5f), 1.0f);
    crate.addComponent<ContactLog>();
    Rigidbody& rb = *crate.getComponent<Rigidbody>();
    EXPECT_EQ(stepUntilMessage(), Lines{"Crate: CollisionEnter Ground"});
    int stepsAwake = 0;
    // The limit of 500 keeps a body that never falls asleep from hanging the test; the assertion
    // after the loop then reports it.
    while (!rb.isSleeping() && stepsAwake < 500) {
        steps(1);
        ++stepsAwake;
    }
    ASSERT_TRUE(rb.isSleeping());
    EXPECT_GE(stepsAwake, 100) << "two seconds at rest first";
    // Clears the stays logged while the crate was still awake, so that the silence checked next
    // belongs to the sleep alone.
    take();
    steps(20);
    EXPECT_TRUE(take().empty()) << "no stay and no exit while asleep";
    rb.addForce(Vec3(0.0f, 0.0f, 1.0f));
    steps(1);
    EXPECT_FALSE(rb.isSleeping());
    // The contact lasted through the sleep, so waking continues it with a stay rather than a new
    // enter.
    EXPECT_EQ(take(), Lines{"Crate: CollisionStay Ground"});
}

// Destroys or switches off what it touches, from inside the message.
class Wrecker : public Behaviour {
  public:
    void OnTriggerEnter(Collider& other) override {
        other.setEnabled(false);
        // Counts messages, not objects, so a second enter for something already hit would show in
        // the total.
        ++hits;
    }
    void OnCollisionEnter(const Collision& c) override {
        engine().destroy(*c.gameObject());
        ++hits;
    }
    Engine& engine() { return *gameObject().engine(); }
    int hits = 0;
};

// Gives what it hits a body of its own (breakable props, falling bridges).
class MakeLoose : public Behaviour {
  public:
    void OnCollisionEnter(const Collision& c) override {
        // The collider that was hit must sit on a child object, because the body goes to that
        // object's parent.
        GameObject& other = *c.collider()->gameObject().parentObject();
        // The check keeps a second contact from adding another body to the same parent.
        if (!other.getComponent<Rigidbody>()) other.addComponent<Rigidbody>().setMass(5.0f);
    }
};

TEST_F(PhysicsContacts, MessagesMayAddBodiesToWhatTheyTouch) {
    GameObject& bridge = object("Bridge", Vec3(0.0f, 0.0f, 0.0f));
    GameObject& plank = box("Plank", Vec3(0.0f), Vec3(4.0f, 0.2f, 2.0f));
    plank.transform().setParent(&bridge.transform());
    GameObject& b = ball("Ball", Vec3(0.0f, 1.0f, 0.0f), 0.3f);
    b.addComponent<MakeLoose>();
    steps(60);
    ASSERT_NE(bridge.getComponent<Rigidbody>(), nullptr);
    // The plank's collider had no body when it was hit; it has to move over to the one the message
    // added to its parent.
    EXPECT_EQ(plank.getComponent<Collider>()->attachedRigidbody(), bridge.getComponent<Rigidbody>());
    EXPECT_LT(plank.transform().position().y, -1.0f) << "the bridge falls with the ball on it";
}

TEST_F(PhysicsContacts, PairIgnoreEndsWhenAColliderLeavesWithItsObject) {
    GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
    GameObject& crate = box("Crate", Vec3(0.0f, 2.0f, 0.0f), Vec3(0.5f), 1.0f);
    Collider& a = *ground.getComponent<Collider>();
    Collider& b = *crate.getComponent<Collider>();
    Physics::ignoreCollision(a, b);
    // Switching the collider alone is set against deactivating the whole object below: the first
    // keeps the ignored pair, the second forgets it.
    b.setEnabled(false);
    b.setEnabled(true);
    EXPECT_TRUE(Physics::getIgnoreCollision(a, b)) << "switching the collider off keeps the ignore";
    crate.setActive(false);
    crate.setActive(true);
    EXPECT_FALSE(Physics::getIgnoreCollision(a, b));
    steps(60);
    // With the ignore gone the crate lands and rests at about 0.25; had it still applied, the
    // crate would have fallen through.
    EXPECT_GT(crate.transform().position().y, 0.0f);
}

TEST_F(PhysicsContacts, MessagesMayDestroyAndSwitchOffWhatTheyTouch) {
    GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(40.0f, 1.0f, 10.0f));
    Wrecker& wrecker = ground.addComponent<Wrecker>();
    // Balls 2 m apart with a radius of 0.3 never touch one another, so each one meets only the
    // ground.
    for (int i = 0; i < 6; ++i) ball("Ball" + std::to_string(i), Vec3(float(i) * 2.0f, 1.0f, 0.0f), 0.3f);
    // A zone that switches off the collider of what enters it, so that it falls through the ground.
    GameObject& zone = box("Zone", Vec3(15.0f, 3.0f, 0.0f), Vec3(1.0f));
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    Wrecker& zoneWrecker = zone.addComponent<Wrecker>();
    GameObject& diver = ball("Diver", Vec3(15.0f, 5.0f, 0.0f), 0.3f);
    steps(80);
    // Six and not seven: the diver loses its collider in the zone at a height of about 3.5 and
    // passes the ground without a message.
    EXPECT_EQ(wrecker.hits, 6);
    EXPECT_EQ(zoneWrecker.hits, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(engine.find("Ball" + std::to_string(i)), nullptr);
    EXPECT_LT(diver.transform().position().y, -1.0f);
}

}  // namespace
}  // namespace rf::test
