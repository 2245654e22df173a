// The ad places' switches as the shipped game reads them from its start-up scene: the pause
// panel's large banner, the settings screen's small banner and the exit dialog's banner come
// and go as the switches say, and a banner tapped on the pause panel switches its frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "game/ContentCopy.h"
#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr const char* kLargeBanner = "PeltoLargeBanner/PeltoLargeBannerAd";
constexpr const char* kSmallBanner = "PeltoBanner/PeltoBannerAd";

class AdPlacementSwitchesInPlay : public ::testing::Test {
  protected:
    void TearDown() override {
        Time::setTimeScale(1.0f);
        game.reset();
        DeviceServices::install(previousServices);
        resetAllStatics();
    }
    // The game from its start-up scene to the menu, with the switches named in `off`
    // ("pauseAds", "quitAds") turned off in the start-up scene's content.
    void startGame(const std::vector<std::string>& off) {
        game.reset();
        content.reset();
        content = std::make_unique<testing_support::ContentCopy>("ad-switches");
        for (const std::string& name : off)
            ASSERT_TRUE(
                content->replace("scenes/loading.json", "\"" + name + "\": true", "\"" + name + "\": false"))
                << name;
        resetAllStatics();
        previousServices = DeviceServices::install(std::make_shared<DeviceServices>());
        GameRuntime::Options options = GameRuntime::Options::offline(7);
        options.contentDir = content->root();
        game = std::make_unique<GameRuntime>(options);
        ASSERT_EQ(game->contentError(), "");
        game->engine().loadSceneNow(sceneflow::kStartupWaitScene);
        seconds(1.0);
        ASSERT_EQ(game->engine().activeSceneIndex(), sceneflow::kMenuScene);
    }
    void playLevelOne() {
        shared::MenuManager::CurrentLevel = 1;
        game->engine().loadSceneNow(sceneflow::freeRideScene(1));
        seconds(0.5);
        ASSERT_NE(GameManager::instance.get(), nullptr);
    }
    void seconds(double s) { game->runFrames(static_cast<int>(s * 60.0 + 0.5)); }
    bool click(const std::string& path) {
        const bool hit = game->ui().clickButton(path);
        seconds(0.1);
        return hit;
    }
    bool shown(const std::string& path) { return game->ui().isShown(path); }

    std::unique_ptr<testing_support::ContentCopy> content;
    std::shared_ptr<DeviceServices> previousServices;
    std::unique_ptr<GameRuntime> game;
};

TEST_F(AdPlacementSwitchesInPlay, ThePauseBannersFollowThePauseSwitch) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "pause ads on" : "pause ads off");
        ASSERT_NO_FATAL_FAILURE(
            startGame(on ? std::vector<std::string>{} : std::vector<std::string>{"pauseAds"}));
        ASSERT_NO_FATAL_FAILURE(playLevelOne());
        ASSERT_TRUE(click("HUDPanel/Pause"));
        seconds(0.5);
        ASSERT_TRUE(shown("LevelPausePanel"));
        EXPECT_EQ(shown(kLargeBanner), on);
        EXPECT_EQ(shown("LevelPausePanel/BannerContainer"), on) << "the frame behind the banner";

        ASSERT_TRUE(click("LevelPausePanel/Card/Settings"));
        seconds(0.5);
        EXPECT_EQ(shown(kSmallBanner), on) << "the settings screen's banner at the top";
        EXPECT_FALSE(shown(kLargeBanner));
        ASSERT_TRUE(click("SettingsPanel/Card/Back"));
        EXPECT_FALSE(shown(kSmallBanner));
        EXPECT_EQ(shown(kLargeBanner), on);
    }
}

TEST_F(AdPlacementSwitchesInPlay, TheExitDialogBannerFollowsTheQuitSwitch) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "quit ads on" : "quit ads off");
        ASSERT_NO_FATAL_FAILURE(
            startGame(on ? std::vector<std::string>{} : std::vector<std::string>{"quitAds"}));
        seconds(2.0);
        click("Master Canves/DailyPanel/DailyPanelCard/DailyClose");  // a first start opens it
        EXPECT_TRUE(shown(kSmallBanner)) << "the menu's own banner is on either way";
        ASSERT_TRUE(click("MenuPanel/Exit"));
        seconds(0.5);
        ASSERT_TRUE(shown("Master Canves/ExitPanel"));
        EXPECT_EQ(shown(kLargeBanner), on);
        EXPECT_EQ(shown("Master Canves/ExitPanel/BannerPlaceHolder"), on) << "the frame behind the banner";
        EXPECT_FALSE(shown(kSmallBanner)) << "the dialog takes the menu's banner away";
    }
}

// Tapping the large banner of the pause panel opens its promotion; closing it is the banner's
// closed event, which takes the frame behind the banner away.
TEST_F(AdPlacementSwitchesInPlay, ATappedPauseBannerOpensItsPromotion) {
    ASSERT_NO_FATAL_FAILURE(startGame({}));
    ASSERT_NO_FATAL_FAILURE(playLevelOne());
    ASSERT_TRUE(click("HUDPanel/Pause"));
    seconds(0.5);
    ASSERT_TRUE(shown(kLargeBanner));
    ASSERT_TRUE(click(kLargeBanner));
    EXPECT_TRUE(shown("PeltoCard/Card"));
    EXPECT_TRUE(shown("LevelPausePanel/BannerContainer"));
    ASSERT_TRUE(click("PeltoCardClose"));
    EXPECT_FALSE(shown("PeltoCard/Card"));
    EXPECT_FALSE(shown("LevelPausePanel/BannerContainer"));
    EXPECT_TRUE(shown("LevelPausePanel")) << "still paused under it";
}

}  // namespace
}  // namespace rf
