#pragma once
// The shipped game started as a player starts it: the start-up scene's ad manager loads its
// networks and opens the menu.
#include <gtest/gtest.h>

#include <memory>

#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/services/DeviceServices.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf::testing_ads {

class ShippedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
        game = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
        ASSERT_EQ(game->contentError(), "");
        game->engine().loadSceneNow(sceneflow::kStartupWaitScene);
        runSeconds(1.0);
        ASSERT_EQ(game->engine().activeSceneIndex(), sceneflow::kMenuScene);
    }
    void TearDown() override {
        game.reset();
        DeviceServices::install(previousServices);
        resetAllStatics();
    }
    void runSeconds(double s) { game->runFrames(static_cast<int>(s * 60.0 + 0.5)); }

    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<GameRuntime> game;
};

}  // namespace rf::testing_ads
