// Which kinds of colliders report to each other, and how friction materials combine.
#include <string>

#include "platform/physics/PhysicsTestScene.h"

namespace rf::test {
namespace {

// Kinds differ in two ways, whether the collider is a trigger and whether a body carries it.
// place() makes the body kinematic for each kind that has one except Dynamic.
enum class Kind { Static, Dynamic, Kinematic, StaticTrigger, BodyTrigger };
const char* name(Kind k) {
    switch (k) {
        case Kind::Static:
            return "static";
        case Kind::Dynamic:
            return "dynamic";
        case Kind::Kinematic:
            return "kinematic";
        case Kind::StaticTrigger:
            return "static trigger";
        case Kind::BodyTrigger:
            return "trigger on a body";
    }
    return "?";
}
bool isTrigger(Kind k) {
    return k == Kind::StaticTrigger || k == Kind::BodyTrigger;
}
bool hasBody(Kind k) {
    return k == Kind::Dynamic || k == Kind::Kinematic || k == Kind::BodyTrigger;
}

enum class Expect { Nothing, Collision, Trigger };
// Triggers need a body on either side; collisions need a moving body.
Expect expected(Kind a, Kind b) {
    // The trigger case comes first, so a trigger never counts as a collision. For example, a
    // static trigger with a static box gives nothing, with a kinematic box it gives a trigger, and
    // a kinematic box with a static one gives nothing.
    if (isTrigger(a) || isTrigger(b)) return hasBody(a) || hasBody(b) ? Expect::Trigger : Expect::Nothing;
    return a == Kind::Dynamic || b == Kind::Dynamic ? Expect::Collision : Expect::Nothing;
}

// Shared by the counters on both objects, so one reported pair adds 2. Tests set them to zero
// before they place anything.
int triggers = 0, collisions = 0;
class Counter : public Behaviour {
  public:
    void OnTriggerEnter(Collider&) override { ++triggers; }
    void OnCollisionEnter(const Collision&) override { ++collisions; }
};

class PhysicsContactRules : public PhysicsScene {
  protected:
    void place(Kind k, const std::string& n, const Vec3& at) {
        GameObject& o = box(n, at, Vec3(1.0f));
        o.getComponent<BoxCollider>()->setIsTrigger(isTrigger(k));
        if (hasBody(k)) {
            Rigidbody& rb = o.addComponent<Rigidbody>();
            // Without gravity the boxes stay where they were placed.
            rb.setUseGravity(false);
            rb.setIsKinematic(k != Kind::Dynamic);
        }
        o.addComponent<Counter>();
    }
};

TEST_F(PhysicsContactRules, PairsReportByTheKindsOfTheirColliders) {
    const Kind kinds[] = {Kind::Static, Kind::Dynamic, Kind::Kinematic, Kind::StaticTrigger,
                          Kind::BodyTrigger};
    for (Kind a : kinds) {
        // Runs over ordered pairs, 25 in all, so each mix of two kinds is tried with either one
        // created first.
        for (Kind b : kinds) {
            triggers = collisions = 0;
            place(a, "A", Vec3(0.0f));
            // Boxes 1 m wide with centres 0.5 m apart overlap from the start, so a single step is
            // enough to report them.
            place(b, "B", Vec3(0.5f, 0.0f, 0.0f));
            steps(1);
            const Expect e = expected(a, b);
            const std::string pair = std::string(name(a)) + " / " + name(b);
            EXPECT_EQ(triggers, e == Expect::Trigger ? 2 : 0) << pair;
            EXPECT_EQ(collisions, e == Expect::Collision ? 2 : 0) << pair;
            engine.destroy(*engine.find("A"));
            engine.destroy(*engine.find("B"));
            // Lets the destroyed objects go, so that find("A") in the next round cannot return the
            // old one.
            steps(1);
        }
    }
}

TEST_F(PhysicsContactRules, CollidersOfOneBodyNeverMeetEachOther) {
    triggers = collisions = 0;
    GameObject& bike = box("Bike", Vec3(0.0f), Vec3(1.0f));
    bike.addComponent<Counter>();
    GameObject& sensor = box("Sensor", Vec3(0.2f, 0.0f, 0.0f), Vec3(1.0f));
    // The sensor gets no body of its own and falls under the one added to the bike below. On
    // separate bodies, this overlap of a trigger and a solid box would be reported.
    sensor.transform().setParent(&bike.transform());
    sensor.getComponent<BoxCollider>()->setIsTrigger(true);
    sensor.addComponent<Counter>();
    bike.addComponent<Rigidbody>().setUseGravity(false);
    steps(3);
    EXPECT_EQ(triggers + collisions, 0);
}

struct SlopeCase {
    const char* name;
    PhysicMaterial ground, block;
    bool slides;
};

// Works with the combined values: 0.9 and 0.1 average to 0.5, below 0.577, so the block slides,
// while their maximum of 0.9 holds it. Multiplying 0.7 by 0.7 gives 0.49 and slides, where the
// minimum, 0.7, would have held.
TEST_F(PhysicsContactRules, FrictionCombinesByTheRuleOfHigherPriority) {
    auto material = [](float friction, PhysicMaterialCombine rule) {
        PhysicMaterial m;
        // Static and dynamic friction are equal, so one number decides both whether the block
        // starts and whether it keeps moving.
        m.staticFriction = m.dynamicFriction = friction;
        m.frictionCombine = rule;
        return m;
    };
    using C = PhysicMaterialCombine;
    // A 30 degree slope holds a block when the combined friction exceeds tan 30 = 0.577.
    const SlopeCase cases[] = {
        {"average of 0.9 and 0.9", material(0.9f, C::Average), material(0.9f, C::Average), false},
        {"average of 0.9 and 0.1", material(0.9f, C::Average), material(0.1f, C::Average), true},
        {"maximum wins over average", material(0.9f, C::Maximum), material(0.1f, C::Average), false},
        {"minimum wins over average", material(0.9f, C::Average), material(0.1f, C::Minimum), true},
        {"multiply wins over minimum", material(0.7f, C::Multiply), material(0.7f, C::Minimum), true},
        {"ice", material(0.0f, C::Average), material(0.0f, C::Average), true},
    };
    for (const SlopeCase& c : cases) {
        GameObject& slope = box("Slope", Vec3(0.0f), Vec3(20.0f, 1.0f, 4.0f));
        slope.transform().setRotation(math::euler(0.0f, 0.0f, 30.0f));
        slope.getComponent<Collider>()->setMaterial(c.ground);
        const Vec3 up = slope.transform().up();
        // Half the slope's thickness, 0.5, plus half the block, 0.25, puts the block right on the
        // surface; with the slope's rotation its face lies flat.
        GameObject& block = box("Block", up * 0.75f, Vec3(0.5f), 1.0f);
        block.transform().setRotation(slope.transform().rotation());
        block.getComponent<Collider>()->setMaterial(c.block);
        steps(50);
        const float moved = glm::length(block.transform().position() - up * 0.75f);
        // The narrowest sliding case, friction 0.5, gains about 0.66 m/s² and so covers some 0.33
        // m in the 50 steps, which leaves room above the limit of 0.2.
        EXPECT_EQ(moved > 0.2f, c.slides) << c.name << " moved " << moved;
        engine.destroy(slope);
        engine.destroy(block);
        steps(1);
    }
}

TEST_F(PhysicsContactRules, StaticFrictionHoldsAtRestAndDynamicFrictionActsWhileSliding) {
    PhysicMaterial sticky;
    sticky.staticFriction = 0.9f;
    sticky.dynamicFriction = 0.1f;
    for (float push : {0.0f, 3.0f}) {
        GameObject& slope = box("Slope", Vec3(0.0f), Vec3(40.0f, 1.0f, 4.0f));
        slope.transform().setRotation(math::euler(0.0f, 0.0f, 30.0f));
        slope.getComponent<Collider>()->setMaterial(sticky);
        // The rotation about z lifts the +x end, so downhill is the negative right axis.
        const Vec3 up = slope.transform().up(), downhill = -slope.transform().right();
        GameObject& block = box("Block", up * 0.75f, Vec3(0.5f), 1.0f);
        block.transform().setRotation(slope.transform().rotation());
        block.getComponent<Collider>()->setMaterial(sticky);
        // Gives the block time to settle before its velocity is set. A push of 0 leaves it at
        // rest, where 0.9 exceeds 0.577 and holds; a push of 3 makes it slide, where 0.1 is too
        // little and it speeds up.
        steps(5);
        block.getComponent<Rigidbody>()->setVelocity(downhill * push);
        steps(40);
        const float speed = glm::length(block.getComponent<Rigidbody>()->velocity());
        if (push == 0.0f) {
            EXPECT_LT(speed, 0.05f) << "static friction holds the block";
        } else {
            EXPECT_GT(speed, push) << "dynamic friction is too weak to stop it";
        }
        engine.destroy(slope);
        engine.destroy(block);
        steps(1);
    }
}

TEST_F(PhysicsContactRules, BouncinessMakesAFastBallBounce) {
    for (float bounce : {0.0f, 1.0f}) {
        GameObject& ground = box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(10.0f, 1.0f, 10.0f));
        GameObject& b = ball("Ball", Vec3(0.0f, 3.0f, 0.0f), 0.25f);
        PhysicMaterial rubber;
        rubber.bounciness = bounce;
        // Maximum lets the ball's own value decide, as the ground is given no material.
        rubber.bounceCombine = PhysicMaterialCombine::Maximum;
        b.getComponent<Collider>()->setMaterial(rubber);
        float highest = 0.0f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            const float y = b.transform().position().y;
            if (y < 0.4f) landed = true;
            // Heights count only after the first landing, otherwise the drop from 3 m would pass
            // for a bounce. The ball's centre rests at 0.25, so 0.4 marks contact with a little
            // room.
            if (landed) highest = std::max(highest, y);
        }
        EXPECT_EQ(highest > 1.5f, bounce > 0.5f) << "bounciness " << bounce << " rose to " << highest;
        engine.destroy(ground);
        engine.destroy(b);
        steps(1);
    }
}

}  // namespace
}  // namespace rf::test
