// Props that change their physics when the bike meets them, met by falling and moving bodies:
// the bridge that falls (and on level 34 carries the bike down), props that become loose or stop
// being solid, the trigger that knocks breakables loose, and the surface that changes its grip.
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/Animator.h"
#include "scripting/hazards/HazardSceneKit.h"
#include "scripting/hazards/PhysicalProps.h"
#include "state/SharedStatics.h"

namespace rf::test {
namespace {

// Brings moving bodies into contact with props, then checks what became of the props' colliders,
// bodies and materials and, in the drop tests, where the ball ended. PropWorld gives the
// weightless base world a gravity of 10 m/s², a ball to drop and a slab to drop it on; the grip
// test stays with the base world because its balls fly level. A scene is built first, stepped at
// 0.02 s a frame, and read afterwards. Each level, case and tag gets a fresh world, so a prop that
// has already changed never meets a second ball.
constexpr Vec3 kGravity{0.0f, -10.0f, 0.0f};

struct PropWorld : HazardWorld {
    PropWorld() { PhysicsSettings::global().setGravity(kGravity); }
    // A ball tagged `tag` dropped from `height` over x = z = 0.
    GameObject& dropped(const std::string& tag, float height = 0.8f) {
        // With radius 0.3 the ball's underside starts at 0.5 for the default height. A slab's top
        // is at 0.1, so it falls 0.4 m and lands after about 0.28 s, or 14 frames. mover()
        // switches gravity off, so it has to be switched on again here.
        GameObject& ball = mover(tag, Vec3(0, height, 0), Vec3(0.0f));
        ball.getComponent<Rigidbody>()->setUseGravity(true);
        return ball;
    }
    // The slab is centred on y = 0 with its top at 0.1. It has no Rigidbody of its own, so one
    // found on it later was added by the prop's script.
    GameObject& slab(const std::string& name, Transform* parent = nullptr) {
        GameObject& o = world.object(name, Vec3(0.0f), parent);
        o.addComponent<BoxCollider>().setSize(Vec3(2.0f, 0.2f, 2.0f));
        return o;
    }
};

// The bridge spans a trench with its floor 3 m down.
TEST(FallingBridge, FallsAwayUnderTheBikeAndOnLevel34CarriesItDown) {
    for (const int level : {8, 34}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PropWorld s;
        // Set before the bridge component exists, so the bridge sees this level whether it reads
        // the number on starting or on being hit.
        shared::MenuManager::CurrentLevel = level;
        s.world.groundBox("Ground", -3.0f);
        GameObject& deck = s.world.object("Deck");
        BoxCollider& box = deck.addComponent<BoxCollider>();
        box.setSize(Vec3(4.0f, 0.2f, 3.0f));
        Rigidbody& rb = deck.addComponent<Rigidbody>();
        rb.setMass(300.0f);
        rb.setUseGravity(false);
        // Only y is left free: the deck can sink but not slide or tilt, so its height alone tells
        // where it is.
        rb.setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                          RigidbodyConstraints::FreezeRotation);
        auto& bridge = deck.addComponent<Level8BridgeFalling>();
        // In these 0.4 s a deck subject to gravity would already have dropped about 0.8 m, far
        // outside the tolerance below.
        s.frames(20);
        // The test never assigns rig, so the component must have found the body on its own object.
        EXPECT_EQ(bridge.rig.get(), &rb);
        EXPECT_NEAR(deck.transform().position().y, 0.0f, 1e-4f) << "held up until the bike comes";

        GameObject& wheel = s.dropped("tyre");
        // Two seconds: about 0.3 s until the ball lands on the deck, then ample time for the drop
        // to the floor, as 3 m of free fall takes less than 0.8 s.
        s.frames(100);
        EXPECT_TRUE(rb.useGravity()) << "the bridge falls";
        const float wheelY = wheel.transform().position().y;
        if (level == 34) {
            EXPECT_TRUE(box.enabled());
            EXPECT_FALSE(box.isTrigger());
            EXPECT_NEAR(deck.transform().position().y, -3.0f + 0.1f, 0.05f)
                << "the bridge lands in the trench";
            // Floor, deck thickness and ball radius add up to -2.5. Without the deck beneath it
            // the wheel would lie at -2.7, and with a tolerance of 0.06 the two endings cannot be
            // confused.
            EXPECT_NEAR(wheelY, -3.0f + 0.2f + 0.3f, 0.06f) << "the wheel rode down on it";
        } else {
            EXPECT_FALSE(box.enabled());
            EXPECT_TRUE(box.isTrigger());
            EXPECT_LT(deck.transform().position().y, -4.0f) << "the bridge falls through everything";
            EXPECT_NEAR(wheelY, -3.0f + 0.3f, 0.06f) << "the wheel drops to the trench floor";
        }
    }
}

// Each prop is a slab a ball drops onto; the bike ("Player") or a wheel ("tyre") sets it off and
// nothing else does.
TEST(PropsThatGiveWay, ChangeWhenTheBikeOrAWheelHitsThem) {
    // One row of the table: build sets up the prop and returns the object that check examines.
    // check also runs for the ball that must not set the prop off, with hit false, and then has to
    // find the prop unchanged.
    struct Case {
        const char* what;
        std::function<GameObject&(PropWorld&)> build;
        std::function<void(GameObject& prop, bool hit)> check;
        // Where the ball ends when the prop was set off: on top, through it, or (a prop that
        // falls itself) anywhere.
        enum { Rests, FallsThrough, Unchecked } ballAfterHit;
    };
    const Case cases[] = {
        {"a prop that becomes a loose body",
         [](PropWorld& s) -> GameObject& {
             GameObject& p = s.slab("Crate");
             p.addComponent<AddComponenetAfterCollision>();
             return p;
         },
         [](GameObject& p, bool hit) { EXPECT_EQ(p.getComponents<Rigidbody>().size(), hit ? 1u : 0u); },
         Case::Unchecked},
        {"boards that give way and start their grandparent's animation",
         [](PropWorld& s) -> GameObject& {
             GameObject& top = s.world.object("Boards");
             // Starts disabled, so that being enabled afterwards can only come from the board's
             // script.
             top.addComponent<Animator>().setEnabled(false);
             GameObject& mid = s.world.object("Row", Vec3(0.0f), &top.transform());
             GameObject& p = s.slab("Board", &mid.transform());
             p.addComponent<AddRigidBodyAfterCollision>();
             return p;
         },
         [](GameObject& p, bool hit) {
             EXPECT_EQ(p.getComponent<BoxCollider>()->isTrigger(), hit);
             // The bodies are counted, not just looked up, so a second one added by a repeated
             // contact would fail the test.
             EXPECT_EQ(p.getComponents<Rigidbody>().size(), hit ? 1u : 0u);
             EXPECT_EQ(p.parentObject()->parentObject()->getComponent<Animator>()->enabled(), hit);
         },
         Case::FallsThrough},
        {"a cover whose box collider switches off",
         [](PropWorld& s) -> GameObject& {
             GameObject& p = s.slab("Tarp");
             p.addComponent<DisableColliderss>();
             return p;
         },
         [](GameObject& p, bool hit) { EXPECT_EQ(p.getComponent<BoxCollider>()->enabled(), !hit); },
         Case::FallsThrough},
        {"a pane whose mesh collider switches off",
         [](PropWorld& s) -> GameObject& {
             GameObject& p = s.world.object("Pane");
             auto mesh = std::make_shared<PhysicsMesh>();
             mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
             // Two triangles make a 2 by 2 m pane. Both are wound so that (second - first) x
             // (third - first) points up towards the falling ball: for 0, 2, 1 it is (0, 4, 0).
             mesh->indices = {0, 2, 1, 1, 2, 3};
             p.addComponent<MeshCollider>().setMesh(mesh);
             p.addComponent<RemoveMeshColliderMirror>();
             return p;
         },
         [](GameObject& p, bool hit) { EXPECT_EQ(p.getComponent<MeshCollider>()->enabled(), !hit); },
         Case::FallsThrough},
    };
    for (const Case& c : cases) {
        for (const char* tag : {"tyre", "Player", "Untagged"}) {
            SCOPED_TRACE(std::string(c.what) + ", hit by " + tag);
            PropWorld s;
            GameObject& prop = c.build(s);
            GameObject& ball = s.dropped(tag);
            // One second. Even if the landing stops the ball at 0.4, the remaining 0.7 s lets it
            // fall some 2.5 m to about -2, well under the -1 asked for below.
            s.frames(50);
            const bool hit = std::string(tag) != "Untagged";
            c.check(prop, hit);
            const float ballY = ball.transform().position().y;
            if (!hit || c.ballAfterHit == Case::Rests) {
                EXPECT_GT(ballY, 0.0f);
            } else if (c.ballAfterHit == Case::FallsThrough) {
                EXPECT_LT(ballY, -1.0f);
            }
        }
    }
}

// The crane's hook (a moving trigger) knocks loose the breakable crates it reaches.
TEST(EnabelAnimator, KnocksLooseTheBreakablesItsTriggerReaches) {
    PropWorld s;
    GameObject& crane = s.world.object("Crane");
    Animator& craneAnimator = crane.addComponent<Animator>();
    GameObject& hook = s.world.object("Hook", Vec3(0, 3, 0), &crane.transform());
    hook.addComponent<Rigidbody>().setIsKinematic(true);
    BoxCollider& reach = hook.addComponent<BoxCollider>();
    // The reach covers x from -2 to 2, so it meets both the crate at -1 and the post at 1. Only
    // the tag tells them apart.
    reach.setSize(Vec3(4.0f, 1.0f, 1.0f));
    reach.setIsTrigger(true);
    hook.addComponent<EnabelAnimator>().anim = craneAnimator.refAs<Animator>();
    GameObject& crate = s.world.object("Crate", Vec3(-1, 0, 0));
    crate.tag = "Breakable";
    crate.addComponent<BoxCollider>().setSize(Vec3(0.7f));
    GameObject& post = s.world.object("Post", Vec3(1, 0, 0));
    post.addComponent<BoxCollider>().setSize(Vec3(0.7f));
    s.frames(1);
    EXPECT_FALSE(craneAnimator.enabled()) << "the crane waits for the rider";
    for (int i = 0; i < 30; ++i) {
        // Lowered 0.1 m a frame, with a physics step for each move. The trigger extends 0.5 below
        // the hook and the crate's top is at 0.35, so they first overlap with the hook at 0.8, at
        // i = 22.
        hook.transform().setPosition(Vec3(0, 3.0f - 0.1f * static_cast<float>(i), 0));
        s.frames(1);
    }
    ASSERT_NE(crate.getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(post.getComponent<Rigidbody>(), nullptr);
    s.frames(25);
    EXPECT_LT(crate.transform().position().y, -1.0f) << "the loose crate falls";
}

TEST(ChangeMaterialwhenCollide, TheSurfaceTakesItsNewGripWhenTheBikeRidesIn) {
    HazardWorld s;
    GameObject& mat = s.world.object("Mat");
    auto mesh = std::make_shared<PhysicsMesh>();
    // The surface lies at y = -1 while the balls pass at y = 0 with radius 0.3. They never touch
    // it, so the change must come from the entry trigger.
    mesh->vertices = {{-3, -1, -1}, {3, -1, -1}, {-3, -1, 1}, {3, -1, 1}};
    mesh->indices = {0, 2, 1, 1, 2, 3};
    MeshCollider& surface = mat.addComponent<MeshCollider>();
    surface.setMesh(mesh);
    BoxCollider& entry = mat.addComponent<BoxCollider>();
    entry.setSize(Vec3(1.0f));
    entry.setIsTrigger(true);
    PhysicMaterial grip;
    grip.staticFriction = grip.dynamicFriction = 2.5f;
    grip.frictionCombine = PhysicMaterialCombine::Maximum;
    mat.addComponent<ChangeMaterialwhenCollide>().mat = grip;
    const PhysicMaterial before = surface.material();

    s.mover("tyre", Vec3(-2, 0, 0), Vec3(8, 0, 0));
    // 0.6 s at 8 m/s takes the ball from -2 to 2.8, in one side of the 1 m trigger and out of the
    // other, so it has left before the next one comes.
    s.frames(30);
    EXPECT_EQ(surface.material(), before) << "a wheel alone does not change it";
    s.mover("Player", Vec3(-2, 0, 0.2f), Vec3(8, 0, 0));
    s.frames(30);
    EXPECT_EQ(surface.material(), grip);
}

}  // namespace
}  // namespace rf::test
