// A whole ride of level 1 with its autopilot script, pinned bit for bit: every physics step, the
// pose of every rigid body of the bike and its rider goes into one hash. Any change to what the
// physics, the bike controller or the bike and course content compute shows up here by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/InputScript.h"
#include "game/RideRunner.h"
#include "platform/physics/Physics.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Re-pin after a change that is meant to change the ride (bike tuning, a course, the physics):
// run this test, check the ride still finishes as it should, and copy the printed hash and
// step count here.
constexpr uint64_t kLevelOneRideHash = 0xb828c84240614a5eull;
constexpr uint64_t kLevelOneRideSteps = 2255;

// After each physics step, folds the rig's poses into an FNV-1a hash.
class RigPoseHash : public EngineSystem {
  public:
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (!mc) return;
        ++steps;
        for (Rigidbody* rb : mc->gameObject().getComponentsInChildren<Rigidbody>(true)) {
            const Vec3 p = rb->transform().position();
            const Quat q = rb->transform().rotation();
            const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
            add(values, sizeof values);
        }
    }
    uint64_t hash = 0xcbf29ce484222325ull;
    uint64_t steps = 0;

  private:
    void add(const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
};

class RideGoldenHashTest : public ::testing::Test {
  protected:
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
};

TEST_F(RideGoldenHashTest, LevelOneAutopilotRideIsUnchanged) {
    GameRuntime::Options options = GameRuntime::Options::offline(3);
    GameRuntime game(options);
    ASSERT_EQ(game.contentError(), "");
    auto hasher = std::make_shared<RigPoseHash>();
    game.engine().addSystem(hasher);

    const InputScriptParse script = loadAutopilotScript(game.content().root(), 1);
    ASSERT_EQ(script.error, "");

    RideRunner runner(game);
    const RideOutcome outcome = runner.ride(1, script.events, 150.0);
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();

    char found[64];
    std::snprintf(found, sizeof found, "0x%016llxull", static_cast<unsigned long long>(hasher->hash));
    EXPECT_EQ(hasher->hash, kLevelOneRideHash)
        << "the level 1 ride moved: its rig poses now hash to " << found << " over " << hasher->steps
        << " steps. If the change was meant to change the ride, re-pin kLevelOneRideHash = " << found
        << " and kLevelOneRideSteps = " << hasher->steps << " in " << __FILE__;
    EXPECT_EQ(hasher->steps, kLevelOneRideSteps);
}

}  // namespace
}  // namespace rf
