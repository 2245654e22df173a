// The rider trigger: the crash sequence, the finish outcomes of each mode and the zone tags.
#include "RidingTestRig.h"
#include "riding/Checkpoint.h"
#include "riding/Wreck.h"
#include "state/Keys.h"
#include "state/SharedStatics.h"

namespace rf::test {
namespace {

// The tests call the trigger's handlers directly with a collider, so no ride to the object is
// needed. The panels start hidden, which means an active panel later was raised by the code under
// test.
class BodyTriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bike = w.makeBike();
        for (auto* slot : {&w.gm->Race_Won, &w.gm->Race_Lost, &w.gm->LevelFailedPanel}) {
            GameObject& panel = w.object("panel");
            panel.setActive(false);
            *slot = panel.refAs<GameObject>();
        }
        GameObject& forced = w.object("forcefullyFailedPanel");
        // The race notices are written into the Label on the panel's first child, so the panel
        // needs this child before CallFail runs.
        w.object("Notice", Vec3(0.0f), &forced.transform()).addComponent<Label>();
        forced.setActive(false);
        w.gm->forcefullyFailedPanel = forced.refAs<GameObject>();
        w.gm->failedInfoText = w.object("failedInfo").addComponent<Label>().refAs<Label>();
    }
    // Something the rider trigger does not know: the ground.
    Collider& ground() {
        // Makes a new object on each call, so a second contact in a test comes from a different
        // collider.
        GameObject& g = w.object("Rock");
        g.tag = "Ground";
        return g.addComponent<BoxCollider>();
    }
    // A finish line: child 0 / child 0 the fireworks, child 1 the end-camera spot.
    GameObject& finishLine() {
        // The child order is part of the contract: the finish code looks up the fireworks and the
        // camera spot by index, so the holder has to be created before CamSpot.
        GameObject& f = w.object("Finish", Vec3(50, 0, 0));
        f.tag = "Complete";
        f.addComponent<BoxCollider>().setIsTrigger(true);
        GameObject& holder = w.object("Fx", Vec3(50, 0, 0), &f.transform());
        w.object("Fireworks", Vec3(50, 2, 0), &holder.transform()).setActive(false);
        w.object("CamSpot", Vec3(45, 3, -8), &f.transform());
        return f;
    }
    // Passes the finish collider straight to the handler; the bike stays at its start while the
    // line stands at x = 50.
    void enterFinish(GameObject& f) { bike.trigger->OnTriggerEnter(*f.getComponent<Collider>()); }

    RidingWorld w;
    TestBike bike;
};

TEST_F(BodyTriggerTest, TouchingTheGroundWrecksTheBikeOnce) {
    bike.trigger->OnTriggerEnter(ground());
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_FALSE(Motorcycle_Controller::isControllable);
    EXPECT_TRUE(w.gm->isCompleted);
    EXPECT_FALSE(w.gm->HUDPanel->activeSelf());
    // After the wreck, layer 8 must still collide with layer 9 and with itself.
    EXPECT_TRUE(PhysicsSettings::global().isLayerCollisionIgnored(8, 9) == false);
    EXPECT_TRUE(PhysicsSettings::global().isLayerCollisionIgnored(8, 8) == false);
    // All five bodies lose their constraints, so the wreck can tumble freely.
    for (Rigidbody* rb : {bike.body, bike.frontFork, bike.rearFork, bike.frontWheel, bike.rearWheel})
        EXPECT_EQ(rb->constraints(), RigidbodyConstraints::None);
    w.frames(1);  // the joints go at the end of the frame
    EXPECT_FALSE(bike.mc->hips);
    EXPECT_FALSE(bike.mc->leftHand);
    EXPECT_FALSE(bike.mc->rightFoot);

    // A second contact changes nothing, and the wrecked bike no longer acts.
    w.gm->isCompleted = false;
    // isCompleted was cleared by hand above as a marker: if the crash sequence ran again, it would
    // be set again.
    bike.trigger->OnTriggerEnter(ground());
    EXPECT_FALSE(w.gm->isCompleted);
    const float pitch = bike.mc->pitch;
    // The throttle flag is pressed after the crash, so accelerate staying false shows that the
    // level's input no longer gets through.
    w.gm->isThrottleforward = true;
    w.frames(3);
    EXPECT_FALSE(bike.mc->accelerate);
    EXPECT_EQ(bike.mc->pitch, pitch);
}

TEST_F(BodyTriggerTest, KnownZonesAreNoCrash) {
    for (const char* tag : {"Checkpoint", "Breakable", "fly", "left", "right", "flyDown", "DropSound",
                            "SketchFab", "boost", "gravity", "DontFail"}) {
        SCOPED_TRACE(tag);
        GameObject& zone = w.object(tag);
        zone.tag = tag;
        Collider& c = zone.addComponent<BoxCollider>();
        // The same bike meets all the tags in turn and crash is static, so one wrongly fatal tag
        // also fails the rows after it. The trace names the first.
        bike.trigger->OnTriggerEnter(c);
        EXPECT_FALSE(Motorcycle_Controller::crash);
    }
    // Effects of the loop above: the boost tag sets the boost to 2, and the gravity tag weakens
    // gravity to -5.
    EXPECT_EQ(bike.mc->boost, 2.0f);
    EXPECT_EQ(PhysicsSettings::global().gravity().y, -5.0f);
}

