/*
 * Plays shipped free-ride level 1 headless through a whole GameRuntime and checks that it starts,
 * answers held keys and stands still while the window is away. A test builds the runtime, checks
 * that the content loaded, sets the level and bike statics, loads the scene and then steps time in
 * frames of 0.02 s. Results are read from singletons and statics, which outlive the runtime, so a
 * completed run ends with resetAllStatics().
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Label.h"
#include "riding/Motorcycle_Controller.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Error lines logged while it lives.
struct ErrorLog {
    std::vector<std::string> lines;
    // The sink captures this, so the object must stay where it was built for as long as the sink
    // is installed.
    ErrorLog() {
        log::setSink([this](log::Level level, const std::string& line) {
            if (level == log::Level::Error) lines.push_back(line);
        });
    }
    ~ErrorLog() { log::setSink(nullptr); }
};

// A shipped level scene, played headless with the whole game wired together.
TEST(LevelScene, ShippedLevelStartsWithTheBikeUnderTheDrivingButtons) {
    GameRuntime::Options options = GameRuntime::Options::offline(3);
    // Built before the runtime and so destroyed after it: a line logged during start-up or
    // shutdown still finds a live ErrorLog.
    ErrorLog errors;
    GameRuntime game(options);
    ASSERT_EQ(game.contentError(), "");
    MenuManager::CurrentLevel = 1;
    MenuManager::CurrentBike = 0;
    game.engine().loadSceneNow(sceneflow::freeRideScene(1));
    game.runFrames(5, 0.02);

    ASSERT_TRUE(LevelManager::inst);
    ASSERT_TRUE(GameManager::instance);
    GameManager& g = *GameManager::instance;
    ASSERT_TRUE(g.playerBike);
    EXPECT_NE(g.playerBike->name.find("Bike"), std::string::npos);
    ASSERT_TRUE(g.motorcycle);
    EXPECT_TRUE(g.HUDPanel->activeInHierarchy());
    EXPECT_EQ(g.LevelCounter->text, "Level 1");

    game.input().pressKey(Key::Right);
    game.runFrames(3, 0.02);
    EXPECT_TRUE(g.isThrottleforward);
    // A free ride starts with isCompleted true, which holds the clock; false here means the
    // throttle has let it go.
    EXPECT_FALSE(g.isCompleted);
    game.input().releaseKey(Key::Right);
    game.runFrames(2, 0.02);
    EXPECT_FALSE(g.isThrottleforward);
    EXPECT_GT(GameManager::currentTimer, 0.0f);

    game.input().pressKey(Key::Escape);
    game.runFrames(2, 0.02);
    EXPECT_TRUE(g.LevelPausePanel->activeInHierarchy());
    for (const std::string& line : errors.lines) ADD_FAILURE() << line;
    resetAllStatics();
}

// Alt-tab (the window loses focus) or minimising, as the window host reports them, while the
// throttle is held: the bike and the clock stand still until the window is back.
TEST(LevelScene, LeavingTheWindowStopsTheBikeAndTheClockUntilTheReturn) {
    struct Leave {
        const char* name;
        std::function<void(Engine&, bool away)> event;
    };
    // setFocus() takes the opposite sense of away, hence the negation; setPaused() takes it as it
    // is.
    const Leave leaves[] = {
        {"focus lost", [](Engine& e, bool away) { e.setFocus(!away); }},
        {"minimised", [](Engine& e, bool away) { e.setPaused(away); }},
    };
    for (const Leave& leave : leaves) {
        SCOPED_TRACE(leave.name);
        GameRuntime::Options options = GameRuntime::Options::offline(3);
        GameRuntime game(options);
        ASSERT_EQ(game.contentError(), "");
        state::set(keys::TutorialRace_level1, 1);  // no riding-school card stops this ride
        MenuManager::CurrentLevel = 1;
        MenuManager::CurrentBike = 0;
        game.engine().loadSceneNow(sceneflow::freeRideScene(1));
        game.runFrames(5, 0.02);
        ASSERT_TRUE(Motorcycle_Controller::instance && Motorcycle_Controller::instance->body);
        Transform& bike = Motorcycle_Controller::instance->body->transform();

        game.input().pressKey(Key::Right);
        // 60 frames are 1.2 s of riding. The two minimums below prove that clock and bike were
        // moving, or standing still later would prove nothing.
        game.runFrames(60, 0.02);
        const float clockBefore = GameManager::currentTimer;
        const Vec3 bikeBefore = bike.position();
        ASSERT_GT(clockBefore, 0.5f);
        ASSERT_GT(Motorcycle_Controller::instance->body->velocity().x, 0.5f);

        leave.event(game.engine(), true);
        // The host goes on for 2 s of frames. The clock must not gain even one step, so it is
        // compared exactly; the position gets a tiny tolerance.
        game.runFrames(100, 0.02);
        EXPECT_EQ(GameManager::currentTimer, clockBefore);
        EXPECT_LT(glm::length(bike.position() - bikeBefore), 1e-4f);
        EXPECT_TRUE(AudioListener::paused());

        leave.event(game.engine(), false);
        // The key is still held, so 1 s of frames must move both again; asking for only 0.5 s on
        // the clock leaves slack for the restart.
        game.runFrames(50, 0.02);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_GT(GameManager::currentTimer, clockBefore + 0.5f);
        EXPECT_GT(glm::length(bike.position() - bikeBefore), 0.1f);
        game.input().releaseKey(Key::Right);
        resetAllStatics();
    }
}

}  // namespace
}  // namespace rf
