#include "MenuFixture.h"
#include "level/GameManager.h"
#include "menu/LevelSelection.h"
#include "platform/services/Analytics.h"

namespace rf::testing {
namespace {

class MenuPickersTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Analytics::install(nullptr);
        picker = &menuObject->addComponent<LevelSelection>();
        run(1);
    }
    void TearDown() override {
        Analytics::install(nullptr);
        MenuFixture::TearDown();
    }
    LevelSelection* picker = nullptr;
};

TEST_F(MenuPickersTest, PickersSetTheLevelAndLoadTheNextSceneTwoSecondsLater) {
    struct Case {
        const char* name;
        void (*pick)(LevelSelection&);
        int currentLevel, secondMode;
        const char* event;
        int levelIndex;
    };
    const Case cases[] = {
        {"free ride", [](LevelSelection& p) { p.levNumberrr(5); }, 5, 0, "level_start_45", 5},
        {"challenge", [](LevelSelection& p) { p.SecondModelevNumberrr(4); }, 41, 4, "level_start_45_mode2", 4},
        {"race", [](LevelSelection& p) { p.thirdModeLevNum(); }, 61, 61, "level_start_45_mode2", 61},
    };
    for (const Case& c : cases) {
        engine.loadSceneNow(sceneflow::kMenuScene);
        built.clear();
        MenuManager::CurrentLevelSecondMode = 0;
        GameManager::star = 1;
        loading->setActive(false);
        levelPage->setActive(true);

        c.pick(*picker);
        EXPECT_EQ(MenuManager::CurrentLevel, c.currentLevel) << c.name;
        EXPECT_EQ(MenuManager::CurrentLevelSecondMode, c.secondMode) << c.name;
        EXPECT_EQ(GameManager::star, 3) << c.name;
        EXPECT_TRUE(loading->activeSelf()) << c.name;
        EXPECT_FALSE(levelPage->activeSelf()) << c.name;
        const AnalyticsEvent* sent = Analytics::current().last(c.event);
        ASSERT_NE(sent, nullptr) << c.name;
        EXPECT_EQ(sent->params.at("level_index"), AnalyticsValue(c.levelIndex)) << c.name;

        runSeconds(1.96);
        EXPECT_TRUE(built.empty()) << c.name;
        runSeconds(0.1);
        EXPECT_EQ(built, std::vector<int>{sceneflow::kMenuScene + 1}) << c.name;
    }
}

}  // namespace
}  // namespace rf::testing
