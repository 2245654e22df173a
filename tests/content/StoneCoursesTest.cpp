// The standing-stones courses (free-ride levels 21-30 and the challenge levels on their scenes),
// ridden as play rides them: each recorded ride from the start to the finish, with a watch on
// what the course's own pieces did to the bike on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "game/ShippedRide.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "scripting/hazards/Explosives.h"
#include "scripting/hazards/PhysicalProps.h"
#include "scripting/hazards/ThunderLightning.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Watches the bike every physics step: the largest rise of its upward speed from one step to the
// next while it is over a glen updraft, the course's rocking stones and hazards as the ride found
// them, the blasts they set off and the heaviest gravity the world had.
class StoneCourseWatch : public EngineSystem {
  public:
    // The engine is held by reference, so the watch must not step after the game that owns that
    // engine is gone.
    explicit StoneCourseWatch(Engine& engine) : engine_(engine) {}

    // The first step takes stock of the course once; the scene must be loaded by then, or the
    // lists stay empty for the whole ride. Every later step only counts new blasts and samples the
    // bike and gravity.
    void fixedStep(double) override {
        if (!armed_) {
            armed_ = true;
            for (const char* path :
                 {"/SetPieces/RockingStones/RockingStone1", "/SetPieces/RockingStones/RockingStone2"})
                if (GameObject* stone = engine_.find(path)) {
                    Animator* a = stone->getComponent<Animator>();
                    // A stone without an animator still gets an entry, an empty Ref and false, so
                    // both lists keep the same indexes.
                    rockingStones.push_back(a ? a->refAs<Animator>() : Ref<Animator>());
                    rockingAtStart.push_back(a && a->enabled());
                }
            // Only direct children of SetPieces are looked at, so an updraft nested deeper would
            // not be found.
            for (GameObject* root : {engine_.find("/SetPieces")})
                if (root)
                    for (const auto& child : root->transform().children())
                        if (child->tag == "flyJungle") updrafts.push_back(child->transform().position().x);
            keep(crates);
            keep(mines);
            keep(charges);
            keep(strikes);
            keep(bridges);
            keep(boards);
        }
        // The insert comes before the name test, so each root is entered on first sight and a
        // blast that lasts many steps counts once.
        for (const auto& root : engine_.roots())
            if (seen_.insert(root->instanceId()).second && root->name == "Explosion(Clone)") ++explosions;
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        // Steps without a bike end here: blasts are already counted, but neither speed nor gravity
        // is sampled.
        if (!mc || !mc->body) return;
        const float x = mc->body->transform().position().x;
        const float vy = mc->body->velocity().y;
        // Only the distance along x counts, whatever the bike's height: an updraft at x = 100
        // covers the stretch between 98 and 102.
        const bool overUpdraft =
            std::any_of(updrafts.begin(), updrafts.end(), [x](float u) { return std::abs(x - u) < 2.0f; });
        // The first sample has no step before it, and comparing it with the initial 0 would invent
        // a jump. A change from -3.0 to -2.2 over an updraft counts as 0.8; falling faster never
        // lowers the record.
        if (overUpdraft && hadSpeed_) liftPerStep = std::max(liftPerStep, vy - lastVy_);
        lastVy_ = vy;
        hadSpeed_ = true;
        // Keeps the most negative value met, so -9.81 followed by -15 leaves -15 even if the
        // gravity is eased again later.
        lowestGravity = std::min(lowestGravity, PhysicsSettings::global().gravity().y);
    }

    // Keeps Refs instead of raw pointers, because a ride may destroy these pieces and the checks
    // then test whether the Ref is still set. It appends, so a second call on the same list would
    // double the entries.
    template <class T>
    void keep(std::vector<Ref<T>>& into) {
        for (T* t : engine_.findObjectsOfType<T>()) into.push_back(t->template refAs<T>());
    }

    std::vector<Ref<Animator>> rockingStones;
    // Whether each stone's animator was already running at the first step, matched by index with
    // rockingStones.
    std::vector<bool> rockingAtStart;
    std::vector<float> updrafts;
    float liftPerStep = 0.0f;  // m/s gained in one 0.02 s step over an updraft
    float lowestGravity = 0.0f;
    int explosions = 0;
    std::vector<Ref<TNTBombExplode>> crates;
    std::vector<Ref<Bombbb>> mines;
    std::vector<Ref<EnabelTNT>> charges;
    std::vector<Ref<ThunderLightning>> strikes;
    std::vector<Ref<Level8BridgeFalling>> bridges;
    std::vector<Ref<AddRigidBodyAfterCollision>> boards;

  private:
    Engine& engine_;
    // Instance ids of all roots met so far, not just of explosions.
    std::set<uint64_t> seen_;
    bool armed_ = false;
    bool hadSpeed_ = false;
    float lastVy_ = 0.0f;
};

// One row of the table: which ride to play and what must hold after it. The check runs while the
// game still exists, so it may follow the watch's Refs into the scene.
struct StoneCase {
    GameMode mode;
    int level;
    const char* what;
    // A failed ASSERT inside returns from this function only, not from the test that calls it.
    std::function<void(const StoneCourseWatch&, const Motorcycle_Controller&)> check;
};

// GoogleTest finds this overload through the namespace of StoneCase, so it has to stay beside the
// type. A failing row then reads like "challenge 14: the see-saw works the same...".
void PrintTo(const StoneCase& c, std::ostream* os) {
    *os << (c.mode == GameMode::Challenge ? "challenge " : "level ") << c.level << ": " << c.what;
}

