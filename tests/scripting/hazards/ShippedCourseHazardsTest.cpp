// The hazards of the shipped courses, ridden as play rides them: each level's autopilot script
// from the start to the finish, with a watch on what the hazards did on the way.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "game/ShippedRide.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/hazards/Explosives.h"
#include "scripting/hazards/PhysicalProps.h"
#include "scripting/hazards/SeeSaw.h"
#include "scripting/hazards/ThunderLightning.h"
#include "scripting/hazards/WaterAndCoins.h"
#include "state/Statics.h"

namespace rf {
namespace {

// What the hazards left in the world during the ride: the effects spawned and, on the first step,
// a handle on every hazard of the course.
class HazardWatch : public EngineSystem {
  public:
    explicit HazardWatch(Engine& engine) : engine_(engine) {}
    // Runs on each physics step of the ride. Handles are taken on the first step and not in the
    // constructor, because the watch is added to the engine before the ride is told its level.
    void fixedStep(double) override {
        // Taken once only: a hazard that destroys itself would be missing from a later search,
        // whereas its early handle stays in the list and reads as false.
        if (!armed) {
            armed = true;
            keep(crates);
            keep(mines);
            keep(charges);
            keep(strikes);
            keep(bridges);
            keep(boards);
            keep(crateProps);
            keep(tarps);
            keep(panes);
            keep(breakers);
            keep(mats);
            keep(fords);
            keep(seeSaws);
        }
        for (const auto& root : engine_.roots()) {
            // The scan goes over all roots at each step, so the ids already met are remembered and
            // each object is counted once, however long it stays in the world.
            if (!seen.insert(root->instanceId()).second) continue;
            // The counter goes up only for a matching name, and the time is noted only while it
            // was still 0: a second explosion makes it 2 and leaves the time alone.
            if (root->name == "Explosion(Clone)" && explosions++ == 0) firstExplosionAt = Time::time();
            if (root->name == "Splash(Clone)") splashes.push_back(root->transform().position());
        }
        // The lowest value is kept, so a change made during the ride can still be seen afterwards.
        // Starting from 0, any downward gravity replaces it.
        lowestGravity = std::min(lowestGravity, PhysicsSettings::global().gravity().y);
    }

    template <class T>
    void keep(std::vector<Ref<T>>& into) {
        for (T* t : engine_.findObjectsOfType<T>()) into.push_back(t->template refAs<T>());
    }

    bool armed = false;
    std::set<uint64_t> seen;
    int explosions = 0;
    // Negative until something explodes.
    float firstExplosionAt = -1.0f;
    std::vector<Vec3> splashes;
    float lowestGravity = 0.0f;
    std::vector<Ref<TNTBombExplode>> crates;
    std::vector<Ref<Bombbb>> mines;
    std::vector<Ref<EnabelTNT>> charges;
    std::vector<Ref<ThunderLightning>> strikes;
    std::vector<Ref<Level8BridgeFalling>> bridges;
    std::vector<Ref<AddRigidBodyAfterCollision>> boards;
    std::vector<Ref<AddComponenetAfterCollision>> crateProps;
    std::vector<Ref<DisableColliderss>> tarps;
    std::vector<Ref<RemoveMeshColliderMirror>> panes;
    std::vector<Ref<EnabelAnimator>> breakers;
    std::vector<Ref<ChangeMaterialwhenCollide>> mats;
    std::vector<Ref<waterTrigger>> fords;
    std::vector<Ref<EnableSeeSaw>> seeSaws;

