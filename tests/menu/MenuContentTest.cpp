#include <gtest/gtest.h>

#include "game/GameRuntime.h"
#include "level/LevelManager.h"
#include "menu/MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// The shipped start-up scenes and menu, run headless from launch to a level.
class MenuContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameRuntime::Options options = GameRuntime::Options::offline(7);
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(runtime->contentError(), "");
    }
    void TearDown() override {
        runtime.reset();
        resetAllStatics();
    }
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    int scene() { return runtime->engine().activeSceneIndex(); }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    void bootToMenu() {
        runtime->engine().loadSceneNow(sceneflow::kPermissionGateScene);
        seconds(2.6);
        ASSERT_EQ(scene(), sceneflow::kStartupWaitScene);
        seconds(3.2);
        ASSERT_EQ(scene(), sceneflow::kMenuScene);
        ASSERT_TRUE(MenuManager::instance);
    }
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(MenuContentTest, LaunchReachesTheMenuAndAFreeRideSlotLoadsItsLevel) {
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    ASSERT_TRUE(click("Master Canves/MenuPanel/Play"));
    ASSERT_TRUE(click("Master Canves/CombinedModeSelection/FreeRide"));
    ASSERT_TRUE(click("Master Canves/FreeModeSelection/Page1"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/LevelSelection/List/Content/Slot1/Button/Open"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/LevelSelection/List/Content/Slot2/Lock"));

    ASSERT_TRUE(click("Master Canves/LevelSelection/List/Content/Slot2/Button"));
    EXPECT_EQ(scene(), sceneflow::kMenuScene) << "a locked slot does not take the tap";
    ASSERT_TRUE(click("Master Canves/LevelSelection/List/Content/Slot1/Button"));
    seconds(0.2);
    EXPECT_EQ(scene(), sceneflow::freeRideScene(1));
    EXPECT_EQ(MenuManager::CurrentLevel, 1);
    EXPECT_TRUE(LevelManager::inst);
}

TEST_F(MenuContentTest, PagesOpenWithProgressAndChallengeSlotsLoadTheirScene) {
    state::set(keys::Levels, 12);
    state::set(keys::LevelsSecondMode, 11);
    ASSERT_NO_FATAL_FAILURE(bootToMenu());
    click("Master Canves/MenuPanel/Play");
    MenuManager& menu = *MenuManager::instance;
    EXPECT_TRUE(menu.isLand->enabled());
    EXPECT_FALSE(menu.stoneHenge->enabled());
    EXPECT_TRUE(menu.extreme->enabled());

    click("Master Canves/CombinedModeSelection/Challenge");
    ASSERT_TRUE(click("Master Canves/ChallengeModeSelection/Page2"));
    EXPECT_TRUE(runtime->ui().isShown("Master Canves/LevelSelection/Headers/Header5"));
    ASSERT_TRUE(click("Master Canves/LevelSelection/List/Content/Slot2/Button"));
    seconds(0.2);
    EXPECT_EQ(MenuManager::CurrentLevel, 41);
    EXPECT_EQ(MenuManager::CurrentLevelSecondMode, 12);
    EXPECT_EQ(scene(), sceneflow::challengeScene(12));
}

}  // namespace
}  // namespace rf