TEST_F(BodyTriggerTest, CrashReportIsDelayedOutsideLevelsElevenToNineteen) {
    // 10 and 11, and 19 and 20, sit on either side of the range's edges. Level 0 isn't delayed
    // either, though it lies outside that range.
    struct Case {
        int level;
        bool delayed;
    } cases[] = {{0, false},  {1, true},  {10, true}, {11, false}, {15, false},
                 {19, false}, {20, true}, {41, true}, {61, true}};
    for (const Case& c : cases)
        EXPECT_EQ(riding::crashReportIsDelayed(c.level), c.delayed) << "level " << c.level;
}

TEST_F(BodyTriggerTest, LeavingABoostZoneSetsTheLevelsBoost) {
    struct Case {
        int level;
        float boost;
    } cases[] = {{22, 1.9f}, {28, 1.9f}, {30, 1.6f}, {8, 3.0f}, {5, 1.3f}};
    GameObject& zone = w.object("boost");
    zone.tag = "boost";
    Collider& c = zone.addComponent<BoxCollider>();
    for (const Case& k : cases) {
        MenuManager::CurrentLevel = k.level;
        // Entering sets the boost to 2 first. No row expects 2, so a row passes only if the exit
        // wrote the value for its level.
        bike.trigger->OnTriggerEnter(c);
        bike.trigger->OnTriggerExit(c);
        EXPECT_EQ(bike.mc->boost, k.boost) << "level " << k.level;
    }
}

// One finish and what must follow. `race` is 0 in the two rows that aren't races, `scheduled`
// names the method the trigger must have pending afterwards, and bike numbers count from 0.
struct FinishCase {
    const char* name;
    int level, race, bike, storedFlips, requiredBike;
    bool opponentFinished;
    const char* scheduled;
    bool raceWon, raceLost, fireworks, completeEvent;
};

TEST(BodyTriggerFinishTest, TheFinishLeadsToTheOutcomeOfTheMode) {
    // An opponent already home decides the race first: 5 flips against a target of 3 still lose.
    // Otherwise the flip races compare the stored flips with the target, so 3 wins and 2 loses.
    // Race 5 fails with bike 2 where 3 is required, and race 7 is cleared with bike 3, equal to
    // the requirement.
    const FinishCase cases[] = {
        {"free ride", 12, 0, 0, 0, 0, false, "complete", false, false, true, true},
        {"challenge", 41, 0, 0, 0, 0, false, "complete", false, false, true, true},
        {"race, opponent already home", 61, 3, 0, 0, 0, true, "Failed", false, true, false, false},
        {"flip race, opponent already home", 61, 6, 0, 5, 0, true, "FailedNew", false, true, false, false},
        {"flip race won", 61, 6, 0, 3, 0, false, "complete", true, false, true, true},
        {"flip race, flips not done", 61, 8, 0, 2, 0, false, "FailedNew", false, true, true, false},
        {"race 5 on a weaker bike", 61, 5, 2, 0, 3, false, "CallFail", false, true, true, false},
        {"race 7 on the required bike", 61, 7, 3, 0, 3, false, "CallClear", true, false, true, false},
        {"other race won", 61, 2, 0, 0, 0, false, "complete", true, false, true, true},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, because the finish changes mass, constraints, panels and
        // statics that would spoil the next row.
        RidingWorld world;
        TestBike b = world.makeBike();
        for (auto* slot : {&world.gm->Race_Won, &world.gm->Race_Lost}) {
            *slot = world.object("panel").refAs<GameObject>();
            (*slot)->setActive(false);
        }
        world.lm->targetFlips = 3;
        MenuManager::CurrentLevel = c.level;
        MenuManager::CurrentLevelThirdMode = c.race;
        MenuManager::CurrentBike = c.bike;
        Store::setInt(keys::Flips, c.storedFlips);
        // The requirement is stored under one key per race. Rows other than race 5 and race 7
        // write 0 to the race 5 key.
        Store::setInt(c.race == 7 ? keys::BikeForAILevel7 : keys::BikeForAILevel5, c.requiredBike);
        // The opponent counts as home once its controller is no longer controllable, so the flag
        // is the reverse of the column.
        shared::Motorcycle_Controller_AI::isControllable = !c.opponentFinished;
        GameObject& finish = world.object("Finish", Vec3(50, 0, 0));
        finish.tag = "Complete";
        finish.addComponent<BoxCollider>().setIsTrigger(true);
        GameObject& holder = world.object("Fx", Vec3(50, 0, 0), &finish.transform());
        GameObject& fireworks = world.object("Fireworks", Vec3(50, 2, 0), &holder.transform());
        fireworks.setActive(false);
        GameObject& camSpot = world.object("CamSpot", Vec3(45, 3, -8), &finish.transform());

        b.trigger->OnTriggerEnter(*finish.getComponent<Collider>());

        EXPECT_TRUE(BodyTrigger::finish);
        EXPECT_FALSE(Motorcycle_Controller::isControllable);
        EXPECT_EQ(b.body->mass(), 15.0f);
        EXPECT_TRUE(hasAny(b.rearWheel->constraints(), RigidbodyConstraints::FreezeRotation));
        // Only the pending call is checked. No frame runs afterwards, so the scheduled method
        // hasn't run and the panels below were set by the trigger itself.
        EXPECT_TRUE(b.trigger->isInvoking(c.scheduled));
        EXPECT_EQ(world.gm->Race_Won->activeSelf(), c.raceWon);
        EXPECT_EQ(world.gm->Race_Lost->activeSelf(), c.raceLost);
        EXPECT_EQ(fireworks.activeSelf(), c.fireworks);
        // An exact count also catches the event being sent twice.
        EXPECT_EQ(world.analytics().count("complete45"), c.completeEvent ? 1u : 0u);
        // The end camera takes its spot in the lost rows too.
        EXPECT_EQ(world.gm->completeCamPos.get(), &camSpot);
        // The finish collider goes off in the level 12 and 41 rows and stays on in the level 61
        // rows.
        EXPECT_EQ(finish.getComponent<BoxCollider>()->enabled(), c.level > 60);
    }
}

