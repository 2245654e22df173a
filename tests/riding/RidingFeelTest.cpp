// The bike templates on a test track: a flat run, then a kicker ramp. Checks that the tuned rig
// rides, flips and crashes the way a player expects.
#include "RidingTestRig.h"
#include "game/content/GameContent.h"
#include "garage/GarageTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsRegistration.h"
#include "platform/render/RenderTypes.h"

namespace rf::test {
namespace {

// Rides the shipped bike templates over a real track with gravity, steering only through the game
// manager's control flags. Each riding test spawns a bike, lets it settle for 25 frames, then sets
// the controls and steps frames while it watches speed, tilt, flips or a crash. The last test
// inspects the templates themselves without spawning a bike.
class RidingFeelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The library member has loaded its index by now, but templates are first requested in the
        // test bodies, after these registrations.
        registerPhysicsTypes();
        registerRenderTypes();
        registerAudioTypes();
        registerAnimationTypes();
        registerRidingTypes();
        registerGarageTypes();  // bike 0 carries its part switcher
        registerGameContent();  // the bike's sounds
        PhysicsSettings::global().setGravity(Vec3(0.0f, -10.0f, 0.0f));
        for (const std::string& tag : library.tags()) w.engine.defineTag(tag);
        // Flat ground, then a kicker ramp at x = 30..38 rising to 2.4 m, then flat again.
        for (float x0 = -20.0f; x0 < 200.0f; x0 += 20.0f) w.groundBox("Ground", 0.0f, x0, x0 + 20.0f);
        GameObject& ramp = w.object("Ramp", Vec3(34.0f, 0.8f, 0.0f));
        ramp.tag = "Ground";
        // At 16 degrees the top face runs from about 0.11 m high at x = 29.8 to about 2.45 m at x
        // = 37.9, so the bike meets only a small lip.
        ramp.transform().setRotation(math::euler(0.0f, 0.0f, 16.0f));
        ramp.addComponent<BoxCollider>().setSize(Vec3(8.5f, 1.0f, 4.0f));
    }
    // The returned reference outlives the local pointer, so it relies on the engine keeping the
    // instantiated bike alive. One frame has already run when the caller gets it.
    Motorcycle_Controller& spawn(const std::string& name, float x = 0.0f) {
        auto proto = library.templateObject(name);
        EXPECT_TRUE(proto) << name;
        auto bike = w.engine.instantiate(*proto, Vec3(x, 0.02f, 0.0f), Quat(1, 0, 0, 0));
        w.frames(1);
        return *bike->getComponent<Motorcycle_Controller>();
    }
    // Only sets the flags; they act in the frames the caller runs next. Arguments left out release
    // their lean, so hold(true) is throttle alone.
    void hold(bool throttle, bool back = false, bool forward = false) {
        w.gm->isThrottleforward = throttle;
        w.gm->isleftside = back;
        w.gm->isRightside = forward;
    }

    // Declared before w, so it is destroyed after the world whose bikes were instantiated from its
    // templates.
    ContentLibrary library = [] {
        ContentLibrary lib;
        lib.loadIndex();
        return lib;
    }();
    RidingWorld w;
};

TEST_F(RidingFeelTest, HoldingThrottleRidesRightAndStaysUpright) {
    Motorcycle_Controller& bike = spawn("Bike0", -15.0f);
    w.frames(25);  // settle on the suspension
    hold(true);
    float maxTilt = 0.0f;
    for (int i = 0; i < 100; ++i) {  // 2 s, still before the ramp
        w.frames(1);
        const float theta = bike.bodyPitch();
        // Folds the pitch into a tilt from upright: 350 degrees counts as 10, not 350.
        maxTilt = std::max(maxTilt, theta > 180.0f ? 360.0f - theta : theta);
    }
    const float speed = bike.body->velocity().x;
    EXPECT_GT(speed, 4.0f);
    EXPECT_LT(speed, 30.0f);
    EXPECT_LT(maxTilt, 25.0f);
    EXPECT_FALSE(Motorcycle_Controller::crash);
}

TEST_F(RidingFeelTest, ThrottleAndLeanBackOffTheRampMakeABackFlip) {
    Motorcycle_Controller& bike = spawn("Bike2", 0.0f);
    w.frames(25);
    hold(true);
    bool leftRamp = false;
    for (int i = 0; i < 600 && w.gm->back_flips == 0 && !Motorcycle_Controller::crash; ++i) {
        const float x = bike.body->transform().position().x;
        // Latches at x = 36, about two metres before the ramp's top edge, so throttle gives way to
        // lean while the bike is still climbing. It stays set for the rest of the ride.
        if (x > 36.0f) leftRamp = true;
        hold(!leftRamp, leftRamp);
        w.frames(1);
    }
    EXPECT_TRUE(leftRamp);
    EXPECT_EQ(w.gm->back_flips, 1);
}

TEST_F(RidingFeelTest, HoldingLeanBackFromTheStartEndsInACrash) {
    spawn("Bike0", -15.0f);
    w.frames(25);
    hold(true, true);
    // Allows up to 400 frames, which is 8 s, and stops at the first crash.
    for (int i = 0; i < 400 && !Motorcycle_Controller::crash; ++i) w.frames(1);
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
}

TEST_F(RidingFeelTest, EveryBikeTemplateLoadsWithItsRig) {
    for (int i = 0; i < 8; ++i) {
        const std::string name = "Bike" + std::to_string(i);
        SCOPED_TRACE(name);
        auto proto = library.templateObject(name);
        ASSERT_TRUE(proto);
        EXPECT_EQ(proto->tag, "Player");
        EXPECT_NE(proto->name.find("Bike"), std::string::npos);
        auto* mc = proto->getComponent<Motorcycle_Controller>();
        ASSERT_TRUE(mc);
        for (Rigidbody* rb : {mc->body.get(), mc->frontFork.get(), mc->rearFork.get(), mc->frontWheel.get(),
                              mc->rearWheel.get()})
            EXPECT_TRUE(rb);
        EXPECT_TRUE(mc->hips && mc->leftHand && mc->rightHand && mc->leftFoot && mc->rightFoot);
        EXPECT_TRUE(mc->exhaust && mc->fireObject);
        EXPECT_EQ(mc->frontWheel->gameObject().tag, "tyre");
        // Looked up by index, so reordering the template's children fails here even if the object
        // still exists.
        EXPECT_EQ(proto->transform().child(5).gameObject().name, "CrashCamTarget");
        Transform& body = mc->body->transform();
        // The effect must exist and start switched off; the second half is evaluated only when the
        // first find succeeds.
        EXPECT_TRUE(body.find("FlashLight") && !body.find("FlashLight")->gameObject().activeSelf());
        EXPECT_TRUE(body.find("WaterDripEffect") && !body.find("WaterDripEffect")->gameObject().activeSelf());
        EXPECT_TRUE(mc->body->gameObject().getComponent<AudioSource>());
    }
}

}  // namespace
}  // namespace rf::test
