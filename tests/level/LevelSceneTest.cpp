#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "state/Statics.h"
#include "riding/Motorcycle_Controller.h"
#include "state/SceneFlow.h"

namespace rf {
namespace {

// Error lines logged while it lives.
struct ErrorLog {
    std::vector<std::string> lines;
    ErrorLog() {
        log::setSink([this](log::Level level, const std::string& line) {
            if (level == log::Level::Error) lines.push_back(line);
        });
    }
    ~ErrorLog() { log::setSink(nullptr); }
};

// A shipped level scene, played headless with the whole game wired together.
TEST(LevelScene, ShippedLevelStartsWithTheBikeUnderTheDrivingButtons) {
    GameRuntime::Options options;
    options.silent = true;
    options.memoryStore = true;
    options.seed = 3;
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

}  // namespace
}  // namespace rf
