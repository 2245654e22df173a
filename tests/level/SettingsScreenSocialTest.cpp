#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "level/SettingManagment.h"
#include "menu/DailyRewardNew.h"
#include "menu/MenuManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/DeviceClock.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

const std::string kSocial = "SettingsPanel/Card/Social/";

// Level 1 as shipped, headless, on a fake device clock; the player pauses, opens the settings
// screen and taps a tile of its social row, which sends them out of the game for a while.
class SettingsScreenSocial : public ::testing::Test {
  protected:
    void SetUp() override { startLevel(); }
    void TearDown() override {
        Time::setTimeScale(1.0f);
        runtime.reset();
        AudioListener::resetGlobals();
        resetAllStatics();
    }
    void startLevel() {
        runtime.reset();
        runtime = std::make_unique<GameRuntime>(GameRuntime::Options::offline(3));
        ASSERT_EQ(runtime->contentError(), "");
        DeviceServices::current().clearRecords();
        MenuManager::CurrentLevel = 1;
        MenuManager::CurrentBike = 0;
        loadLevel();
    }
    void loadLevel() {
        runtime->engine().loadSceneNow(sceneflow::freeRideScene(1));
        runtime->runFrames(5, 0.02);
        ASSERT_TRUE(SettingManagment::ins);
    }
    void seconds(double s) { runtime->runFrames(static_cast<int>(s / 0.02 + 0.5), 0.02); }
    bool click(const std::string& path) {
        const bool hit = runtime->ui().clickButton(path);
        runtime->runFrames(2, 0.02);
        return hit;
    }
    bool shown(const std::string& path) { return runtime->ui().isShown(path); }
    // The reward text of a tile (found through the screen: it may be hidden).
    static std::string text(const std::string& tile) {
        const size_t entry = tile == "Channel" ? 0 : tile == "Page" ? 1 : 2;
        Label* l = SettingManagment::ins->socialMediaTexts.at(entry).get();
        return l ? l->text : "<no label>";
    }
    void pauseAndOpenSettings() {
        ASSERT_TRUE(click("HUDPanel/Pause"));
        seconds(2.0);
        ASSERT_TRUE(click("LevelPausePanel/Card/Settings"));
        ASSERT_TRUE(shown("SettingsPanel"));
    }
    // The window loses focus (the page opens in the browser), the device clock moves on by
    // `away`, and the window comes back.
    void leaveFor(Duration away) {
        runtime->engine().setFocus(false);
        seconds(0.1);
        clock->advance(away);
        runtime->engine().setFocus(true);
        seconds(0.7);
    }
    static int coins() { return Store::getInt("Coins"); }

    ScopedFakeClock clock;
    std::unique_ptr<GameRuntime> runtime;
};

// Coming back after at least five seconds pays a page or the account 1000 coins, once; the
// channel pays nothing; a quicker return pays nothing and forgets the visit.
TEST_F(SettingsScreenSocial, ATileVisitPaysWhenThePlayerWasAwayLongEnough) {
    struct Case {
        const char* tile;
        int awaySeconds;
        int coins;
        const char* key;  // stored once paid
        const char* url;
    };
    const Case cases[] = {
        {"Page", 6, 1000, "FacebookClicked", "https://ridgeflip.example/social/page"},
        {"Account", 5, 1000, "TwitterClicked", "https://ridgeflip.example/social/follow"},
        {"Account", 4, 0, "TwitterClicked", "https://ridgeflip.example/social/follow"},
        {"Page", 1, 0, "FacebookClicked", "https://ridgeflip.example/social/page"},
        {"Channel", 60, 0, nullptr, "https://ridgeflip.example/social/videos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " away " + std::to_string(c.awaySeconds) + " s");
        ASSERT_NO_FATAL_FAILURE(startLevel());  // a fresh player
        ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
        ASSERT_TRUE(click(kSocial + c.tile));
        ASSERT_FALSE(DeviceServices::current().openedUrls().empty());
        EXPECT_EQ(DeviceServices::current().openedUrls().back(), c.url);

        leaveFor(Duration::fromParts(0, 0, 0, c.awaySeconds));
        EXPECT_EQ(coins(), c.coins);
        if (c.key) {
            EXPECT_EQ(Store::getInt(c.key), c.coins > 0 ? 1 : 0);
        }
        const bool claimed = c.coins > 0 || std::string(c.tile) == "Channel";
        EXPECT_EQ(text(c.tile), claimed ? "CLAIMED" : "1000");
        EXPECT_FALSE(SettingManagment::ins->socialVisitPending()) << "the visit is settled either way";

        // Away again without a new tap: nothing more.
        leaveFor(Duration::fromParts(0, 0, 1, 0));
        EXPECT_EQ(coins(), c.coins);
    }
}

// The whole visit as the player makes it: the screen stays up and the game stays paused while
// the player is away and when they are back; the page pays once even when visited again.
TEST_F(SettingsScreenSocial, LeavingFromTheOpenScreenPaysOnceAndTheGameStaysPaused) {
    // Into the level from the menu, so the daily-reward timer that the menu keeps alive takes
    // its part in the focus changes too.
    runtime->engine().loadSceneNow(sceneflow::kMenuScene);
    seconds(1.0);
    ASSERT_TRUE(DailyRewardNew::inst);
    ASSERT_NO_FATAL_FAILURE(loadLevel());
    ASSERT_TRUE(DailyRewardNew::inst) << "the timer lives on in the level";
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.001f);
    ASSERT_TRUE(click(kSocial + "Page"));
    leaveFor(Duration::fromParts(0, 0, 0, 30));
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(shown(kSocial + "Page/Coin"));
    EXPECT_TRUE(shown(kSocial + "Account/Coin"));
    EXPECT_TRUE(shown("SettingsPanel"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "the ride does not go on behind the settings screen";
    EXPECT_FALSE(shown("HUDPanel"));

    ASSERT_TRUE(click(kSocial + "Page"));
    leaveFor(Duration::fromParts(0, 0, 0, 30));
    EXPECT_EQ(coins(), 1000) << "the page pays once";
}

// A page claimed earlier (here or in the menu) reads so when the next level starts, and a visit
// pays nothing again.
TEST_F(SettingsScreenSocial, AClaimedPageShowsClaimedAtTheNextLevelAndPaysNoMore) {
    Store::setInt("FacebookClicked", 1);
    ASSERT_NO_FATAL_FAILURE(loadLevel());
    EXPECT_EQ(text("Page"), "CLAIMED");
    EXPECT_EQ(text("Account"), "1000");
    ASSERT_NO_FATAL_FAILURE(pauseAndOpenSettings());
    EXPECT_FALSE(shown(kSocial + "Page/Coin"));
    EXPECT_TRUE(shown(kSocial + "Account/Coin"));
    ASSERT_TRUE(click(kSocial + "Page"));
    leaveFor(Duration::fromParts(0, 0, 0, 10));
    EXPECT_EQ(coins(), 0);
}

}  // namespace
}  // namespace rf
