// The standing-stones courses (free-ride levels 21-30 and the challenge levels on their scenes),
// ridden as play rides them: each recorded ride from the start to the finish, with a watch on
// what the course's own pieces did to the bike on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Watches the bike every physics step: the largest rise of its upward speed from one step to the
// next while it is over a glen updraft, and the course's rocking stones as the ride found them.
class StoneCourseWatch : public EngineSystem {
  public:
    explicit StoneCourseWatch(Engine& engine) : engine_(engine) {}

    void fixedStep(double) override {
        if (!armed_) {
            armed_ = true;
            for (const char* path :
                 {"/SetPieces/RockingStones/RockingStone1", "/SetPieces/RockingStones/RockingStone2"})
                if (GameObject* stone = engine_.find(path)) {
                    Animator* a = stone->getComponent<Animator>();
                    rockingStones.push_back(a ? a->refAs<Animator>() : Ref<Animator>());
                    rockingAtStart.push_back(a && a->enabled());
                }
            for (GameObject* root : {engine_.find("/SetPieces")})
                if (root)
                    for (const auto& child : root->transform().children())
                        if (child->tag == "flyJungle") updrafts.push_back(child->transform().position().x);
        }
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (!mc || !mc->body) return;
        const float x = mc->body->transform().position().x;
        const float vy = mc->body->velocity().y;
        const bool overUpdraft =
            std::any_of(updrafts.begin(), updrafts.end(), [x](float u) { return std::abs(x - u) < 2.0f; });
        if (overUpdraft && hadSpeed_) liftPerStep = std::max(liftPerStep, vy - lastVy_);
        lastVy_ = vy;
        hadSpeed_ = true;
        lowestGravity = std::min(lowestGravity, PhysicsSettings::global().gravity().y);
    }

    std::vector<Ref<Animator>> rockingStones;
    std::vector<bool> rockingAtStart;
    std::vector<float> updrafts;
    float liftPerStep = 0.0f;  // m/s gained in one 0.02 s step over an updraft
    float lowestGravity = 0.0f;

  private:
    Engine& engine_;
    bool armed_ = false;
    bool hadSpeed_ = false;
    float lastVy_ = 0.0f;
};

struct StoneCase {
    GameMode mode;
    int level;
    const char* what;
    std::function<void(const StoneCourseWatch&, const Motorcycle_Controller&)> check;
};

void PrintTo(const StoneCase& c, std::ostream* os) {
    *os << (c.mode == GameMode::Challenge ? "challenge " : "level ") << c.level << ": " << c.what;
}

class StoneCourses : public ::testing::TestWithParam<StoneCase> {
  protected:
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
    game.engine().addSystem(watch);
    const InputScriptParse script = c.mode == GameMode::Challenge
                                        ? loadAutopilotChallengeScript(game.content().root(), c.level)
                                        : loadAutopilotScript(game.content().root(), c.level);
    ASSERT_EQ(script.error, "");
    if (c.mode == GameMode::Challenge) rideOnBike(0);
    RideRunner runner(game);
    const RideOutcome outcome = runner.ride(c.mode, c.level, script.events, 200.0);
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();
    ASSERT_TRUE(Motorcycle_Controller::instance);
    c.check(*watch, *Motorcycle_Controller::instance);
}

const StoneCase kCases[] = {
    {GameMode::FreeRide, 21, "a course without boost stones leaves the bike's pace as it was",
     [](const StoneCourseWatch&, const Motorcycle_Controller& mc) { EXPECT_FLOAT_EQ(mc.boost, 1.0f); }},
    {GameMode::FreeRide, 22,
     "the rocking stones wait until the rider comes, and the boost stones' pace stays",
     [](const StoneCourseWatch& w, const Motorcycle_Controller& mc) {
         ASSERT_EQ(w.rockingStones.size(), 2u);
         for (size_t k = 0; k < 2; ++k) {
             SCOPED_TRACE(k);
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
    {GameMode::FreeRide, 30, "the last course's boost stones leave a pace of its own",
     [](const StoneCourseWatch&, const Motorcycle_Controller& mc) { EXPECT_FLOAT_EQ(mc.boost, 1.6f); }},
    {GameMode::Challenge, 11, "on the same scene a challenge bike keeps the common pace",
     [](const StoneCourseWatch&, const Motorcycle_Controller& mc) { EXPECT_FLOAT_EQ(mc.boost, 1.3f); }},
};

INSTANTIATE_TEST_SUITE_P(ShippedStoneCourses, StoneCourses, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace rf
