// The bike-state zones: a bike rolls through each zone's trigger and the zone acts on it.
#include "RidingTestRig.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "riding/zones/SceneToggles.h"
#include "riding/zones/StopZones.h"
#include "state/SharedStatics.h"

namespace rf::test {
namespace {

// Pitch is the rotation about z, in degrees, because the bikes ride along x. A body set to 40 by
// the tilted cases reads 40 here.
float pitchOf(const Rigidbody& body) {
    return math::eulerAngles(body.transform().rotation()).z;
}

// A bike in a small world, with the level's driving buttons, and zones placed ahead of it.
struct ZoneScene {
    // Cases read activeSelf through these manager references, so each slot needs a real object
    // before any zone acts. The three objects share one name and differ only by the slot that
    // holds them.
    ZoneScene() {
        for (Ref<GameObject>* button : {&w.gm->throttleButton, &w.gm->brakeButton, &w.gm->pauseButton})
            *button = w.object("button").refAs<GameObject>();
        bike = w.makeBike();
    }
    // The zone made from its content name, a box over the road at `x` reaching up to the body but
    // not to the rider's trigger.
    Component& zone(const std::string& type, float x = 3.0f) {
        // With the size below, the box covers x - 0.5 to x + 0.5, heights 0.1 to 1.1 and z from -2
        // to 2. A body rolling along z = 0 can't miss it.
        GameObject& z = w.object(type, Vec3(x, 0.6f, 0.0f));
        z.layer = 2;  // "Ignore Raycast", as in the courses: the bike's ground rays pass through
        BoxCollider& box = z.addComponent<BoxCollider>();
        box.setSize(Vec3(1.0f, 1.0f, 4.0f));
        box.setIsTrigger(true);
        // The zone is made through the registry by its content name, so a case also proves that
        // the name is registered. An unknown name throws here instead of reaching the null pointer
        // below.
        const ComponentType* t = TypeRegistry::global().find(type);
        if (!t) throw std::runtime_error(type + " is not registered");
        std::shared_ptr<Component> made = t->make();
        // The caller gets a plain reference and the local pointer dies at the return, so the
        // object has to keep the component alive from here on.
        z.attach(made);
        return *made;
    }
    // The bike rolls on at 6 m/s (no gravity, no road) for `frames` frames; 25 take the body from
    // the start into a zone at x = 3.
    void ride(int frames = 25) {
        for (int f = 0; f < frames; ++f) {
            // Velocity is set again on every body before each frame, so drag or a zone's changes
            // can't slow the ride. At 0.02 s a frame, 25 frames cover 25 * 0.02 * 6 = 3 units.
            for (Rigidbody* rb : bike.root->getComponentsInChildren<Rigidbody>(true))
                rb->setVelocity(Vec3(6, 0, 0));
            w.frames(1);
        }
    }
    // Moves all parts by the same x offset, so the jointed bodies keep their places relative to
    // each other. The frame at the end runs with the bike out of the zone, which makes the next
    // ride a new entry.
    void backToStart() {
        const Vec3 back(-bike.body->transform().position().x, 0.0f, 0.0f);
        for (Rigidbody* rb : bike.root->getComponentsInChildren<Rigidbody>(true))
            rb->transform().setPosition(rb->transform().position() + back);
        w.frames(1);
    }
    // Compares the whole constraint set, not single flags. FreezePositionY is not in it, so a body
    // that is also frozen vertically doesn't count as held.
    bool held() const {
        return bike.body->constraints() ==
               (RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                RigidbodyConstraints::FreezeRotation);
    }

