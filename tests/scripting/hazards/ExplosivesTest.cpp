// The explosives, set off by bodies riding through their triggers: the crate's fuse on touching
// and on leaving, the mine that blows for every wheel, the charge that clears a barricade, and the
// pending steps each drops when it is destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "scripting/hazards/Explosives.h"
#include "scripting/hazards/HazardSceneKit.h"

namespace rf::test {
namespace {

class Explosives : public HazardWorld {
  public:
    // A crate at x = 0 with its trigger 1.8 m deep and a hidden death collider.
    TNTBombExplode& crate() {
        GameObject& c = triggerBox("Crate", Vec3(0, 0, 0), Vec3(1.8, 1.0, 3.0));
        death = &world.object("Death");
        auto& tnt = c.addComponent<TNTBombExplode>();
        tnt.explosion = blast();
        tnt.deathCollider = death->refAs<GameObject>();
        crateObject = std::static_pointer_cast<GameObject>(c.shared_from_this());
        return tnt;
    }
    // Steps until the first blast (or `limit` frames) and returns the time it appeared.
    std::optional<float> firstBlastWithin(int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (!blasts().empty()) return now();
        }
        return std::nullopt;
    }

    GameObject* death = nullptr;
    // Held so the crate can still be asked whether it is gone after the engine lets it go.
    std::shared_ptr<GameObject> crateObject;
};

// When a wheel touches the crate and when it leaves decide when the crate goes off.
TEST(Explosives, TheCratesFuseRunsFromTouchingOrFromLeaving) {
    struct Case {
        const char* what;
        const char* tag;
        float speed;      // m/s along x, from x = -2
        float stopAfter;  // the wheel stops this long after starting (< 0: never)
        bool blows;
        bool fromLeaving;  // the fuse counts from leaving (else from touching)
    };
    const Case cases[] = {
        {"a wheel rolling over at pace", "tyre", 8.0f, -1.0f, true, true},
        {"a wheel stopping on the crate", "tyre", 8.0f, 0.2f, true, false},
        {"a wheel rolling over slowly, off before the long fuse", "tyre", 3.0f, -1.0f, true, true},
        {"the bike's body", "Player", 8.0f, -1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Explosives scene;
        TNTBombExplode& tnt = scene.crate();
        GameObject& wheel = scene.mover(c.tag, Vec3(-2.0f, 0.0f, 0.0f), Vec3(c.speed, 0, 0));
        std::optional<float> entered, left;
        std::optional<float> blastAt;
        Vec3 blastPos{0.0f};
        for (int i = 0; i < 200 && !blastAt; ++i) {
            scene.frames(1);
            const float t = scene.now();
            if (c.stopAfter >= 0 && t >= c.stopAfter)
                wheel.getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
            const float x = wheel.transform().position().x;
            // The ball's surface meets the trigger's faces at x = -/+ 0.9 -/+ 0.3.
            if (!entered && x > -1.2f) entered = t;
            if (!left && x > 1.2f) left = t;
            if (!scene.blasts().empty()) {
                blastAt = t;
                blastPos = scene.blasts()[0]->transform().position();
            }
        }
        (void)tnt;
        if (!c.blows) {
            EXPECT_FALSE(blastAt);
            EXPECT_FALSE(scene.crateObject->isDestroyed());
            continue;
        }
        ASSERT_TRUE(blastAt);
        const float from =
            c.fromLeaving ? *left + TNTBombExplode::kFuseOnLeave : *entered + TNTBombExplode::kFuseOnTouch;
        EXPECT_NEAR(*blastAt, from, 0.06f);
        EXPECT_NEAR(blastPos.y, TNTBombExplode::kBlastHeight, 1e-4f) << "the blast rises over the crate";
        EXPECT_TRUE(scene.death->activeSelf()) << "the fireball's death collider shows";
        scene.frames(1);
        EXPECT_TRUE(scene.crateObject->isDestroyed());
        // Both pending fuses went with the crate: no second blast.
        scene.frames(80);
        EXPECT_EQ(scene.blasts().size(), 1u);
    }
}

TEST(Explosives, TheCrateHidesItsDeathColliderWhenItStarts) {
    Explosives s;
    s.crate();
    EXPECT_TRUE(s.death->activeSelf());
    s.frames(1);
    EXPECT_FALSE(s.death->activeSelf());
}

// Every wheel that reaches a mine before it is gone makes a blast of its own.
TEST(Explosives, AMineBlowsForEveryWheelThatReachesIt) {
    Explosives s;
    GameObject& mineObject = s.triggerBox("Mine", Vec3(0, 0, 0), Vec3(0.9, 0.6, 1.6));
    auto& mine = mineObject.addComponent<Bombbb>();
    mine.tnt = mineObject.refAs<GameObject>();
    mine.explosion = s.blast();
    s.frames(1);
    s.mover("tyre", Vec3(-1.0f, 0, 0), Vec3(10, 0, 0));
    s.mover("tyre", Vec3(-1.8f, 0, 0), Vec3(10, 0, 0));
    s.mover("Player", Vec3(-1.4f, 0, 0.7f), Vec3(10, 0, 0));
    s.frames(4);
    EXPECT_EQ(s.blasts().size(), 1u);
    s.frames(5);
    EXPECT_EQ(s.blasts().size(), 2u) << "the second wheel sets off a second blast";
    EXPECT_TRUE(mineObject.activeSelf());
    s.frames(15);
    EXPECT_FALSE(mineObject.activeSelf()) << "the mine is gone a quarter second after the first blast";
    EXPECT_EQ(s.blasts().size(), 2u) << "the bike's body sets off nothing";
}

TEST(Explosives, TheChargeBlowsAndTheBarricadeGoesAMomentLater) {
    Explosives s;
    GameObject& zone = s.triggerBox("Zone", Vec3(0, 0, 0), Vec3(1, 1, 3));
    GameObject& charge = s.world.object("Charge", Vec3(6, 0, 1));
    GameObject& wall = s.world.object("Wall", Vec3(7, 0, 0));
    auto& tnt = zone.addComponent<EnabelTNT>();
    tnt.tnt = charge.refAs<GameObject>();
    tnt.objectToDes = wall.refAs<GameObject>();
    tnt.explosion = s.blast();
    s.mover("tyre", Vec3(-1.5f, 0, 0), Vec3(8, 0, 0));
    s.frames(20);
    EXPECT_TRUE(s.blasts().empty()) << "wheels do not set it off";
    s.mover("Player", Vec3(-1.5f, 0, 0), Vec3(8, 0, 0));
    int frame = 0;
    while (s.blasts().empty() && frame++ < 20) s.frames(1);
    ASSERT_EQ(s.blasts().size(), 1u);
    EXPECT_EQ(s.blasts()[0]->transform().position(), charge.transform().position());
    EXPECT_FALSE(charge.activeSelf());
    EXPECT_TRUE(wall.activeSelf());
    s.frames(3);
    EXPECT_FALSE(wall.activeSelf());
}

// A hazard destroyed while a step is pending never takes that step.
TEST(Explosives, PendingStepsAreDroppedWhenTheHazardIsDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Explosives&, GameObject&, GameObject&)> arm;  // (scene, zone, watched)
        bool watchedEndsShown;
    };
    const Case cases[] = {
        {"the barricade's charge",
         [](Explosives& s, GameObject& zone, GameObject& wall) {
             auto& tnt = zone.addComponent<EnabelTNT>();
             tnt.objectToDes = wall.refAs<GameObject>();
             tnt.explosion = s.blast();
             s.mover("Player", Vec3(-1.0f, 0, 0), Vec3(8, 0, 0));
         },
         true},
        {"the mine",
         [](Explosives& s, GameObject& zone, GameObject& mine) {
             auto& b = zone.addComponent<Bombbb>();
             b.tnt = mine.refAs<GameObject>();
             b.explosion = s.blast();
             s.mover("tyre", Vec3(-1.0f, 0, 0), Vec3(8, 0, 0));
         },
         true},
        {"the crate",
         [](Explosives& s, GameObject& zone, GameObject& death) {
             auto& t = zone.addComponent<TNTBombExplode>();
             t.deathCollider = death.refAs<GameObject>();
             t.explosion = s.blast();
             s.mover("tyre", Vec3(-1.0f, 0, 0), Vec3(1, 0, 0));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Explosives scene;
        GameObject& zone = scene.triggerBox("Zone", Vec3(0, 0, 0), Vec3(1, 1, 3));
        GameObject& watched = scene.world.object("Watched", Vec3(3, 0, 0));
        c.arm(scene, zone, watched);
        for (int i = 0; i < 20 && !zone.getComponent<Behaviour>()->isInvoking(); ++i) scene.frames(1);
        ASSERT_TRUE(zone.getComponent<Behaviour>()->isInvoking());
        const size_t blastsBefore = scene.blasts().size();
        zone.getComponent<Behaviour>()->destroy();
        scene.frames(100);
        EXPECT_EQ(watched.activeSelf(), c.watchedEndsShown);
        EXPECT_LE(scene.blasts().size(), std::max<size_t>(blastsBefore, 1));
        EXPECT_FALSE(zone.isDestroyed());
    }
}

// A level that leaves the explosion template unset gets no blast, and the rest of the step runs.
TEST(Explosives, WithoutAnExplosionTemplateTheRestOfTheStepStillRuns) {
    {
        SCOPED_TRACE("the crate");
        Explosives s;
        s.crate().explosion = Ref<GameObject>();
        s.mover("tyre", Vec3(-2.0f, 0, 0), Vec3(8, 0, 0));
        s.frames(40);
        EXPECT_TRUE(s.blasts().empty());
        EXPECT_TRUE(s.crateObject->isDestroyed());
        EXPECT_TRUE(s.death->activeSelf());
    }
    {
        SCOPED_TRACE("the charge");
        Explosives s;
        GameObject& zone = s.triggerBox("Zone", Vec3(0, 0, 0), Vec3(1, 1, 3));
        GameObject& charge = s.world.object("Charge");
        GameObject& wall = s.world.object("Wall");
        auto& tnt = zone.addComponent<EnabelTNT>();
        tnt.tnt = charge.refAs<GameObject>();
        tnt.objectToDes = wall.refAs<GameObject>();
        s.mover("Player", Vec3(-1.5f, 0, 0), Vec3(8, 0, 0));
        s.frames(20);
        EXPECT_TRUE(s.blasts().empty());
        EXPECT_FALSE(charge.activeSelf());
        EXPECT_FALSE(wall.activeSelf());
    }
    {
        SCOPED_TRACE("the mine");
        Explosives s;
        GameObject& mineObject = s.triggerBox("Mine", Vec3(0, 0, 0), Vec3(0.9, 0.6, 1.6));
        mineObject.addComponent<Bombbb>().tnt = mineObject.refAs<GameObject>();
        s.mover("tyre", Vec3(-1.5f, 0, 0), Vec3(8, 0, 0));
        s.frames(30);
        EXPECT_TRUE(s.blasts().empty());
        EXPECT_FALSE(mineObject.activeSelf());
    }
}

}  // namespace
}  // namespace rf::test