  private:
    Engine& engine_;
};

struct CourseCase {
    int level;
    const char* what;
    // Called after the ride while the game is still alive, so the handles in the watch can be
    // followed to the objects of the course.
    std::function<void(const HazardWatch&)> check;
};

void PrintTo(const CourseCase& c, std::ostream* os) {
    *os << "level " << c.level << ": " << c.what;
}

class ShippedCourseHazards : public ::testing::TestWithParam<CourseCase> {
  protected:
    // The statics and the gravity outlive the game. A course such as level 10 makes gravity
    // heavier, and without this the next test would start with what the last one left. It also
    // runs when an ASSERT has ended the test early.
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
};

// The same clean-up for the test that takes no course as its parameter.
class ShippedCourseHazardsStop : public ::testing::Test {
  protected:
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
};

TEST_P(ShippedCourseHazards, DoTheirWorkOnTheRecordedRide) {
    const CourseCase& c = GetParam();
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<HazardWatch>(game.engine());
    game.engine().addSystem(watch);
    const RideOutcome outcome = testing_support::rideShippedScript(game, GameMode::FreeRide, c.level);
    // A bike that stopped short may never have met the hazards, so the course's check only runs
    // after a finished ride.
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    c.check(*watch);
}

const CourseCase kCourses[] = {
    {4, "the rider rolls over the dynamite and it blows behind the bike",
     [](const HazardWatch& w) {
         // Without this an empty list would let the loop below pass with nothing tested.
         ASSERT_FALSE(w.crates.empty());
         for (const auto& crate : w.crates) EXPECT_FALSE(crate) << "every crate went off";
         EXPECT_EQ(w.explosions, static_cast<int>(w.crates.size()));
     }},
    {5, "the grip mat takes its grip when the bike rides onto it",
     [](const HazardWatch& w) {
         ASSERT_EQ(w.mats.size(), 1u);
         const MeshCollider* surface = w.mats[0]->gameObject().getComponent<MeshCollider>();
         EXPECT_FLOAT_EQ(surface->material().dynamicFriction, w.mats[0]->mat.dynamicFriction);
         // Equality alone would also hold if both materials had ordinary friction, so the grip
         // itself has to be high.
         EXPECT_GT(surface->material().dynamicFriction, 2.0f);
     }},
    {6, "the barricade is blown open, the mines go off and the lightning strikes once",
     [](const HazardWatch& w) {
         ASSERT_EQ(w.charges.size(), 1u);
         EXPECT_FALSE(w.charges[0]->objectToDes->activeSelf());
         ASSERT_EQ(w.mines.size(), 2u);
         for (const auto& mine : w.mines) EXPECT_FALSE(mine->gameObject().activeSelf());
         // At least one for the charge and one for each of the two mines.
         EXPECT_GE(w.explosions, 3);
         ASSERT_EQ(w.strikes.size(), 1u);
         EXPECT_FALSE(w.strikes[0]->gameObject().getComponent<BoxCollider>()->enabled()) << "it struck";
         EXPECT_FALSE(w.strikes[0]->thunderLight->activeSelf()) << "and the flash is over";
     }},
    {7, "one splash at the water line of the ford; the boards and the crates give way",
     [](const HazardWatch& w) {
         ASSERT_EQ(w.fords.size(), 1u);
         ASSERT_EQ(w.splashes.size(), 1u);
         EXPECT_EQ(w.splashes[0].y, 0.0f);
         const Vec3 ford = w.fords[0]->transform().position();
         const float half = w.fords[0]->gameObject().getComponent<BoxCollider>()->size().x / 2;
         // The splash is placed where the body came in, and a body touches the box while its
         // centre is still outside; the extra 0.5 m allows for that.
         EXPECT_NEAR(w.splashes[0].x, ford.x, half + 0.5f);
         ASSERT_EQ(w.boards.size(), 1u);
         EXPECT_TRUE(w.boards[0]->gameObject().getComponent<BoxCollider>()->isTrigger());
         EXPECT_NE(w.boards[0]->gameObject().getComponent<Rigidbody>(), nullptr);
         int loose = 0;
         for (const auto& crate : w.crateProps)
             loose += crate->gameObject().getComponent<Rigidbody>() != nullptr;
         EXPECT_GE(loose, 1) << "the bike knocked at least one crate loose";
     }},
    {8, "the bridge falls under the bike",
     [](const HazardWatch& w) {
         ASSERT_EQ(w.bridges.size(), 1u);
         EXPECT_TRUE(w.bridges[0]->rig->useGravity());
         EXPECT_FALSE(w.bridges[0]->gameObject().getComponent<BoxCollider>()->enabled());
     }},
    {9, "the glass and the tarp let the bike through, the crane drops its crates",
     [](const HazardWatch& w) {
         ASSERT_EQ(w.panes.size(), 1u);
         EXPECT_FALSE(w.panes[0]->coss->enabled());
         ASSERT_EQ(w.tarps.size(), 1u);
         EXPECT_FALSE(w.tarps[0]->coss->enabled());
         ASSERT_EQ(w.breakers.size(), 1u);
         int loose = 0;
         // The breaker sits on the hook, so the search goes up to its parent and through that
         // object's children. The && is evaluated before the +=, so a child counts as 1 only when
         // it is tagged and has a body.
         for (const auto& child : w.breakers[0]->gameObject().parentObject()->transform().children())
             loose += child->tag == "Breakable" && child->getComponent<Rigidbody>() != nullptr;
         EXPECT_EQ(loose, 3);
     }},
    {10, "the see-saw tips when the rider reaches its switch and the world gets heavier",
     [](const HazardWatch& w) {
         ASSERT_EQ(w.seeSaws.size(), 1u);
         // The three parts are looked up by name below the see-saw's own object: the level plank
         // must be gone, with the tipped one and the last crates in its place.
         const Transform& rig = w.seeSaws[0]->transform();
         EXPECT_FALSE(rig.find("Plank")->gameObject().activeSelf());
         EXPECT_TRUE(rig.find("PlankDown")->gameObject().activeSelf());
         EXPECT_TRUE(rig.find("LastCrates")->gameObject().activeSelf());
         EXPECT_FLOAT_EQ(w.lowestGravity, -15.0f);
     }},
};

INSTANTIATE_TEST_SUITE_P(Levels, ShippedCourseHazards, ::testing::ValuesIn(kCourses),
                         [](const ::testing::TestParamInfo<CourseCase>& info) {
                             // Names the tests Level4, Level5 and so on. Test names must be
                             // unique, so a level can have only one row in the table.
                             return "Level" + std::to_string(info.param.level);
                         });

// Holds the bike still once its body is over the first dynamite charge of the course, as a rider
// who stops on it.
class StopOnTheCharge : public EngineSystem {
  public:
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        TNTBombExplode* crate = Engine::current().findObjectOfType<TNTBombExplode>();
        if (!mc || !mc->body) return;
        // Noted before the early return below, which a crash also triggers; placed after it, the
        // time would never be recorded.
        if (Motorcycle_Controller::crash && crashedAt < 0.0f) crashedAt = Time::time();
        // Once the crate has blown up it is no longer found, and the last known position keeps the
        // bike held at the same spot.
        if (crate) chargeX = crate->transform().position().x;
        // Nothing is held until a charge has been seen and the body is within 0.3 m of it along x.
        // After a crash the hold ends, so the wreck can move freely.
        if (chargeX < 0.0f || std::abs(mc->body->position().x - chargeX) > 0.3f ||
            Motorcycle_Controller::crash)
            return;
        // The body and both wheels are stopped together, at each step, because a wheel left
        // turning could drag the bike off the charge.
        for (Rigidbody* part : {mc->body.get(), mc->frontWheel.get(), mc->rearWheel.get()})
            if (part) {
                part->setVelocity(Vec3(0.0f));
                part->setAngularVelocity(Vec3(0.0f));
            }
    }
    float chargeX = -1.0f;
    float crashedAt = -1.0f;
};

TEST_F(ShippedCourseHazardsStop, ARiderWhoStopsOnTheDynamiteIsCaughtInTheBlast) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<HazardWatch>(game.engine());
    auto hold = std::make_shared<StopOnTheCharge>();
    game.engine().addSystem(watch);
    // Added beside the watch, so one ride yields both times: the crash from this system and the
    // first explosion from the other.
    game.engine().addSystem(hold);
    InputEvent throttle;
    throttle.time = 0.3;
    throttle.button = "Throttle";
    RideRunner runner(game);
    const RideOutcome outcome = runner.ride(4, {throttle}, 30.0);
    EXPECT_EQ(outcome.result, RideOutcome::Result::Crashed) << outcome.toJson();
    EXPECT_EQ(watch->explosions, 1);
    ASSERT_EQ(watch->crates.size(), 1u);
    EXPECT_FALSE(watch->crates[0]) << "the crate went off under the bike";
    // Still -1 if no crash was seen, which would make the comparisons below meaningless.
    ASSERT_GE(hold->crashedAt, 0.0f);
    EXPECT_GE(hold->crashedAt, watch->firstExplosionAt) << "the bike stood on the charge until it blew";
    // Together with the line above this leaves a window of 0.1 s from the explosion: a crash
    // before it, or a later fall for another reason, fails the test.
    EXPECT_LT(hold->crashedAt, watch->firstExplosionAt + 0.1f) << "the blast's fireball is what crashed it";
}

}  // namespace
}  // namespace rf