    RidingWorld w;
    TestBike bike;
};

// Inheriting the scene lets the tests use w, bike, zone() and ride() directly, with a new scene
// for each test. The table test below builds its own scenes, one per row.
class BikeZoneTest : public ::testing::Test, protected ZoneScene {};

TEST(BikeZones, EachZoneActsOnThePlayersBikeRidingIn) {
    using T = ZoneScene;
    // One row of the table. `before` may be null when the ride needs no preparation, but `check`
    // is called unconditionally and must be set.
    struct Case {
        const char* zone;
        std::function<void(T&)> before;
        std::function<void(T&)> check;
    };
    const auto tilted = [](T& t) { t.bike.body->transform().setRotation(math::euler(0, 0, 40)); };
    const Case cases[] = {
        {"StablePoint", tilted,
         [](T& t) {  // one step of 30 % toward 5 degrees: the same ride without a zone ends near 33
             // From about 33 degrees, one step gives 33 - 0.3 * (33 - 5) = 24.6. The upper bound
             // fails a zone that does nothing, and the lower one fails a zone that goes straight
             // to 5.
             EXPECT_GT(pitchOf(*t.bike.body), 12.0f);
             EXPECT_LT(pitchOf(*t.bike.body), 28.0f);
         }},
        {"StablePoint1", tilted, [](T& t) { EXPECT_LT(pitchOf(*t.bike.body), 8.0f); }},  // all the way
        {"StabelePointts", nullptr,
         [](T& t) {
             EXPECT_FALSE(t.w.gm->throttleButton->activeSelf());
             EXPECT_FALSE(t.w.gm->pauseButton->activeSelf());
         }},
        {"StableBikeLevel9", nullptr, [](T& t) { EXPECT_TRUE(t.bike.mc->is_OverrideControlsLevel9); }},
        {"StableBikeLevel9Disable", [](T& t) { t.bike.mc->is_OverrideControlsLevel9 = true; },
         [](T& t) { EXPECT_FALSE(t.bike.mc->is_OverrideControlsLevel9); }},
        {"StopBikeHeree", nullptr,
         [](T& t) {
             EXPECT_FALSE(t.w.gm->brakeButton->activeSelf());
             EXPECT_TRUE(t.w.gm->isBrakebackward);
             EXPECT_EQ(t.bike.body->mass(), 10.0f);
             EXPECT_EQ(t.bike.body->drag(), 5.0f);
         }},
        {"NormalBiikeeeeValues",
         [](T& t) {
             // Without this preset the check that the brake flag is cleared would pass even if the
             // zone did nothing.
             t.w.gm->isBrakebackward = true;
             t.bike.mc->StopBikeeeOnBlock();
         },
         [](T& t) {
             EXPECT_FALSE(t.w.gm->throttleButton->activeSelf());
             EXPECT_FALSE(t.w.gm->isBrakebackward);
             EXPECT_EQ(t.bike.body->mass(), 2.0f);
             EXPECT_EQ(t.bike.body->drag(), 1.0f);
         }},
        {"StopBikeOnChineseHurdle", nullptr, [](T& t) { EXPECT_TRUE(t.held()); }},
        {"BikeeeStopOnFinnish", nullptr, [](T& t) { EXPECT_TRUE(t.held()); }},
        {"SpeedIncreasor", nullptr, [](T& t) { EXPECT_EQ(t.bike.mc->speed, 87.0f); }},
        {"SpeedDecreasor", nullptr, [](T& t) { EXPECT_EQ(t.bike.mc->speed, 80.0f); }},
        {"AnimationSpeedUp", nullptr, [](T&) { EXPECT_TRUE(shared::AnimationSpeedUp::isSpeedUp); }},
        {"AnimationSpeedDownBreak", [](T&) { shared::AnimationSpeedUp::isSpeedUp = true; },
         [](T&) { EXPECT_FALSE(shared::AnimationSpeedUp::isSpeedUp); }},
        {"GravityEnabler", nullptr,
         [](T&) { EXPECT_EQ(PhysicsSettings::global().gravity(), Vec3(0, -20, 0)); }},
        {"GravityDesabler", nullptr,
         [](T&) { EXPECT_EQ(PhysicsSettings::global().gravity(), Vec3(0, -10, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // A new scene for each row keeps one zone's mass, constraints, speed and hidden buttons
        // out of the next row.
        ZoneScene t;
        t.zone(c.zone);
        // This has to come before the row's preparation, since a starting zone may reset state:
        // AnimationSpeedUp clears isSpeedUp when it starts.
        t.w.frames(1);  // the zone starts
        // A null entry becomes an empty std::function, and calling one throws.
        if (c.before) c.before(t);
        t.ride();
        c.check(t);
        EXPECT_FALSE(Motorcycle_Controller::crash) << "the rider took the zone for the ground";
    }
}

TEST_F(BikeZoneTest, AZoneIgnoresWhatIsNotABike) {
    zone("SpeedDecreasor");
    // At z = 1.5 the rock passes beside the bike but still inside the box, which reaches to z = 2.
    GameObject& rock = w.object("Rock", Vec3(-2, 0.6f, 1.5f));  // beside the bike
    Rigidbody& rb = rock.addComponent<Rigidbody>();
    rock.addComponent<BoxCollider>();
    for (int f = 0; f < 60; ++f) {
        rb.setVelocity(Vec3(6, 0, 0));
        w.frames(1);
    }
    // Proves that the rock got past the middle of the box. If it had stopped short, the speed
    // check would pass without testing anything. Sixty frames at 6 m/s cover 7.2 units, from -2 to
    // about 5.2.
    ASSERT_GT(rock.transform().position().x, 3.0f);
    // 88 is the speed of a bike that no zone has changed.
    EXPECT_EQ(bike.mc->speed, 88.0f);
}

TEST_F(BikeZoneTest, StopBikeHereKeepsTheBrakeHeldWhileTheControlsAreHidden) {
    zone("StopBikeHeree");
    w.frames(1);
    ride();
    // The controls are filled from the level's flags each frame, so the brake lasts over these
    // frames only if the zone keeps isBrakebackward set.
    w.frames(10);
    EXPECT_FALSE(w.gm->brakeButton->activeSelf());
    EXPECT_TRUE(bike.mc->brake) << "the bike let go of the brake";
    EXPECT_TRUE(hasAny(bike.rearWheel->constraints(), RigidbodyConstraints::FreezeRotation))
        << "rear wheel spins";
}

TEST_F(BikeZoneTest, SpeedUpAfterSlowDownGivesEightySevenNotTheDefault) {
    zone("SpeedDecreasor", 3.0f);
    zone("SpeedIncreasor", 6.0f);
    w.frames(1);
    // Each ride covers about 3 units: the first ends in the slow zone at x = 3, short of the
    // second box, and the next ends in the zone at x = 6.
    ride();
    EXPECT_EQ(bike.mc->speed, 80.0f);
    ride();
    EXPECT_EQ(bike.mc->speed, 87.0f);
}

TEST_F(BikeZoneTest, TheFinishStopGivesTheBikeBackOnlyOnceInLevelOne) {
    MenuManager::CurrentLevel = 1;
    // The cast is valid only because the content name is registered for this very type; zone()
    // itself returns the base class.
    auto& stop = static_cast<BikeeeStopOnFinnish&>(zone("BikeeeStopOnFinnish"));
    w.frames(1);
    ride();
    EXPECT_TRUE(held());
    EXPECT_TRUE(stop.isInvoking("ResumeControl"));
    // 41 frames are 0.82 s, just past the delay.
    w.frames(41);  // 0.8 s
    EXPECT_FALSE(held()) << "the bike was not given back";

    backToStart();
    ride();
    EXPECT_TRUE(held());
    EXPECT_FALSE(stop.isInvoking("ResumeControl"));
    // 60 frames are 1.2 s, longer than the first pass needed to release the bike, so a second
    // release would show.
    w.frames(60);
    EXPECT_TRUE(held()) << "the second pass gave the bike back again";
}

TEST_F(BikeZoneTest, TheFinishStopHoldsTheBikeForGoodOutsideLevelOne) {
    MenuManager::CurrentLevel = 33;
    auto& stop = static_cast<BikeeeStopOnFinnish&>(zone("BikeeeStopOnFinnish"));
    w.frames(1);
    ride();
    EXPECT_FALSE(stop.isInvoking("ResumeControl"));
    w.frames(60);
    EXPECT_TRUE(held());
}

TEST_F(BikeZoneTest, ASpeedUpZoneStartingClearsTheSpeedEffect) {
    shared::AnimationSpeedUp::isSpeedUp = true;
    // The zone is far ahead and the bike never rides, so only the zone's start can clear the flag.
    zone("AnimationSpeedUp", 30.0f);
    w.frames(1);
    EXPECT_FALSE(shared::AnimationSpeedUp::isSpeedUp);
}

TEST_F(BikeZoneTest, ATyreSetsTheWaitingAnimationGoing) {
    auto& waiting = static_cast<Bikeeeee&>(zone("Bikeeeee"));
    Animator& anim = waiting.gameObject().addComponent<Animator>();
    // The reference must be set before the first frame, because the zone switches the animator off
    // when it starts.
    waiting.anim = anim.refAs<Animator>();
    w.frames(1);
    EXPECT_FALSE(anim.enabled()) << "the animation runs before a tyre came";
    // 15 frames move the bike 1.8 units, so the body's centre is still short of the box's near
    // face at 2.5.
    ride(15);  // the front tyre reaches the box first
    EXPECT_TRUE(anim.enabled());
}

TEST_F(BikeZoneTest, AFlipPopUpHidesItselfAFullShowingAfterEachActivation) {
    GameObject& popUp = w.object("FrontFlip");
    popUp.setActive(false);
    // Added while the object is inactive, so the first showing begins with the activation below.
    popUp.addComponent<flipDisable>();
    popUp.setActive(true);
    w.frames(25);  // 0.5 s
    popUp.setActive(false);
    w.frames(5);
    popUp.setActive(true);  // shown again at 0.6 s
    // A timer left over from the first showing would hide the pop-up at about 1.0 s; the second
    // showing should last until about 1.6 s.
    w.frames(45);           // 1.5 s: past the first showing's end
    EXPECT_TRUE(popUp.activeSelf()) << "an earlier showing cut this one short";
    w.frames(6);  // 1.62 s
    EXPECT_FALSE(popUp.activeSelf());
}

TEST_F(BikeZoneTest, TheHelicopterShowsTheChosenBikesModel) {
    // The two indices differ on purpose: models 3 and 5 must both come on, which shows that each
    // index is used.
    MenuManager::CurrentBike = 3;
    MenuManager::bikeindex = 5;
    GameObject& heli = w.object("Heli");
    auto& shown = heli.addComponent<Level31StableBikeInHeli>();
    std::vector<GameObject*> models;
    for (int i = 0; i < 8; ++i) {
        GameObject& m = w.object("Model" + std::to_string(i), Vec3(0.0f), &heli.transform());
        m.setActive(false);
        shown.objectToOn.push_back(m.refAs<GameObject>());
        models.push_back(&m);
    }
    w.frames(1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(models[i]->activeSelf(), i == 3 || i == 5) << "model " << i;
    EXPECT_EQ(Level31StableBikeInHeli::ins.get(), &shown);
}

TEST_F(BikeZoneTest, AHelicopterWithoutTheChosenBikesModelIsLoggedNotACrash) {
    MenuManager::CurrentBike = 6;
    log::Capture logged;
    GameObject& heli = w.object("Heli");
    auto& shown = heli.addComponent<Level31StableBikeInHeli>();
    GameObject& only = w.object("Model0", Vec3(0.0f), &heli.transform());
    only.setActive(false);
    // The list has one entry, so index 6 lies past its end while index 0 is valid.
    shown.objectToOn.push_back(only.refAs<GameObject>());
    w.frames(1);
    EXPECT_TRUE(only.activeSelf()) << "bike index 0 (the garage's) has its model";
    EXPECT_TRUE(logged.contains("no helicopter model for bike 6"));
}

TEST_F(BikeZoneTest, APlayerZoneWithNoBikeRunningIsLoggedAndSkipped) {
    log::Capture logged;
    zone("SpeedIncreasor");
    w.frames(1);
    // Cleared after the zone has started, so the instance is absent only when the bike rides in.
    // The test's own bike pointers still work.
    Motorcycle_Controller::instance.reset();
    ride();
    EXPECT_EQ(bike.mc->speed, 88.0f);
    EXPECT_TRUE(logged.contains("zone: the player's bike"));
}

}  // namespace
}  // namespace rf::test
