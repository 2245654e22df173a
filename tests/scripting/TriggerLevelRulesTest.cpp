// The trigger behaviours whose rules depend on the level being played: which re-arm, where boats
// float, how a lift carries the bike on level 1 and on level 28, and the helicopter of level 31.
#include <gtest/gtest.h>

#include "TriggerSceneKit.h"
#include "riding/zones/SceneToggles.h"
#include "scripting/AnimationTriggers.h"
#include "scripting/CarryTriggers.h"
#include "scripting/ObjectToggles.h"

namespace rf::test {
namespace {

using S = TriggerScene;

// Sets the level for the behaviours under test by writing the menu's static values, which outlive
// the scene. The tests call it after building the scene and before the first frame, so that a
// member's start already sees the level. They then ride a tagged body through a volume, or let the
// start alone decide, and compare the outcome between levels on both sides of a rule. The last
// test instead boards the real bike and moves the lift under it.
void playing(int level, int lastChallenge = 0) {
    shared::MenuManager::CurrentLevel = level;
    shared::MenuManager::CurrentLevelSecondMode = lastChallenge;
}

TEST(TriggerLevelRules, AnimationStartersRearmOnLevel32AndEveryLevelAbove40) {
    struct Case {
        int level;
        bool rearms;
    };
    // The pairs 31 and 32, 40 and 41 sit on the edges of the rule, so a comparison that is off by
    // one fails here.
    for (const Case c : {Case{1, false}, Case{31, false}, Case{32, true}, Case{40, false}, Case{41, true},
                         Case{60, true}, Case{61, true}}) {
        for (const char* member : {"EnabeleAnimation", "PlayAnimation"}) {
            SCOPED_TRACE(std::string(member) + " on level " + std::to_string(c.level));
            S s;
            playing(c.level);
            Component& m = s.volume(member);
            Animator& a = s.animation("Gate");
            // A pointer cast gives null for the other class, so one loop serves both members
            // though they take different kinds of reference.
            if (auto* e = dynamic_cast<EnabeleAnimation*>(&m)) e->anim = a.refAs<Animator>();
            if (auto* p = dynamic_cast<PlayAnimation*>(&m))
                p->animatedObj = a.gameObject().refAs<GameObject>();
            s.w.frames(1);
            s.rideThrough("Player");
            EXPECT_TRUE(a.enabled());
            // Re-arming shows as the volume staying active after it has fired.
            EXPECT_EQ(m.gameObject().activeSelf(), c.rearms);
        }
    }
}

TEST(TriggerLevelRules, TheTimedStarterRearmsOnLevel39AndAfterChallengeNine) {
    struct Case {
        int level, lastChallenge;
        bool rearms;
    };
    // Challenge 9's number stays while free-ride level 5 is played after it.
    for (const Case c :
         {Case{5, 0, false}, Case{39, 0, true}, Case{49, 9, true}, Case{5, 9, true}, Case{50, 10, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after challenge " +
                     std::to_string(c.lastChallenge));
        S s;
        playing(c.level, c.lastChallenge);
        auto& m = s.volume<EnabaleAnimationWithTime>("EnabaleAnimationWithTime");
        Animator& a = s.animation("Bridge");
        m.anim = a.refAs<Animator>();
        // Entered at about 0.46 s and due at about 0.66 s, so the animation runs before the
        // one-second ride ends and no further wait is needed.
        m.timeToEnable = 0.2f;
        s.w.frames(1);
        s.rideThrough("Player");
        EXPECT_TRUE(a.enabled());
        EXPECT_EQ(m.gameObject().activeSelf(), c.rearms);
    }
}

TEST(TriggerLevelRules, BoatsFloatOnLevelsOneToTwentyOnly) {
    for (const int level : {1, 20, 21, 40, 45}) {
        SCOPED_TRACE("level " + std::to_string(level));
        S s;
        playing(level);
        GameObject& fleet = s.w.object("Boats");
        // Set to the opposite of what is expected: on level 20 the fleet begins hidden and must
        // appear, on level 21 it begins shown and must go.
        fleet.setActive(level > 20);  // the start decides either way
        s.w.object("Harbour").addComponent<BoatsHiding>().boats = fleet.refAs<GameObject>();
        s.w.frames(1);
        EXPECT_EQ(fleet.activeSelf(), level <= 20);
    }
}

// Level 1's lift keeps the buttons and is ridden once; level 28's (and challenge 19's) carries a
// bike that keeps its controls and its motion; elsewhere the bike is stopped without buttons.
TEST(TriggerLevelRules, HowTheLiftTakesTheBikeDependsOnTheLevel) {
    struct Case {
        int level, lastChallenge;
        bool buttonsStay, bikeStopped, usedUp;
    };
    // Level 12 stands for the ordinary lift. Level 28 and challenge 19 must give the same result,
    // although only the second sets the challenge number.
    for (const Case c : {Case{1, 0, true, true, true}, Case{12, 0, false, true, false},
                         Case{28, 0, true, false, false}, Case{49, 19, true, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        S s;
        playing(c.level, c.lastChallenge);
        auto& lift = s.volume<MakeChild>("MakeChild");
        GameObject& deck = s.w.object("Deck", Vec3(0, 0, 40));
        lift.makeChildOf = deck.refAs<GameObject>();
        s.w.frames(1);
        // The rider is just a tagged box that sets off the volume; the bike that is taken aboard
        // is the one parked 40 m away.
        s.rideThrough("Player");
        EXPECT_EQ(s.bike.root->transform().parent(), &deck.transform());
        // Expected on all four rows, even where the bike keeps its motion, so this flag alone does
        // not tell whether the bike was stopped.
        EXPECT_TRUE(s.w.gm->isBrakebackward);
        EXPECT_EQ(s.w.gm->throttleButton->activeSelf(), c.buttonsStay);
        EXPECT_EQ(s.bike.body->mass() == 10.0f, c.bikeStopped);  // the heavy, slow stopped feel
        EXPECT_EQ(!lift.gameObject().activeSelf(), c.usedUp);
    }
}

TEST(TriggerLevelRules, InARaceTheLiftCarriesTheOpponentToo) {
    for (bool race : {false, true}) {
        SCOPED_TRACE(race ? "race" : "free ride");
        S s;
        s.w.lm->isAiLevel = race;
        // The final check looks at the parent of this root and not at the body below it, since the
        // opponent is to go aboard as a whole.
        GameObject& root = s.w.object("AIBikeRoot", Vec3(0, 0, -40));
        s.opponent->body = s.w.object("Body", Vec3(0, 0, -40), &root.transform())
                               .addComponent<Rigidbody>()
                               .refAs<Rigidbody>();
        auto& lift = s.volume<MakeChild>("MakeChild");
        GameObject& deck = s.w.object("Deck", Vec3(0, 0, 40));
        lift.makeChildOf = deck.refAs<GameObject>();
        s.w.frames(1);
        s.rideThrough("AI_Bike");
        // The free ride is the counterpart: the same crossing must leave the opponent's root off
        // the deck.
        EXPECT_EQ(root.transform().parent() == &deck.transform(), race);
    }
}

TEST(TriggerLevelRules, ArrivingInTheHelicopterOfLevel31HidesTheChosenBikesModel) {
    for (const int level : {30, 31}) {
        SCOPED_TRACE("level " + std::to_string(level));
        S s;
        playing(level);
        shared::MenuManager::CurrentBike = 2;
        // Differs from CurrentBike on purpose, so that the two numbers pick two different models
        // and both must be respected.
        shared::MenuManager::bikeindex = 1;
        GameObject& heli = s.w.object("Heli");
        auto& models = heli.addComponent<Level31StableBikeInHeli>();
        for (int i = 0; i < 4; ++i)
            models.objectToOn.push_back(
                s.w.object("Model", Vec3(0.0f), &heli.transform()).refAs<GameObject>());
        s.w.frames(1);
        // Shown again after their own start has run, so a model found hidden at the end was not
        // left that way by that start.
        for (const auto& m : models.objectToOn) m->setActive(true);
        s.volume("OnHeree");
        s.w.frames(1);
        s.rideThrough("Player");
        for (int i = 0; i < 4; ++i) {
            const bool chosen = i == 1 || i == 2;
            // On level 31 models 1 and 2 go while 0 and 3 stay; on level 30 all four stay.
            EXPECT_EQ(models.objectToOn[i]->activeSelf(), !(chosen && level == 31)) << "model " << i;
        }
    }
}

TEST(TriggerLevelRules, OnLevel31TheDestroyTriggerBringsTheMainCameraBack) {
    for (const int level : {29, 31}) {
        SCOPED_TRACE("level " + std::to_string(level));
        S s;
        playing(level);
        GameObject& camera = s.w.object("Main Camera");
        // A child with a switch of its own. Since activeSelf ignores the parent, the trigger must
        // switch on both objects.
        GameObject& offset = s.w.object("Offset", Vec3(0.0f), &camera.transform());
        camera.setActive(false);
        offset.setActive(false);
        s.w.lm->mainCamera = camera.refAs<GameObject>();
        auto& m = s.volume<DisableGameObjectLevel29>("DisableGameObjectLevel29");
        m.objectToHide = s.w.object("Cage").refAs<GameObject>();
        s.w.frames(1);
        s.rideThrough("Player");
        // The cage is destroyed on both levels; only the camera's return depends on level 31.
        EXPECT_FALSE(m.objectToHide);
        EXPECT_EQ(camera.activeSelf(), level == 31);
        EXPECT_EQ(offset.activeSelf(), level == 31);
    }
}

// A lift as the course builder makes one: the bike rides onto the deck, is stopped and carried
// 3 m up with it, and the arrival volume over the raised deck gives the controls back while the
// bike stays on the deck.
TEST(TriggerLevelRules, ALiftCarriesTheBikeUpAndLetsItGoAtTheTopStillAboard) {
    S s;
    playing(12);
    GameObject& deck = s.w.object("Lift", Vec3(0.0f, 0.0f, 40.0f));
    deck.addComponent<Rigidbody>().setIsKinematic(true);
    auto& boarding = s.volume<MakeChild>("MakeChild", 0.0f);
    // The box is 1.2 m high, so this one spans y = 0.1 to 1.3 and the arrival volume 3.1 to 4.3.
    // The gap keeps the bike from being released before it has been lifted.
    boarding.gameObject().transform().setPosition(Vec3(0.0f, 0.7f, 40.0f));  // around the parked bike
    boarding.makeChildOf = deck.refAs<GameObject>();
    auto& arrival = s.volume("OnHeree", 0.0f);
    arrival.gameObject().transform().setPosition(Vec3(0.0f, 3.7f, 40.0f));
    // No rider is sent: the bike already stands inside the boarding volume and sets it off itself.
    s.w.frames(1);
    ASSERT_EQ(s.bike.root->transform().parent(), &deck.transform()) << "the bike did not board";
    EXPECT_TRUE(s.w.gm->isBrakebackward);
    EXPECT_FALSE(s.w.gm->throttleButton->activeSelf());

    const float bodyY = s.bike.body->transform().position().y;
    for (int f = 1; f <= 150; ++f) {  // 3 m in 3 s
        // Rises 0.02 m a frame: frame 75 puts the deck at 1.5 m and frame 150 at exactly 3 m.
        deck.transform().setPosition(Vec3(0.0f, 3.0f * f / 150.0f, 40.0f));
        s.w.frames(1);
    }
    s.w.frames(5);
    EXPECT_NEAR(s.bike.body->transform().position().y, bodyY + 3.0f, 0.3f)
        << "the deck went up without the bike";
    EXPECT_FALSE(s.w.gm->isBrakebackward) << "the arrival did not release the bike";
    EXPECT_TRUE(s.w.gm->throttleButton->activeSelf());
    // Arriving gives back the controls but not the parent; the bike stays attached to the deck.
    EXPECT_EQ(s.bike.root->transform().parent(), &deck.transform());
}

}  // namespace
}  // namespace rf::test
