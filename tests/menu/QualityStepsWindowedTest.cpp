// The quality steps reach the window's renderer as play reaches them: a tap on a step of the
// menu's settings panel, then a level; a tap on a step of a level's settings screen, then back
// to the pause panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "level/SettingManagment.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/PixelCheck.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/Renderer.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

// Runs the whole offline game with a fixed seed and reads the results from the statistics of a
// real window's renderer.
class WindowedQualitySteps : public ::testing::Test {
  protected:
    void SetUp() override {
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
        std::string why;
        host = testing::openPixelTestWindow(why);
        // Without a window the test is skipped here with the runtime still null. TearDown runs all
        // the same, and resetting the empty pointers does nothing.
        if (!host) GTEST_SKIP() << why;
        resetAllStatics();
        runtime = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
        ASSERT_EQ(runtime->contentError(), "");
    }
    void TearDown() override {
        Time::setTimeScale(1.0f);
        // The runtime goes before the window, the reverse of the order in which they were made.
        runtime.reset();
        host.reset();
        DeviceServices::install(previousServices);
        AudioListener::resetGlobals();
        resetAllStatics();
    }
    // Adding 0.5 rounds to the nearest frame at 60 per second: 0.05 s gives 3 frames, 2.2 s gives
    // 132.
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.05);
        return hit;
    }
    // Press and release each get their own three frames, so the game sees a held key and then a
    // released one.
    void pressEscape() {
        runtime->input().pressKey(Key::Escape);
        seconds(0.05);
        runtime->input().releaseKey(Key::Escape);
        seconds(0.05);
    }
    void startLevelOne() {
        // Set before the load, so that whatever reads the level number while the scene starts
        // finds 1.
        MenuManager::CurrentLevel = 1;
        runtime->engine().loadSceneNow(sceneflow::freeRideScene(1));
        seconds(0.1);
    }
    // Two frames in the window; what the renderer drew.
    Renderer::Stats draw() {
        host->run(runtime->engine());
        return host->renderer().lastStats();
    }

    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<Host> host;
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(WindowedQualitySteps, TheMenusLowStepDrawsTheNextLevelAtHalfResolution) {
    runtime->engine().loadSceneNow(sceneflow::kMenuScene);
    seconds(2.2);  // the menu's settings start-up applies the stored step
    for (const char* cover : {"Master Canves/CrossPromo", "Master Canves/DailyPanel"})
        if (runtime->ui().isShown(cover)) pressEscape();
    ASSERT_TRUE(click("Master Canves/MenuPanel/Settings"));
    ASSERT_TRUE(click("Master Canves/SettingsPanel/SettingsPanelCard/Quality/QualityLow"));
    // Quality steps are applied with a delay, so the menu is kept alive until the change is
    // through, before the level replaces it.
    seconds(0.5);
    startLevelOne();
    const Renderer::Stats low = draw();
    // Half of the 640 pixels that the other test finds at the untouched step.
    EXPECT_EQ(low.sceneWidth, 320);
    EXPECT_EQ(low.sceneHeight, 180);
    EXPECT_EQ(runtime->render().settings().qualityLevel, 0);
}

TEST_F(WindowedQualitySteps, ALevelsHighStepAntiAliasesOnceThePausePanelIsBack) {
    startLevelOne();
    const Renderer::Stats before = draw();
    EXPECT_EQ(before.sceneWidth, 640);
    EXPECT_EQ(before.msaaSamples, 0);

    pressEscape();
    seconds(2.0);
    ASSERT_TRUE(click("LevelPausePanel/Card/Settings"));
    ASSERT_TRUE(click("SettingsPanel/Card/Quality/High"));
    // Frames still run while the game's clock stands, so the panels take taps although the step
    // stays pending.
    EXPECT_EQ(draw().msaaSamples, 0) << "the game is frozen: the step waits for the game's clock";
    ASSERT_TRUE(click("SettingsPanel/Card/Back"));
    seconds(0.6);
    const Renderer::Stats high = draw();
    EXPECT_EQ(high.sceneWidth, 640);
    // A lower bound, because the number of samples offered depends on the graphics driver. The
    // width of 640 shows that this step leaves the resolution alone.
    EXPECT_GE(high.msaaSamples, 2);
}

}  // namespace
}  // namespace rf