TEST_F(BodyTriggerTest, TheFinishStillCountsAfterACrash) {
    // After the wreck a further ground contact is ignored, but the finish must still be handled.
    bike.trigger->OnTriggerEnter(ground());
    enterFinish(finishLine());
    EXPECT_TRUE(BodyTrigger::finish);
    EXPECT_TRUE(bike.trigger->isInvoking("complete"));
    EXPECT_TRUE(w.gm->isFinished);
}

TEST_F(BodyTriggerTest, RaceOutcomePanelsAndNotices) {
    MenuManager::CurrentLevel = 61;
    // A bike below the requirement of race 5: the notice names the required bike by number.
    MenuManager::CurrentLevelThirdMode = 5;
    // The store holds an index counted from 0 and the notice shows it plus one, so 3 reads as
    // "Bike 4".
    Store::setInt(keys::BikeForAILevel5, 3);
    bike.trigger->CallFail();
    EXPECT_TRUE(w.gm->forcefullyFailedPanel->activeSelf());
    EXPECT_EQ(w.gm->forcefullyFailedPanel->transform().child(0).gameObject().getComponent<Label>()->text,
              "You have to select <color=orange>Bike 4</color> in order clear this level");

    // The first loss of race 7 only raises the upgrade offer.
    w.gm->forcefullyFailedPanel->setActive(false);
    MenuManager::CurrentLevelThirdMode = 7;
    // The panel was hidden again above, so finding it active shows that this call raised it.
    bike.trigger->Failed();
    EXPECT_TRUE(GameManager::fromGameManager);
    EXPECT_TRUE(w.gm->forcefullyFailedPanel->activeSelf());

    // Flip target missed.
    bike.trigger->FailedNew();
    EXPECT_EQ(w.gm->failedInfoText->text, "Flips not done");
    EXPECT_TRUE(w.gm->LevelFailedPanel->activeSelf());
    // Missing the flip target brings up the level's own failure panel and neither of the race
    // panels.
    EXPECT_FALSE(w.gm->Race_Won->activeSelf());
    EXPECT_FALSE(w.gm->Race_Lost->activeSelf());
}

TEST(BodyTriggerForceZoneTest, ForceZonesPushTheBodyEveryStep) {
    RidingWorld w;
    TestBike bike = w.makeBike(Vec3(0.0f), false);
    // `change` is the velocity one physics step should add before drag.
    struct Case {
        const char* tag;
        Vec3 change;
    } cases[] = {{"fly", {0.5f, 1, 0}},   {"flyJungle", {0, 1, 0}}, {"flyleft", {-0.5f, 1, 0}},
                 {"left", {-1.5f, 0, 0}}, {"right", {1.5f, 0, 0}},  {"flyDown", {0, -1.5f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& zone = w.object(c.tag);
        zone.tag = c.tag;
        Collider& col = zone.addComponent<BoxCollider>();
        // Clears the push of the previous row, so that each reading holds one step only.
        bike.body->setVelocity(Vec3(0.0f));
        bike.trigger->OnTriggerStay(col);
        w.engine.frame(kFrame);
        const Vec3 v = bike.body->velocity();
        // Drag takes its share in the same step: with a drag of 1, a push of 1.5 is read as 1.5 *
        // 0.98 = 1.47.
        const float keep = 1.0f - bike.body->drag() * 0.02f;
        EXPECT_NEAR(v.x, c.change.x * keep, 0.05f);
        EXPECT_NEAR(v.y, c.change.y * keep, 0.05f);
    }
}

}  // namespace
}  // namespace rf::test
