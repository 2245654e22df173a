// The rewarded videos of a real level scene, clicked as a player clicks them: the skip offer of
// the fail panel and the cash doubler of the completion panel, each paid by a watched video.
#include <gtest/gtest.h>

#include "ShippedGameFixture.h"
#include "ads/AdsManager.h"
#include "ads/networks/AdSettings.h"
#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/SharedStatics.h"
#include "state/Statics.h"

namespace rf {
namespace {

class AdRewardsInLevel : public testing_ads::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        shared::MenuManager::CurrentLevel = 2;
        game->engine().loadSceneNow(sceneflow::freeRideScene(2));
        runSeconds(0.5);
        ASSERT_NE(GameManager::instance.get(), nullptr);
    }
    void click(const std::string& path) {
        ASSERT_TRUE(game->ui().isShown(path)) << path;
        ASSERT_TRUE(game->ui().clickButton(path)) << path;
        runSeconds(0.05);
    }
    // The video card of the secondary network runs its countdown; the player closes it.
    void watchVideoToTheEnd() {
        ASSERT_TRUE(game->ui().isShown("VexaCard/Card"));
        runSeconds(adsSettings().vexa.rewardedVideo.lengthSeconds + 0.2);
        click("VexaCardClose");
        runSeconds(0.4);
    }
    static const ads::AdSettings& adsSettings() { return ads::adSettings(); }
};

TEST_F(AdRewardsInLevel, TheSkipVideoOfTheFailPanelSkipsTheLevel) {
    GameManager& gm = *GameManager::instance.get();
    GameManager::skipcount = 2;  // two failures earn the skip offer
    gm.levelFailed();
    runSeconds(0.5);
    click("LevelFailedPanel/Options/SkipLevel");
    EXPECT_TRUE(gm.skipAd);
    watchVideoToTheEnd();
    EXPECT_EQ(Store::getInt("Levels"), 2) << "recorded as completed";
    runSeconds(0.5);
    EXPECT_EQ(game->engine().activeSceneIndex(), sceneflow::freeRideScene(3)) << "on to the next level";
}

TEST_F(AdRewardsInLevel, ClosingTheVideoEarlyPaysNothingAndKeepsTheFlag) {
    GameManager& gm = *GameManager::instance.get();
    GameManager::skipcount = 2;
    gm.levelFailed();
    runSeconds(0.5);
    click("LevelFailedPanel/Options/SkipLevel");
    runSeconds(1.0);
    click("VexaCardClose");
    runSeconds(1.0);
    EXPECT_TRUE(gm.skipAd);
    EXPECT_EQ(Store::getInt("Levels"), 0);
    EXPECT_EQ(game->engine().activeSceneIndex(), sceneflow::freeRideScene(2));
}

// Escape (a phone's back key) closes a showing video like its close button; the completion
// panel under it does not take the same press as its way home.
TEST_F(AdRewardsInLevel, TheBackKeyClosesTheVideoAndNotThePanelUnderIt) {
    GameManager& gm = *GameManager::instance.get();
    gm.LevelCompletepanel->setActive(true);
    gm.cashDoubler->setActive(true);
    click("CashDoubler/DoubleCoins");
    ASSERT_TRUE(game->ui().isShown("VexaCard/Card"));
    game->input().pressKey(Key::Escape);
    runSeconds(0.05);
    game->input().releaseKey(Key::Escape);
    runSeconds(1.0);
    EXPECT_FALSE(game->ui().isShown("VexaCard/Card"));
    EXPECT_TRUE(gm.doubleCashAd) << "closed early: nothing paid";
    EXPECT_FALSE(gm.loading->activeSelf()) << "the level did not leave for the menu";
    EXPECT_EQ(game->engine().activeSceneIndex(), sceneflow::freeRideScene(2));
}

TEST_F(AdRewardsInLevel, TheCashDoublerVideoDoublesTheCoinsOnce) {
    GameManager& gm = *GameManager::instance.get();
    gm.LevelCompletepanel->setActive(true);
    gm.cashDoubler->setActive(true);
    gm.totalText->text = "600";
    Store::setInt("Coins", 1000);
    click("CashDoubler/DoubleCoins");
    EXPECT_TRUE(gm.doubleCashAd);
    watchVideoToTheEnd();
    EXPECT_EQ(Store::getInt("Coins"), 1600);
    EXPECT_EQ(gm.totalText->text, "1200");
    EXPECT_FALSE(gm.doubleCashAd);
    EXPECT_FALSE(gm.cashDoubler->activeSelf()) << "the offer goes once it is paid";
}

}  // namespace
}  // namespace rf
