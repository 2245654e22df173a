// The lightning strike with its silencing, the water's splash, the see-saw, the flying coins, the
// fading flashes and the props that move on their own, each met or run in a small riding world.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/render/Light.h"
#include "platform/services/Random.h"
#include "scripting/hazards/FadingLights.h"
#include "scripting/hazards/HazardSceneKit.h"
#include "scripting/hazards/MovingProps.h"
#include "scripting/hazards/SeeSaw.h"
#include "scripting/hazards/ThunderLightning.h"
#include "scripting/hazards/WaterAndCoins.h"
#include "state/SharedStatics.h"

namespace rf::test {
namespace {

// Runs each set piece in a small world and checks the state it leaves: volumes, active flags,
// clones, velocities and rotations. Tagged balls are sent through the strike and water triggers,
// while the see-saw scripts are called directly and the coins, flashes and moving props only need
// time to pass. StormWorld and SeeSawWorld prepare the scenes that need more parts. Waiting times
// are counted in frames of 0.02 s, except for the flashes, which are run at a frame time of their
// own because their fading depends on it.
float angleBetween(const Quat& a, const Quat& b) {
    // The absolute value makes q and -q, which are the same rotation, give the same angle, and the
    // cap keeps rounding above 1 from turning acos into NaN. A dot product of 0.7071 gives 2 x 45
    // = 90 degrees.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The level's sounds as the level configuration holds them.
struct StormWorld : HazardWorld {
    StormWorld() {
        // Each field gets a source on an object of its own, so one sound can be switched off
        // without touching the others.
        for (Ref<AudioSource>* field :
             {&world.lm->CompleteSound, &world.lm->FailedSound, &world.lm->chechkpointsound,
              &world.lm->buttonsound, &world.lm->gamePlayeAudio, &world.lm->CoinSound,
              &world.lm->FireWorkSound, &world.lm->GoodJobSound, &world.lm->RainSound,
              &world.lm->ThunderSound}) {
            AudioSource& source = world.object("Sound").addComponent<AudioSource>();
            // Five seconds of samples, so a sound that has just started cannot have run out by the
            // time a test asks whether it is playing.
            source.setClip(AudioClip::fromFloats("rumble", 8000, std::vector<float>(8000 * 5, 0.1f), false));
            *field = source.refAs<AudioSource>();
        }
    }
};

TEST(ThunderLightning, StrikesOnceQuietsTheLevelAndLeavesTheEngineAt04) {
    StormWorld s;
    // Parked 100 m from the trigger: the bike is there for its engine sound, and only the balls
    // can set off the strike.
    TestBike bike = s.world.makeBike(Vec3(100, 0, 0));
    AudioSource& engine = *bike.body->gameObject().getComponent<AudioSource>();
    engine.setVolume(0.9f);
    GameObject& light = s.world.object("Bolt");
    GameObject& strike = s.triggerBox("Strike", Vec3(0, 0, 0), Vec3(1, 1, 4));
    strike.addComponent<ThunderLightning>().thunderLight = light.refAs<GameObject>();
    s.frames(1);
    EXPECT_FALSE(light.activeSelf()) << "the bolt waits hidden";

    // The three balls of this test use separate lanes at z = 1, 0 and -1, all within the trigger's
    // 4 m depth, so they do not run into each other.
    s.mover("tyre", Vec3(-1.5f, 0, 1.0f), Vec3(10, 0, 0));
    s.frames(25);
    EXPECT_FALSE(light.activeSelf()) << "a wheel alone does not strike";
    s.mover("Player", Vec3(-1.5f, 0, 0), Vec3(10, 0, 0));
    // Steps frame by frame and stops at the strike, so the waits below count from the flash
    // itself. The ball needs about 0.7 m, or 4 steps, to reach the box; the cap of 20 ends the
    // loop if nothing happens.
    int frame = 0;
    while (!light.activeSelf() && frame++ < 20) s.frames(1);
    ASSERT_TRUE(light.activeSelf());
    EXPECT_FALSE(strike.getComponent<BoxCollider>()->enabled()) << "it strikes once";
    EXPECT_FLOAT_EQ(engine.volume(), ThunderLightning::kEngineWhileQuiet);
    // The silencing shows in the sound's object being inactive. The volumes below are a separate
    // change, which is still there once the objects are active again.
    EXPECT_FALSE(s.world.lm->CoinSound->gameObject().activeSelf()) << "the level's sounds are silenced";
    EXPECT_FLOAT_EQ(s.world.lm->CompleteSound->volume(), 0.25f);
    EXPECT_FLOAT_EQ(s.world.lm->RainSound->volume(), 0.15f);
    EXPECT_FLOAT_EQ(s.world.lm->gamePlayeAudio->volume(), 0.1f);

    s.frames(51);  // 1.02 s
    EXPECT_FALSE(light.activeSelf());
    EXPECT_TRUE(s.world.lm->ThunderSound->isPlaying()) << "the thunder follows the flash";
    EXPECT_FALSE(s.world.lm->CoinSound->gameObject().activeSelf());
    s.frames(151);  // 3 s more
    EXPECT_FLOAT_EQ(engine.volume(), ThunderLightning::kEngineAfter);
    EXPECT_TRUE(s.world.lm->CoinSound->gameObject().activeSelf()) << "the sounds come back";
    EXPECT_FLOAT_EQ(s.world.lm->RainSound->volume(), 0.15f) << "the level's own volumes stay lowered";

    s.mover("Player", Vec3(-1.5f, 0, -1.0f), Vec3(10, 0, 0));
    s.frames(30);
    EXPECT_FALSE(light.activeSelf()) << "no second strike in the same run";
}

TEST(waterTrigger, SplashesOnceAtTheWaterLineForAnyPlayerTag) {
    struct Case {
        const char* tag;
        bool splashes;
    };
    for (const Case& c : {Case{"Player", true}, Case{"AI_Player", true}, Case{"PlayerRagdoll", true},
                          Case{"tyre", false}, Case{"AI_Bike", false}}) {
        SCOPED_TRACE(c.tag);
        HazardWorld s;
        GameObject& splash = s.world.object("SplashTemplate");
        splash.setActive(false);
        s.world.gm->splash = splash.refAs<GameObject>();
        // Centred at -0.5 and 1 m high, the box has its top, the water line, at y = 0.
        GameObject& water = s.triggerBox("Water", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
        auto& trigger = water.addComponent<waterTrigger>();
        // The ball travels below the surface at y = -0.3, so a splash at y = 0 must have taken its
        // height from the water and not from the body.
        s.mover(c.tag, Vec3(-3.0f, -0.3f, 0.4f), Vec3(6, 0, 0));
        s.frames(60);
        auto splashes = [&] {
            int n = 0;
            // Adds one for each root whose name matches; a clone is named after its template.
            for (const auto& root : s.engine().roots()) n += root->name == "SplashTemplate(Clone)";
            return n;
        };
        if (!c.splashes) {
            EXPECT_EQ(splashes(), 0);
            EXPECT_FALSE(trigger.splash);
            continue;
        }
        ASSERT_EQ(splashes(), 1);
        ASSERT_TRUE(trigger.splash);
        const Vec3 at = trigger.splash->transform().position();
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_FLOAT_EQ(at.z, 0.4f);
        // The box begins at x = -2, so a ball of radius 0.3 touches it with its centre at -2.3. It
        // moves 0.12 m a step, and the tolerance covers the step in which contact is noticed.
        EXPECT_NEAR(at.x, -2.3f, 0.15f) << "where the body came in";
        s.mover(c.tag, Vec3(-3.0f, -0.3f, -0.6f), Vec3(6, 0, 0));
        s.frames(60);
        EXPECT_EQ(splashes(), 1) << "one splash per trigger";
    }
}

struct SeeSawWorld : HazardWorld {
    SeeSawWorld() {
        plank = &world.object("Plank");
        plank->addComponent<Animator>();
        seeSaw = &world.object("SeeSaw").addComponent<EnableSeeSaw>();
        seeSaw->seeSaw = plank->getComponent<Animator>()->refAs<Animator>();
        for (const char* name : {"Coin1", "Coin2"}) {
            flyers.push_back(&world.object(name));
            seeSaw->flyObjects.push_back(flyers.back()->refAs<GameObject>());
        }
        // Placed last, after the two real flyers, as an empty reference that the script has to get
        // past when it goes through the list.
        seeSaw->flyObjects.push_back(Ref<GameObject>());  // a flyer the level does not set
        // One frame lets the component start and put the plank's animator and the flyers into
        // their waiting state.
        frames(1);
    }
    void frames(int n) { world.frames(n); }
    GameObject* plank = nullptr;
    EnableSeeSaw* seeSaw = nullptr;
    std::vector<GameObject*> flyers;
};

TEST(EnableSeeSaw, WaitsSwitchedOffAndComesOnAMomentAfterTheRidersSwitch) {
    SeeSawWorld s;
    EXPECT_EQ(shared::EnableSeeSaw::ins.get(), s.seeSaw);
    EXPECT_FALSE(s.plank->getComponent<Animator>()->enabled());
    for (GameObject* f : s.flyers) EXPECT_FALSE(f->activeSelf());
    // The rider's trigger starts it by name.
    ASSERT_TRUE(shared::EnableSeeSaw::ins->callMethod("EnableSeeSawFunction"));
    s.frames(16);  // 0.32 s
    EXPECT_FALSE(s.flyers[0]->activeSelf());
    // Now 19 frames, or 0.38 s, after the call; the flyers were still off at 0.32 s, so the delay
    // is held between the two.
    s.frames(3);
    EXPECT_TRUE(s.plank->getComponent<Animator>()->enabled());
    for (GameObject* f : s.flyers) EXPECT_TRUE(f->activeSelf()) << "the unset flyer is skipped, not the rest";
}

TEST(EnableSeeSaw, DestroyedBeforeItsMomentItStaysOff) {
    SeeSawWorld s;
    s.seeSaw->EnableSeeSawFunction();
    s.seeSaw->destroy();
    // 0.6 s, well past the moment at which the pending switch would have come on.
    s.frames(30);
    EXPECT_FALSE(s.plank->getComponent<Animator>()->enabled());
    EXPECT_FALSE(shared::EnableSeeSaw::ins) << "no dangling see-saw for the rider to call";
}

TEST(OnOrOffScript, SwapsTheSeeSawForTheLastObstacleAndMakesTheWorldHeavier) {
    HazardWorld s;
    GameObject& saw = s.world.object("SeeSaw");
    GameObject& last = s.world.object("Last");
    last.setActive(false);
    auto& script = s.world.object("Script").addComponent<OnOrOffScript>();
    script.seeSaw = saw.refAs<GameObject>();
    script.finalObs = last.refAs<GameObject>();
    script.HideSeeSaw();
    EXPECT_FALSE(saw.activeSelf());
    EXPECT_TRUE(last.activeSelf());
    EXPECT_EQ(PhysicsSettings::global().gravity(), Vec3(0.0f, -15.0f, 0.0f));
}

TEST(AddForceOnCoins, TheCoinTipsAtRandomThenFliesOffAlongItsForwardAxisAndSpins) {
    HazardWorld s;
    // A fixed seed makes the random tip the same on every run.
    Random::seed(7);
    GameObject& coin = s.world.object("Coin");
    coin.transform().setLocalEulerAngles(Vec3(0, 30, 0));
    coin.addComponent<SphereCollider>().setRadius(0.25f);
    Rigidbody& rb = coin.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    coin.addComponent<AddForceOnCoins>();
    // Read before any frame has run, so the tip must already happen while the component is being
    // added.
    const Vec3 e = coin.transform().localEulerAngles();
    // Angles may come back as 0 to 360, so those above 180 are brought below zero: 350 becomes -10
    // and can be compared with the range.
    const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x, roll = e.z > 180.0f ? e.z - 360.0f : e.z;
    EXPECT_GE(pitch, -11.0f);
    EXPECT_LE(pitch, 11.0f);
    EXPECT_NEAR(e.y, 30.0f, 1e-3f);
    EXPECT_GE(roll, -1.0f);
    EXPECT_LE(roll, 0.0f);
    // Taken after the tip and before the push, since the coin starts to spin once it is pushed.
    const Vec3 forward = coin.transform().forward();
    s.frames(2);
    // 600 N for one 0.02 s step on a 1 kg coin.
    EXPECT_NEAR(glm::length(rb.velocity()), 12.0f, 0.05f);
    EXPECT_GT(glm::dot(glm::normalize(rb.velocity()), forward), 0.999f);
    EXPECT_GT(glm::length(rb.angularVelocity()), 1.0f);
    s.frames(5);
    // A push on each step would add 12 m/s five more times and reach 72.
    EXPECT_NEAR(glm::length(rb.velocity()), 12.0f, 0.05f) << "pushed once, not every step";
}

// How long a flash lasts at a steady frame rate (or -1 when it outlasts `limit` seconds).
float flashSeconds(bool longGlow, double frameTime, float timeScale = 1.0f, float limit = 3.0f) {
    HazardWorld s;
    Time::setTimeScale(timeScale);
    GameObject& flash = s.world.object("Flash");
    // Held so the object can still be asked whether it is gone after the engine lets it go.
    const std::shared_ptr<Object> keep = flash.shared_from_this();
    flash.addComponent<Light>().type = Light::Type::Point;
    if (longGlow)
        flash.addComponent<lightScriptLong>();
    else
        flash.addComponent<lightScript>();
    // t is the time before the frame, so a flash that goes out in its 25th frame at 60 frames a
    // second returns 24/60 s.
    for (double t = 0; t < limit; t += frameTime) {
        s.engine().frame(frameTime);
        if (flash.isDestroyed()) {
            Time::setTimeScale(1.0f);
            return static_cast<float>(t);
        }
    }
    // The time scale is global, so both ways out of the function put it back to 1 for whatever
    // runs next.
    Time::setTimeScale(1.0f);
    return -1.0f;
}

TEST(FadingFlashes, FadeOutAndGoFasterAtHigherFrameRatesButNotWhilePaused) {
    // Per frame the light loses start² × factor ÷ frame time.
    EXPECT_NEAR(flashSeconds(false, 1.0 / 60.0), 24.0f / 60.0f, 0.02f);
    EXPECT_NEAR(flashSeconds(true, 1.0 / 60.0), 67.0f / 60.0f, 0.02f);
    // Halving the frame time doubles the loss per frame, so the flash takes 12 frames instead of
    // 24. Each frame is also half as long, which makes it 0.1 s instead of 0.4 s.
    EXPECT_NEAR(flashSeconds(false, 1.0 / 120.0), 12.0f / 120.0f, 0.01f);
    EXPECT_EQ(flashSeconds(false, 1.0 / 60.0, 0.0f), -1.0f) << "a paused game keeps its flash";
}

TEST(MovingProps, TurnDriftHangLevelAndFollowTheRider) {
    HazardWorld s;
    Random::seed(3);
    auto& platform = s.world.object("Platform").addComponent<RotatePlatform>();
    GameObject& wheel = s.world.object("Wheel");
    wheel.addComponent<KunaiRotation>().zSpeed = 90.0f;
    GameObject& car = s.world.object("Car", Vec3(3, 0, 0), &wheel.transform());
    car.addComponent<LockRotation>();
    // Kept from before the wheel turns. The car is the wheel's child and would otherwise be
    // carried round through 90 degrees with it.
    const Quat carRotation = car.transform().rotation();
    GameObject& drifter = s.world.object("Balloon", Vec3(0, 20, 0));
    drifter.addComponent<Random_movement>();
    s.world.object("BikeRoot", Vec3(-50, 0, 0)).tag = "Player";  // the bike's root stays at the start
    // Two objects now carry the tag Player, and the lamp has to face this one.
    GameObject& rider = s.mover("Player", Vec3(10, 0, 10), Vec3(0.0f));
    GameObject& lamp = s.world.object("Lamp", Vec3(0, 5, 0));
    lamp.addComponent<LookAtPlayer>();

    s.frames(50);  // 1 s
    EXPECT_NEAR(angleBetween(platform.transform().rotation(), math::euler(0, 5, 0)), 0.0f, 0.3f);
    EXPECT_NEAR(angleBetween(wheel.transform().rotation(), math::euler(0, 0, 90)), 0.0f, 1.0f);
    EXPECT_LT(angleBetween(car.transform().rotation(), carRotation), 0.01f) << "the car hangs level";
    const Vec3 moved = drifter.transform().position() - Vec3(0, 20, 0);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    // 50 steps of 0.05 m make 2.5 m. The straight distance from the start equals the whole path,
    // so the balloon must have kept one direction.
    EXPECT_NEAR(glm::length(moved), 50 * 0.05f, 0.06f) << "0.05 m every physics step, level";
    const Vec3 toRider = glm::normalize(rider.transform().position() - lamp.transform().position());
    // A dot product above 0.999 means the lamp points within about 2.6 degrees of the rider.
    EXPECT_GT(glm::dot(lamp.transform().forward(), toRider), 0.999f);
}

}  // namespace
}  // namespace rf::test
