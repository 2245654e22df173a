/*
 * Checks what the menu's level loaders leave in the statics, the loading panel and the list of
 * loaded scenes. Each test calls a loader directly and then runs a few frames, since the scene
 * arrives later than the call.
 */
#include "MenuFixture.h"
#include "level/GameManager.h"
#include "state/Keys.h"

namespace rf::testing {
namespace {

class MenuLoadersTest : public MenuFixture {
  protected:
    void SetUp() override {
        MenuFixture::SetUp();
        run(1);
        // Drops the ad calls made while the menu started, so that a recorded call comes from the
        // loader under test.
        menuads::clearCalls();
    }
};

TEST_F(MenuLoadersTest, StartTakesOverAsTheRunningMenuAndEndsAnyRespawn) {
    EXPECT_EQ(MenuManager::instance.get(), menu);
    GameManager::isRespawn = true;
    auto second = engine.createObject("Menu2");
    second->addComponent<MenuManager>();
    run(1);
    EXPECT_FALSE(GameManager::isRespawn);
    // Started at a full day on the fresh install, then counted down frame by frame.
    EXPECT_NEAR(state::get(keys::ChristmasTimeRunning), keys::kChristmasCountdownSeconds - 0.04f, 0.01f)
        << "the countdown starts on a fresh install";
}

TEST_F(MenuLoadersTest, LoadLevelTurnsPageAndSlotIntoLevelAndScene) {
    struct Case {
        int page, slot;
        int currentLevel, secondMode, scene;
    };
    // On free pages the level is page + slot and the scene two more: 30 + 10 = 40, scene 42.
    // Challenge pages keep CurrentLevel at 41 and count the level from page 40: 50 - 40 + 2 = 12.
    // On page 50 slots 2 and 10 give scenes 23 and 31, but slot 1 gives 32.
    for (Case c : {Case{0, 1, 1, 0, 3}, Case{30, 10, 40, 0, 42}, Case{40, 1, 41, 1, 33},
                   Case{50, 1, 41, 11, 32}, Case{50, 2, 41, 12, 23}, Case{50, 10, 41, 20, 31}}) {
        MenuManager::CurrentLevelSecondMode = 0;
        loading->setActive(false);
        built.clear();
        menuads::clearCalls();
        menu->modeNumber = c.page;
        menu->christmasTime = 1234.5f;

        menu->LoadLevel(c.slot);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_EQ(MenuManager::CurrentLevel, c.currentLevel);
        EXPECT_EQ(MenuManager::CurrentLevelSecondMode, c.secondMode);
        EXPECT_FLOAT_EQ(state::get(keys::ChristmasTimeRunning), 1234.5f);
        EXPECT_TRUE(called("hideBanner"));
        run(1);
        EXPECT_TRUE(built.empty()) << "the level loads asynchronously";
        run(3);
        EXPECT_EQ(built, std::vector<int>{c.scene}) << c.page << "/" << c.slot;
    }
}

TEST_F(MenuLoadersTest, RaceLoaderLoadsOnlyRaceLevelsOneToEight) {
    struct Case {
        int level, scene;
    };
    // The scene is 42 plus the level, so 1 gives 43 and 8 gives 50; -1 stands for no scene loaded.
    for (Case c : {Case{1, 43}, Case{8, 50}, Case{0, -1}, Case{9, -1}}) {
        built.clear();
        menu->LoadLevelMultiplayer(c.level);
        run(4);
        EXPECT_TRUE(loading->activeSelf());
        EXPECT_EQ(MenuManager::CurrentLevel, 61);
        EXPECT_EQ(MenuManager::CurrentLevelThirdMode, c.level);
        EXPECT_EQ(built, c.scene < 0 ? std::vector<int>{} : std::vector<int>{c.scene}) << c.level;
    }
}

TEST_F(MenuLoadersTest, SecondsModeLoaderLeavesCurrentLevelAlone) {
    MenuManager::CurrentLevel = 7;
    menu->modeNumber = 10;
    menu->LoadLevelSecondsMode(3);
    run(4);
    EXPECT_EQ(MenuManager::CurrentLevel, 7);
    EXPECT_EQ(MenuManager::CurrentLevelSecondMode, 3);
    // Page 10 + slot 3 + 2 = scene 15, while the second-mode level is the bare slot number 3.
    EXPECT_EQ(built, std::vector<int>{15});
    EXPECT_TRUE(loading->activeSelf());
}

}  // namespace
}  // namespace rf::testing
