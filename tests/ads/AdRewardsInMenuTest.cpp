// The menu's rewarded videos, clicked as a player clicks them in the real menu scene: the video
// is asked of the ad manager and, watched to the end, pays a part or the menu's coins.
#include <gtest/gtest.h>

#include "ShippedGameFixture.h"
#include "ads/networks/AdSettings.h"
#include "game/GameRuntime.h"
#include "platform/core/Engine.h"
#include "platform/services/DeviceServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

class AdRewardsInMenu : public testing_ads::ShippedGame {
  protected:
    void clickWhenShown(const std::string& path) {
        for (int i = 0; i < 300 && !game->ui().isShown(path); ++i) runSeconds(0.05);
        ASSERT_TRUE(game->ui().isShown(path)) << path;
        ASSERT_TRUE(game->ui().clickButton(path)) << path;
        runSeconds(0.1);
    }
};

TEST_F(AdRewardsInMenu, AWatchedPartVideoPaysThePartNotTheCoins) {
    Store::setInt("Coins", 100);
    clickWhenShown("MenuPanel/Play");
    clickWhenShown("BikeSelection/Customise");
    clickWhenShown("PartTabs/HandleTab");
    clickWhenShown("HandleVariants/Handle1");  // a video variant
    clickWhenShown("ConfirmDialog/ConfirmDialogCard/ConfirmYes");
    ASSERT_TRUE(game->ui().isShown("VexaCard/Card"));
    runSeconds(ads::adSettings().vexa.rewardedVideo.lengthSeconds + 0.2);
    clickWhenShown("VexaCardClose");
    runSeconds(0.5);
    EXPECT_EQ(Store::getInt("handle_1"), 1);
    EXPECT_EQ(Store::getInt("Coins"), 100);
}

// The free-coins panel's video: watched to the end it pays 3000 coins; with no video on either
// network the panel's notices say so.
TEST_F(AdRewardsInMenu, TheFreeCoinsVideoPaysThreeThousandCoins) {
    Store::setInt("Coins", 100);
    clickWhenShown("MenuPanel/FreeCoins");
    clickWhenShown("VideoRow/VideoGo");
    ASSERT_TRUE(game->ui().isShown("VexaCard/Card"));
    runSeconds(ads::adSettings().vexa.rewardedVideo.lengthSeconds + 0.2);
    clickWhenShown("VexaCardClose");
    runSeconds(0.5);
    EXPECT_EQ(Store::getInt("Coins"), 3100);
}

}  // namespace
}  // namespace rf
