// Level 5's zones, ridden as play rides them: the level's autopilot script from the start to the
// finish. The camera's speed effect holds from the top of the long descent to past its big jump.
#include <gtest/gtest.h>

#include "game/AutopilotScripts.h"
#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Where along the course the speed effect switched on and off (the body's x).
class SpeedEffectWatch : public EngineSystem {
  public:
    void fixedStep(double) override {
        Motorcycle_Controller* mc = Motorcycle_Controller::instance.get();
        if (!mc || !mc->body) return;
        const bool on = shared::AnimationSpeedUp::isSpeedUp;
        const float x = mc->body->transform().position().x;
        if (on && !wasOn) onAt.push_back(x);
        if (!on && wasOn) offAt.push_back(x);
        wasOn = on;
    }
    bool wasOn = false;
    std::vector<float> onAt, offAt;
};

float zoneX(const std::string& name) {
    GameObject* zone = GameObject::find(name);
    if (!zone) throw std::runtime_error("no zone " + name + " in the course");
    return zone->transform().position().x;
}

class ShippedCourseZones : public ::testing::Test {
  protected:
    void TearDown() override {
        resetAllStatics();
        PhysicsSettings::global().reset();
    }
};

TEST_F(ShippedCourseZones, LevelFivesSpeedEffectRunsFromTheDescentToPastTheBigJump) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    auto watch = std::make_shared<SpeedEffectWatch>();
    game.engine().addSystem(watch);
    const InputScriptParse script = loadAutopilotScript(game.content().root(), 5);
    ASSERT_EQ(script.error, "");

    RideRunner runner(game);
    const RideOutcome outcome = runner.ride(5, script.events, 180.0);
    ASSERT_EQ(outcome.result, RideOutcome::Result::Finished) << outcome.toJson();

    const float up = zoneX("Zone1AnimationSpeedUp"), down = zoneX("Zone3AnimationSpeedDownBreak");
    ASSERT_EQ(watch->onAt.size(), 1u) << "the speed effect came on other than once";
    ASSERT_EQ(watch->offAt.size(), 1u);
    // The body's collider reaches a zone's box a little before the body's centre does.
    EXPECT_NEAR(watch->onAt[0], up - 1.0f, 1.5f);
    EXPECT_NEAR(watch->offAt[0], down - 1.0f, 1.5f);
    EXPECT_FALSE(shared::AnimationSpeedUp::isSpeedUp);
}

// The level canvas's flip pop-ups, shown as a flip shows them, go again a moment later.
TEST_F(ShippedCourseZones, TheHudsFlipPopUpsHideThemselves) {
    GameRuntime game(GameRuntime::Options::offline(3));
    ASSERT_EQ(game.contentError(), "");
    MenuManager::CurrentLevel = 5;
    game.engine().loadSceneNow(sceneflow::freeRideScene(5));
    game.runFrames(2);
    GameManager& gm = *GameManager::instance;
    for (const Ref<GameObject>* popUp : {&gm.frontFlip, &gm.backFlip, &gm.frontFlipT, &gm.backFlipT}) {
        ASSERT_TRUE(*popUp);
        SCOPED_TRACE((*popUp)->name);
        (*popUp)->setActive(true);
        game.runFrames(55);  // 0.92 s
        EXPECT_TRUE((*popUp)->activeSelf());
        game.runFrames(6);
        EXPECT_FALSE((*popUp)->activeSelf());
    }
}

}  // namespace
}  // namespace rf
