/*
 * Checks which scene each level plays in and how the game moves from one scene to the next. The
 * layout tests compare the pure arithmetic from mode and level, or from menu page and slot, to a
 * build index. The flow tests run a real engine with empty scenes: a test sets the level in
 * MenuManager's statics, calls a sceneflow function and steps frames, then looks at the active
 * scene and the list of scenes built. The number of frames matters, since some loads finish at the
 * end of the current frame and others on a later one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

using namespace sceneflow;

// Free ride level n is scene n + 2 and race level n is scene n + 42. Challenge has three pieces: 1
// to 10 are n + 32, 11 is scene 32, and 12 to 20 are n + 11, so 12 gives 23. A level outside its
// mode gives -1.
TEST(SceneFlowLayout, BuildIndexOfEveryLevel) {
    struct Case {
        GameMode mode;
        int level, scene;
    };
    for (Case c :
         {Case{GameMode::FreeRide, 1, 3}, Case{GameMode::FreeRide, 40, 42}, Case{GameMode::FreeRide, 0, -1},
          Case{GameMode::FreeRide, 41, -1}, Case{GameMode::Challenge, 1, 33},
          Case{GameMode::Challenge, 10, 42}, Case{GameMode::Challenge, 11, 32},
          Case{GameMode::Challenge, 12, 23}, Case{GameMode::Challenge, 20, 31},
          Case{GameMode::Challenge, 0, -1}, Case{GameMode::Challenge, 21, -1}, Case{GameMode::Race, 1, 43},
          Case{GameMode::Race, 8, 50}, Case{GameMode::Race, 9, -1}})
        EXPECT_EQ(sceneOf(c.mode, c.level), c.scene)
            << "mode " << static_cast<int>(c.mode) << " level " << c.level;
}

// Scenes 23 to 42 serve both modes, so a scene index alone does not tell which mode is being
// played; the level statics do.
TEST(SceneFlowLayout, ChallengeLevelsPlayInFreeRideScenes) {
    for (int n = 1; n <= 20; ++n) {
        const int scene = challengeScene(n);
        EXPECT_GE(scene, freeRideScene(21)) << n;
        EXPECT_LE(scene, freeRideScene(40)) << n;
    }
}

TEST(SceneFlowLayout, PageSlotArithmetic) {
    struct Case {
        int modeNumber, slot;
        int currentLevel, secondMode, scene;
    };
    // Page number plus slot is a running count: 30 + 10 = 40 is the last free ride level. Above 40
    // the current level stays at 41 and the rest is the challenge level, so 50 + 2 gives challenge
    // 12.
    for (Case c :
         {Case{0, 1, 1, 0, 3}, Case{30, 10, 40, 0, 42}, Case{40, 1, 41, 1, 33}, Case{40, 10, 41, 10, 42},
          Case{50, 1, 41, 11, 32}, Case{50, 2, 41, 12, 23}, Case{50, 10, 41, 20, 31}}) {
        LevelChoice got = pageSlotChoice(c.modeNumber, c.slot);
        EXPECT_EQ(got.currentLevel, c.currentLevel) << c.modeNumber << "/" << c.slot;
        EXPECT_EQ(got.sceneIndex, c.scene) << c.modeNumber << "/" << c.slot;
        // The second number has meaning only for a challenge, so it is not checked for free ride
        // slots.
        if (c.currentLevel == 41) {
            EXPECT_EQ(got.secondModeLevel, c.secondMode) << c.modeNumber << "/" << c.slot;
        }
    }
    // Every slot of every page lands on the scene the layout gives its level.
    for (int page : {0, 10, 20, 30, 40, 50})
        for (int slot = 1; slot <= 10; ++slot) {
            LevelChoice got = pageSlotChoice(page, slot);
            const bool challenge = got.currentLevel == 41;
            EXPECT_EQ(got.sceneIndex,
                      challenge ? challengeScene(got.secondModeLevel) : freeRideScene(got.currentLevel));
        }
}

// An engine whose scenes are empty; it remembers which build indices it built.
class SceneFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        engine.setSceneBuilder(
            [this](Engine&, int index) {
                built.push_back(index);
                return true;
            },
            kSceneCount);
    }
    void TearDown() override { resetAllStatics(); }
    // The starting load goes through the builder as well, so the list is cleared to leave only
    // what the test itself causes.
    void startIn(int scene) {
        engine.loadSceneNow(scene);
        built.clear();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(0.02);
    }
    Engine engine;
    std::vector<int> built;
};

TEST_F(SceneFlowTest, NextLevelOfEachMode) {
    struct Case {
        const char* name;
        int currentLevel, second, third, fromScene;
        NextLevel outcome;
        int level, second2, third2, toScene;
        bool atOnce;  // loaded at the end of this frame rather than on a later one
    };
    // Only the running mode's counter moves: free ride raises the level itself, challenge keeps 41
    // and raises the second, race keeps 61 and raises the third. The last level of a mode changes
    // none and loads nothing, shown as -1. The next scene is usually one index up; the two jumps,
    // 42 to 32 and 32 to 23, are the ones loaded at once.
    const Case cases[] = {
        {"free 1", 1, 0, 0, 3, NextLevel::Loading, 2, 0, 0, 4, false},
        {"free 39", 39, 5, 3, 41, NextLevel::Loading, 40, 5, 3, 42, false},
        {"free 40", 40, 5, 3, 42, NextLevel::ModeFinished, 40, 5, 3, -1, false},
        {"challenge 9", 41, 9, 0, 41, NextLevel::Loading, 41, 10, 0, 42, false},
        {"challenge 10", 41, 10, 0, 42, NextLevel::Loading, 41, 11, 0, 32, true},
        {"challenge 11", 41, 11, 0, 32, NextLevel::Loading, 41, 12, 0, 23, true},
        {"challenge 12", 41, 12, 0, 23, NextLevel::Loading, 41, 13, 0, 24, false},
        {"challenge 19", 41, 19, 0, 30, NextLevel::Loading, 41, 20, 0, 31, false},
        {"challenge 20", 41, 20, 0, 31, NextLevel::ModeFinished, 41, 20, 0, -1, false},
        {"race 1", 61, 7, 1, 43, NextLevel::Loading, 61, 7, 2, 44, false},
        {"race 7", 61, 7, 7, 49, NextLevel::Loading, 61, 7, 8, 50, false},
        {"race 8", 61, 7, 8, 50, NextLevel::ModeFinished, 61, 7, 8, -1, false},
    };
    for (const Case& c : cases) {
        startIn(c.fromScene);
        // The cases share one engine and one set of statics, so each case sets all three counters
        // itself.
        MenuManager::CurrentLevel = c.currentLevel;
        MenuManager::CurrentLevelSecondMode = c.second;
        MenuManager::CurrentLevelThirdMode = c.third;

        EXPECT_EQ(loadNextLevel(), c.outcome) << c.name;
        EXPECT_EQ(MenuManager::CurrentLevel, c.level) << c.name;
        EXPECT_EQ(MenuManager::CurrentLevelSecondMode, c.second2) << c.name;
        EXPECT_EQ(MenuManager::CurrentLevelThirdMode, c.third2) << c.name;

        // One frame tells the two kinds of load apart: a load at once has arrived by now, a later
        // one still shows the old scene.
        run(1);
        EXPECT_EQ(engine.activeSceneIndex(), c.atOnce ? c.toScene : c.fromScene) << c.name;
        run(3);
        // Comparing the whole list also catches a scene that was built twice or a stop on the way.
        EXPECT_EQ(built, c.toScene < 0 ? std::vector<int>{} : std::vector<int>{c.toScene}) << c.name;
    }
}

TEST_F(SceneFlowTest, RetryHomeAndModeEnd) {
    startIn(17);
    reloadLevel();
    run(1);
    EXPECT_EQ(built, std::vector<int>{17}) << "the same scene again, at the end of the frame";

    built.clear();
    // The returned operation lets the caller wait: it is not done after the first frame and is
    // done once the menu has been built. The plain loadMenu below needs just one frame.
    auto op = loadMenuAsync();
    run(1);
    EXPECT_TRUE(built.empty());
    EXPECT_FALSE(op->isDone);
    run(3);
    EXPECT_EQ(built, std::vector<int>{kMenuScene});
    EXPECT_TRUE(op->isDone);

    startIn(42);
    loadMenu();
    run(1);
    EXPECT_EQ(built, std::vector<int>{kMenuScene});
}

// The next scene is the active index plus one, so the permission gate, the start-up wait and the
// menu must keep neighbouring build indices in this order.
TEST_F(SceneFlowTest, StartUpScenesMoveOnToTheNextIndex) {
    startIn(kPermissionGateScene);
    loadFollowingScene();
    run(1);
    EXPECT_EQ(engine.activeSceneIndex(), kStartupWaitScene);
    loadFollowingScene();
    run(1);
    EXPECT_EQ(engine.activeSceneIndex(), kMenuScene);
}

}  // namespace
}  // namespace rf
