// Trigger behaviours of shipped courses, ridden as play rides them: the level's autopilot script
// from the start to the finish.
#include <gtest/gtest.h>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "platform/animation/Animator.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Where along the course (the body's x) the player's fire trail came on and went out.
class FireWatch : public EngineSystem {
  public:
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (!mc || !mc->body || !mc->fireObject) return;
        const bool on = mc->fireObject->activeSelf();
        const float x = mc->body->transform().position().x;
        if (on && !wasOn) onAt.push_back(x);
        if (!on && wasOn) offAt.push_back(x);
        wasOn = on;
    }
    bool wasOn = false;
    std::vector<float> onAt, offAt;
};

float objectX(const std::string& path) {
    GameObject* o = GameObject::find(path);
    if (!o) throw std::runtime_error("no " + path + " in the course");
    return o->transform().position().x;
}

class ShippedCourseTriggers : public ::testing::Test {
  protected:
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
    RideOutcome ride(GameRuntime& game, int level) {
        const InputScriptParse script = loadAutopilotScript(game.content().root(), level);
        EXPECT_EQ(script.error, "");
        RideRunner runner(game);
        return runner.ride(level, script.events, 180.0);
    }
};

TEST_F(ShippedCourseTriggers, LevelFoursFireBurnsFromItsStartTriggerToItsEndTrigger) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<FireWatch>();
    game.engine().addSystem(watch);
    const RideOutcome outcome = ride(game, 4);
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();

    ASSERT_EQ(watch->onAt.size(), 1u) << "the fire came on other than once";
    ASSERT_EQ(watch->offAt.size(), 1u);
    // The body's collider reaches a volume a little before the body's centre does.
    EXPECT_NEAR(watch->onAt[0], objectX("/SetPieces/EnableFireL41") - 1.0f, 1.5f);
    EXPECT_NEAR(watch->offAt[0], objectX("/SetPieces/DisableFireL41") - 1.0f, 1.5f);
}

// Level 1's windmill waits still until the bike passes its trigger, then turns; level 9's turns
// until its trigger stops it.
TEST_F(ShippedCourseTriggers, RidingPastAnAnimationTriggerSetsItsPropGoingOrStopsIt) {
    struct Case {
        int level;
        const char* prop;
        bool turningAtStart;
    };
    for (const Case c : {Case{1, "/SetPieces/EnableAnimLevel31Prop/Moving", false},
                         Case{9, "/SetPieces/DisableAnimation1Prop/Moving", true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameRuntime game(GameRuntime::Options::offline(3));
        ASSERT_EQ(game.contentError(), "");
        bool startSeen = false, turningAtStart = false;
        struct StartWatch : EngineSystem {
            std::function<void()> fn;
            void fixedStep(double) override { fn(); }
        };
        auto watch = std::make_shared<StartWatch>();
        watch->fn = [&] {
            if (startSeen) return;
            if (GameObject* o = GameObject::find(c.prop)) {
                startSeen = true;
                turningAtStart = o->getComponent<Animator>()->enabled();
            }
        };
        game.engine().addSystem(watch);
        ASSERT_EQ(ride(game, c.level).result, RideOutcome::Result::Finished);
        ASSERT_TRUE(startSeen);
        EXPECT_EQ(turningAtStart, c.turningAtStart);
        EXPECT_EQ(GameObject::find(c.prop)->getComponent<Animator>()->enabled(), !c.turningAtStart);
    }
}

}  // namespace
}  // namespace rf
