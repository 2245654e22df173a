/*
 * Runs the game on copies of its content with one scene file damaged, and checks what the load
 * failure guard does about it. Guarded starts a silent game on the copy, adds the guard to the
 * engine as a system and collects the notices it gives the player. A broken level must end in the
 * menu with the game still running, while a broken menu must end the game, as there is nothing
 * left to fall back to.
 */
#include <gtest/gtest.h>

#include "game/ContentCopy.h"
#include "game/GameRuntime.h"
#include "platform/core/Log.h"
#include "state/SceneFlow.h"
#include "state/SceneFlowLoadFailure.h"

namespace rf {
namespace {

using testing_support::ContentCopy;

struct Guarded {
    explicit Guarded(const ContentCopy& copy) {
        GameRuntime::Options options;
        options.silent = true;
        options.memoryStore = true;
        options.contentDir = copy.root();
        game = std::make_unique<GameRuntime>(options);
        // The notice callback holds this, so a Guarded has to stay at the address where it was
        // built.
        guard = std::make_shared<SceneLoadFailureGuard>(
            game->engine(), game->content(), [this](const std::string& m) { notices.push_back(m); });
        game->engine().addSystem(guard);
    }
    // Declared before the game so that it captures from the game's start and, as members are
    // destroyed in reverse order, outlasts it.
    log::Capture quiet;
    std::unique_ptr<GameRuntime> game;
    std::shared_ptr<SceneLoadFailureGuard> guard;
    std::vector<std::string> notices;
};

// A level whose scene is broken: the player is told which file, object and field, and the menu
// opens instead of an empty world.
TEST(SceneFlowLoadFailure, ABrokenLevelTellsThePlayerAndOpensTheMenu) {
    ContentCopy copy("guard-level");
    // 1e39 is well-formed JSON but above the largest 32-bit float, about 3.4e38, so the field
    // fails and not the parsing of the file.
    ASSERT_TRUE(copy.replace("scenes/level02.json", "\"levelTimer\": 90", "\"levelTimer\": 1e39"));
    Guarded g(copy);
    // The damage does not show when the content is opened; it comes to light when the scene itself
    // is loaded.
    ASSERT_EQ(g.game->contentError(), "");
    g.game->engine().loadSceneNow(sceneflow::kMenuScene);
    g.game->runFrames(5);
    // The level page's way in: a level scene at the end of a frame.
    g.game->engine().loadScene(sceneflow::freeRideScene(2));
    g.game->runFrames(5);
    ASSERT_EQ(g.notices.size(), 1u);
    EXPECT_NE(
        g.notices[0].find("scenes/level02.json: object 'LevelManager', field 'LevelManager.levelTimer'"),
        std::string::npos)
        << g.notices[0];
    EXPECT_EQ(g.game->engine().activeSceneIndex(), sceneflow::kMenuScene);
    EXPECT_NE(g.game->engine().find("MenuManager"), nullptr) << "the menu is built";
    EXPECT_FALSE(g.game->engine().quitRequested());
    EXPECT_FALSE(g.guard->gaveUp());
}

TEST(SceneFlowLoadFailure, ABrokenMenuStopsTheGame) {
    ContentCopy copy("guard-menu");
    copy.write("scenes/menu.json",
               R"({"objects": [{"name": "Menu", "components": [{"type": "NoSuchThing"}]}]})");
    Guarded g(copy);
    g.game->engine().loadSceneNow(sceneflow::kMenuScene);
    g.game->runFrames(5);
    // Exactly one notice: the failing menu must not be tried and reported again on each of the
    // five frames.
    ASSERT_EQ(g.notices.size(), 1u);
    EXPECT_NE(g.notices[0].find("scenes/menu.json: object 'Menu', field 'type'"), std::string::npos)
        << g.notices[0];
    EXPECT_TRUE(g.game->engine().quitRequested());
    EXPECT_TRUE(g.guard->gaveUp());
}

}  // namespace
}  // namespace rf
