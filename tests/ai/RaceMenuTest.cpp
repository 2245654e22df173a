// The races in the shipped menu: while the race mode is locked, the race notice's bar shows how
// far the player is from the 40 levels that open it, fills over two seconds and turns to the
// congratulation once full; once open, the race list starts a race in its scene.
#include <gtest/gtest.h>

#include "ai/MultiplayerStats.h"
#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

const std::string kCard = "Master Canves/MultiplayerPopup/MultiplayerPopupCard/";

class RaceMenu : public ::testing::Test {
  protected:
    void TearDown() override {
        runtime.reset();
        resetAllStatics();
    }
    void seconds(double s) { runtime->runFrames(static_cast<int>(s * 60 + 0.5)); }
    // A game whose player has completed `freeRide` and `challenge` levels opens the notice from
    // the race mode's card.
    void openRaceCard(int freeRide, int challenge, int multiPlayer = 0) {
        runtime = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
        Store::setInt(keys::Levels, freeRide);
        Store::setInt(keys::LevelsSecondMode, challenge);
        Store::setInt(keys::MultiPlayer, multiPlayer);
        runtime->engine().loadSceneNow(sceneflow::kMenuScene);
        seconds(0.2);
        for (const char* path : {"Master Canves/MenuPanel/Play", "Master Canves/BikeSelection/Ride",
                                 "Master Canves/CombinedModeSelection/Race"}) {
            ASSERT_TRUE(runtime->ui().clickButton(path)) << path;
            seconds(0.1);
        }
    }
    void openRaceNotice(int freeRide, int challenge) {
        ASSERT_NO_FATAL_FAILURE(openRaceCard(freeRide, challenge));
        ASSERT_TRUE(runtime->ui().isShown("Master Canves/MultiplayerPopup"));
    }
    std::string text(const std::string& name) const {
        return runtime->engine().find(kCard + name)->getComponent<Label>()->text;
    }
    Slider& bar() const { return *runtime->engine().find(kCard + "RaceProgress")->getComponent<Slider>(); }
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(RaceMenu, BarFillsToTheShareOfLevelsDoneOverTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(openRaceNotice(20, 10));
    EXPECT_EQ(text("RaceProgressPercent"), "75 %");
    EXPECT_LT(bar().value(), 0.1f) << "starts empty";
    seconds(0.9);  // a second since the notice opened
    EXPECT_NEAR(bar().value(), 0.375f, 0.02f) << "half way after a second";
    seconds(1.1);
    EXPECT_FLOAT_EQ(bar().value(), 0.75f);
    EXPECT_EQ(text("RaceNoticeTitle"), "RACES LOCKED");
    EXPECT_EQ(Store::getInt(keys::MultiPlayer, 0), 0);
}

TEST_F(RaceMenu, FullBarCongratulatesAndOpensTheRaceMode) {
    for (auto [freeRide, challenge] : {std::pair{25, 15}, std::pair{40, 20}}) {
        SCOPED_TRACE(testing::Message() << freeRide << " + " << challenge);
        ASSERT_NO_FATAL_FAILURE(openRaceNotice(freeRide, challenge));
        EXPECT_EQ(text("RaceProgressPercent"), "100 %");
        EXPECT_EQ(text("RaceNoticeTitle"), "CONGRATULATIONS");
        EXPECT_EQ(text("RaceNoticeText"), "YOU HAVE ACHIEVED SOMETHING");
        EXPECT_EQ(text("RaceNoticeInfo"), "YOUR MULTIPLAYER MODE IS UNLOCKED. ENJOY MULTIPLAYER LEVELS");
        EXPECT_EQ(Store::getInt(keys::MultiPlayer, 0), 1);
        runtime.reset();
        resetAllStatics();
    }
}

TEST_F(RaceMenu, TheRaceListStartsARaceInItsScene) {
    ASSERT_NO_FATAL_FAILURE(openRaceCard(30, 12, 1));
    ASSERT_TRUE(runtime->ui().isShown("Master Canves/MultiLevelSelection"));
    ASSERT_TRUE(runtime->ui().clickButton("Master Canves/MultiLevelSelection/List/Content/RaceSlot1/Race1"));
    seconds(0.5);
    EXPECT_EQ(runtime->engine().activeSceneIndex(), sceneflow::raceScene(1));
    EXPECT_EQ(runtime->engine().activeSceneIndex(), 43);
    EXPECT_EQ(MenuManager::CurrentLevel, 61);
    EXPECT_EQ(MenuManager::CurrentLevelThirdMode, 1);
    seconds(1.5);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_TRUE(GameManager::instance->instant_AI_Bike) << "the race's opponent is there";
}

}  // namespace
}  // namespace rf
