// The three-two-one of a challenge start, played as a player starts a challenge: the objective's
// "Go" taken, the riding buttons hidden through the count and back 4.01 s after it began, and the
// count's own figure gone when its animation ends.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ContentCopy.h"
#include "game/GameRuntime.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr int kChallenge = 4;

TEST(ChallengeIntro, TheCountHidesTheRidingButtonsForItsFourSecondsAndThenItself) {
    testing_support::ContentCopy copy("challenge-intro");
    nlohmann::json index = nlohmann::json::parse(copy.read("scenes/index.json"));
    index["scenes"][sceneflow::challengeScene(kChallenge)] = "level02.json";
    copy.write("scenes/index.json", index.dump(1));
    resetAllStatics();
    GameRuntime::Options options = GameRuntime::Options::offline(3);
    options.contentDir = copy.root();
    GameRuntime game(options);
    ASSERT_EQ(game.contentError(), "");
    MenuManager::CurrentLevel = 40 + kChallenge;
    MenuManager::CurrentLevelSecondMode = kChallenge;
    game.engine().loadSceneNow(sceneflow::challengeScene(kChallenge));
    game.runFrames(3);
    GameManager& gm = *GameManager::instance;

    ASSERT_TRUE(game.ui().clickButton("Contract/Card/Go"));
    game.runFrames(2);
    EXPECT_TRUE(gm.go_321->activeSelf());
    EXPECT_FALSE(gm.throttleButton->activeSelf()) << "the buttons show during the count";
    game.runFrames(60 * 4 - 10);  // just before the count ends
    EXPECT_FALSE(gm.throttleButton->activeSelf());
    EXPECT_TRUE(gm.go_321->activeSelf());
    game.runFrames(15);
    EXPECT_TRUE(gm.throttleButton->activeSelf()) << "the buttons did not come back after the count";
    EXPECT_FALSE(gm.go_321->activeSelf()) << "the count stays on screen after it ended";
    resetAllStatics();
}

}  // namespace
}  // namespace rf
