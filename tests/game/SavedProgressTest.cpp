// Saved progress as the game meets it: another program holding the database while a level is
// played, a folder that cannot be written, a second copy of the game on the same folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/GameRuntime.h"
#include "game/RideRunner.h"
#include "level/GameManager.h"
#include "menu/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Paths.h"
#include "platform/store/ChildProcess.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"
#include "platform/store/TestVfs.h"
#include "platform/ui/Label.h"
#include "state/SceneFlow.h"
#include "state/Statics.h"

namespace rf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class SavedProgress : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAllStatics();
        auto s = KeyValueStore::openInFolder(dir.path());
        ASSERT_TRUE(s->persistent());
        s->setInt("Coins", 1234);
    }
    void TearDown() override {
        game.reset();
        paths::setDataDirOverride(std::nullopt);
        resetAllStatics();
    }
    void startLevelOne() {
        GameRuntime::Options o;
        o.silent = true;
        o.dataDir = dir.path();
        o.seed = 5;
        game = std::make_unique<GameRuntime>(o);
        ASSERT_EQ(game->contentError(), "");
        MenuManager::CurrentLevel = 1;
        game->engine().loadSceneNow(sceneflow::freeRideScene(1));
        // The timed writes go by a clock that runs with the frames, as in a window at 60 fps.
        Store::current().setClock([this] { return game->engine().time().realtimeSinceStartup; });
        game->runFrames(2, kFrame);
        ASSERT_NE(GameManager::instance, nullptr);
    }
    uint64_t frameCount() { return static_cast<uint64_t>(game->engine().time().frameCount); }

    testing::TempDir dir;
    testing::TestVfs vfs;  // outlives the game's database connection
    std::unique_ptr<GameRuntime> game;
};

// The level writes the store every frame (the timed-reward clock); with another program holding
// the database no frame may wait for it, and the changes reach the file once it lets go.
TEST_F(SavedProgress, FramesRunOnWhileAnotherProgramHoldsTheDatabase) {
    testing::LockHolder other(dir / "progress.db");
    ASSERT_TRUE(other.holding());
    log::Capture cap;
    startLevelOne();
    vfs.resetSleeps();
    const uint64_t start = frameCount();
    game->runFrames(120, kFrame);
    game->engine().setFocus(false);  // focus loss writes at once: it must not wait either
    game->engine().setFocus(true);
    game->engine().setPaused(true);
    game->engine().setPaused(false);
    EXPECT_EQ(frameCount() - start, 120u);
    EXPECT_EQ(vfs.sleeps(), 0) << "frames waited for the database";
    EXPECT_GE(game->store().failedWriteCount(), 8u);
    EXPECT_TRUE(game->store().hasPendingChanges());
    EXPECT_TRUE(cap.contains("another program is using the saved progress"));
    EXPECT_FALSE(cap.contains("written later"));

    EXPECT_EQ(game->store().commitCount(), 0u);

    other.release();
    const uint64_t failed = game->store().failedWriteCount();
    game->runFrames(30, kFrame);
    EXPECT_GE(game->store().commitCount(), 1u);
    EXPECT_EQ(game->store().failedWriteCount(), failed);
    EXPECT_TRUE(cap.contains("written to " + (dir / "progress.db").string() + " again"));
    EXPECT_EQ(Store::getInt("Coins"), 1234);
}

// Headless, frames run far faster than real time: the level still writes the store every frame,
// but commits go by wall time, and quitting writes the last values.
TEST_F(SavedProgress, AFastGameCommitsByWallTimeAndSavesTheLastValuesAtQuit) {
    startLevelOne();
    double wall = 0;
    Store::current().setClock([&wall] { return wall; });
    const uint64_t before = game->store().commitCount();
    for (int frame = 0; frame < 600; ++frame) {  // 10 s of play in 1.2 s of wall time
        game->runFrames(1, kFrame);
        wall += 0.002;
    }
    const uint64_t commits = game->store().commitCount() - before;
    EXPECT_GE(commits, 1u);
    EXPECT_LE(commits, 6u) << "at most one timed write per 250 ms of wall time";
    Store::setInt("Coins", 4321);
    game.reset();  // quit
    EXPECT_EQ(KeyValueStore::openInFolder(dir.path())->getInt("Coins"), 4321);
}

TEST_F(SavedProgress, QuittingWhileTheDatabaseIsHeldSaysWhatWasNotSaved) {
    testing::LockHolder other(dir / "progress.db");
    ASSERT_TRUE(other.holding());
    log::Capture cap;
    startLevelOne();
    game->runFrames(30, kFrame);
    Store::setInt("Coins", 1300);
    game.reset();  // quit
    EXPECT_TRUE(
        cap.contains("progress could not be saved before quitting: another program is using the saved "
                     "progress"));
    EXPECT_TRUE(cap.contains("not saved: "));
    EXPECT_TRUE(cap.contains("Coins"));
}

// A folder the game may not write: the player still finds their coins in the level, and the
// game knows (and says) that this session is not saved.
TEST_F(SavedProgress, AReadOnlyFolderStillShowsTheSavedCoins) {
    vfs.makeReadOnly(dir.path());
    log::Capture cap;
    startLevelOne();
    EXPECT_TRUE(game->store().isReadOnly());
    EXPECT_NE(game->store().whyNotSaving().find("read-only"), std::string::npos)
        << game->store().whyNotSaving();
    ASSERT_TRUE(GameManager::instance->TotalCoinsText);
    EXPECT_EQ(GameManager::instance->TotalCoinsText->text, "1234");
    EXPECT_TRUE(cap.contains("progress will not be saved this session"));
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A second copy of the game on the same data folder would overwrite the first one's coins: it
// says so and does not start.
TEST_F(SavedProgress, ASecondCopyOfTheGameRefusesToStart) {
    auto first = KeyValueStore::openInFolder(dir.path());
    ASSERT_TRUE(first->persistent());
    const std::string game = std::string(RF_BINARY_DIR) + "/ridgeflip";
    const std::string err = (dir / "second.err").string();
    const std::string command = "'" + game + "' --headless --frames 5 --scene 2 --data-dir '" +
                                dir.path().string() + "' >/dev/null 2>'" + err + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readText(err).find("another copy of Ridgeflip is already running"), std::string::npos)
        << readText(err);
    first->setInt("Coins", 2000);
    first.reset();
    EXPECT_EQ(KeyValueStore::openInFolder(dir.path())->getInt("Coins"), 2000);
}

}  // namespace
}  // namespace rf