class StoneCourses : public ::testing::TestWithParam<StoneCase> {
  protected:
    // Runs after the test body, when its local game is already destroyed. Gravity is global and
    // some courses change it, so without the reset a later test would start with the heavier
    // world.
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
};

TEST_P(StoneCourses, ThePiecesDoTheirWorkOnTheRecordedRide) {
    const StoneCase& c = GetParam();
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<StoneCourseWatch>(game.engine());
    // Added before the ride starts, so that the stock is taken before the bike has set anything
    // off.
    game.engine().addSystem(watch);
    // Challenge rows are pinned to bike 0, and the choice has to be made before the ride begins.
    if (c.mode == GameMode::Challenge) rideOnBike(0);
    const RideOutcome outcome = testing_support::rideShippedScript(game, c.mode, c.level);
    // An unfinished ride may never have reached the piece in question, so the row's check is not
    // run for it.
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    ASSERT_TRUE(Motorcycle_Controller::instance);
    c.check(*watch, *Motorcycle_Controller::instance);
}

// Each row rides its course in a fresh game, so level 25, listed twice, is ridden twice.
const StoneCase kCases[] = {
    {GameMode::FreeRide, 21, "a course without boost stones leaves the bike's pace as it was",
     [](const StoneCourseWatch&, const Motorcycle_Controller& mc) { EXPECT_FLOAT_EQ(mc.boost, 1.0f); }},
    {GameMode::FreeRide, 22,
     "the rocking stones wait until the rider comes, and the boost stones' pace stays",
     [](const StoneCourseWatch& w, const Motorcycle_Controller& mc) {
         ASSERT_EQ(w.rockingStones.size(), 2u);
         for (size_t k = 0; k < 2; ++k) {
             SCOPED_TRACE(k);
             // Off at the first step and on after the finish: together these show that the
             // animators were started during the ride.
             EXPECT_FALSE(w.rockingAtStart[k]);
             ASSERT_TRUE(w.rockingStones[k]);
             EXPECT_TRUE(w.rockingStones[k]->enabled());
         }
         EXPECT_FLOAT_EQ(mc.boost, 1.9f);
     }},
    {GameMode::FreeRide, 23, "the see-saw tips when the rider rolls onto it, and the world gets heavier",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         EXPECT_FLOAT_EQ(w.lowestGravity, -15.0f);
     }},
    {GameMode::Challenge, 14, "the see-saw works the same in the challenge on its scene",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         EXPECT_FLOAT_EQ(w.lowestGravity, -15.0f);
     }},
    {GameMode::FreeRide, 25, "the falls' updrafts lift the bike over the chasms",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         EXPECT_EQ(w.updrafts.size(), 2u);
         // Gravity alone takes 0.2 m/s a step; an updraft adds 1 m/s.
         EXPECT_GT(w.liftPerStep, 0.5f);
     }},
    {GameMode::FreeRide, 25, "the plank bridge over the glen's hollow falls under the bike",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         ASSERT_EQ(w.bridges.size(), 1u);
         EXPECT_TRUE(w.bridges[0]->rig->useGravity());
     }},
    {GameMode::FreeRide, 26, "the dynamite on the fell goes off behind the bike",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         ASSERT_EQ(w.crates.size(), 1u);
         // The Ref was set when stock was taken; it reads false now because its object has been
         // destroyed.
         EXPECT_FALSE(w.crates[0]) << "the crate went off";
         EXPECT_GE(w.explosions, 1);
     }},
    {GameMode::FreeRide, 27, "the boards over the gorge's hollow give way",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         ASSERT_EQ(w.boards.size(), 1u);
         EXPECT_NE(w.boards[0]->gameObject().getComponent<Rigidbody>(), nullptr);
     }},
    {GameMode::FreeRide, 28, "the lightning strikes beside the road once",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         ASSERT_EQ(w.strikes.size(), 1u);
         EXPECT_FALSE(w.strikes[0]->gameObject().getComponent<BoxCollider>()->enabled()) << "it struck";
     }},
    {GameMode::FreeRide, 29, "both mines by the henge go off under the wheels",
     [](const StoneCourseWatch& w, const Motorcycle_Controller&) {
         ASSERT_EQ(w.mines.size(), 2u);
         // A mine counts as gone off whether it was destroyed or merely switched off.
         for (const auto& mine : w.mines) EXPECT_FALSE(mine && mine->gameObject().activeSelf());
         EXPECT_GE(w.explosions, 2);
     }},
    {GameMode::FreeRide, 30,
     "the barricade is blown open in time, and the boost stones leave a pace of their own",
     [](const StoneCourseWatch& w, const Motorcycle_Controller& mc) {
         ASSERT_EQ(w.charges.size(), 1u);
         EXPECT_FALSE(w.charges[0]->objectToDes->activeSelf());
         EXPECT_FLOAT_EQ(mc.boost, 1.6f);
     }},
    {GameMode::Challenge, 11, "on the same scene a challenge bike keeps the common pace",
     [](const StoneCourseWatch&, const Motorcycle_Controller& mc) { EXPECT_FLOAT_EQ(mc.boost, 1.3f); }},
};

// No name generator is given, so GoogleTest numbers the rows from 0 in table order; a row inserted
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(ShippedStoneCourses, StoneCourses, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace rf
