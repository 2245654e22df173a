#pragma once
// The shipped menu scene, run headless on a fake device clock, with the steps a player takes
// around the daily and free-coins panels: tapping their buttons, leaving the game for a while.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "menu/DailyRewardNew.h"
#include "menu/MenuManager.h"
#include "platform/text/DeviceClock.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf::testing {

class DailyMenuFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDaily = "Master Canves/DailyPanel/DailyPanelCard/";
    static constexpr const char* kCoins = "Master Canves/GetCoinsPanel/GetCoinsPanelCard/";

    void SetUp() override { launch(); }
    void TearDown() override {
        runtime.reset();
        resetAllStatics();
    }
    // A launch of the game straight into the menu; the store carries over between launches of
    // one test when `options` point at a data folder.
    void launch(GameRuntime::Options options = GameRuntime::Options::offline(7)) {
        runtime.reset();
        resetAllStatics();
        runtime = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(runtime->contentError(), "");
        runtime->engine().loadSceneNow(sceneflow::kMenuScene);
        seconds(0.1);
    }
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    bool shown(const std::string& path) { return runtime->ui().isShown(path); }
    // The game in the background for `away` by the device clock, then back (and the half
    // second the return takes).
    void leaveFor(Duration away) {
        runtime->engine().setFocus(false);
        seconds(0.1);
        clock->advance(away);
        runtime->engine().setFocus(true);
        seconds(0.7);
    }
    std::string label(const std::string& path) {
        GameObject* o = runtime->engine().find(path);
        Label* l = o ? o->getComponent<Label>() : nullptr;
        return l ? l->text : "<no label at " + path + ">";
    }
    std::string countdown() {
        Label* timer = MenuManager::instance ? MenuManager::instance->timer.get() : nullptr;
        return timer ? timer->text : "<no countdown>";
    }
    static std::string dayCard(int day) {
        return std::string(kDaily) + "DayList/Content/DayCard" + std::to_string(day) + "/";
    }
    int coins() { return state::get(keys::Coins); }
    // Opens the panel from the menu's button, taps the claim button and closes the panel;
    // whether the tap claimed a day.
    bool claimFromMenu() {
        const int day = state::get(keys::Day);
        if (!shown("Master Canves/DailyPanel")) click("Master Canves/MenuPanel/DailyReward");
        EXPECT_TRUE(click(std::string(kDaily) + "ClaimReward"));
        click(std::string(kDaily) + "DailyClose");
        return state::get(keys::Day) != day;
    }

    ScopedFakeClock clock{*DateTime::fromParts(2024, 3, 5, 19, 4, 9)};
    std::unique_ptr<GameRuntime> runtime;
};

}  // namespace rf::testing
