// The game binary as a player uses it: two finishes of level 1 keep the faster as the best, and
// --replay of it rides to the same time; a recording that no longer rides the same, or a file
// that is no recording, is refused with a clear message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/GameBinary.h"
#include "game/ContentCopy.h"
#include "ghost/RideFiles.h"
#include "platform/content/ContentLibrary.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

using testing_support::GameRun;

// The "time" of a run's outcome line, or "" when there is none.
std::string timeOf(const GameRun& run) {
    std::smatch m;
    // The smatch holds iterators into run.output, so m[1].str() copies the digits out before they
    // are returned. The first "time" field wins, and only digits and dots match, so a time of
    // another shape reads as "".
    return std::regex_search(run.output, m, std::regex("\"time\":\"([0-9.]+)\"")) ? m[1].str() : "";
}

GameRun ridgeflip(const std::string& args) {
    return testing_support::runGame(args);
}

class ReplayCommandLine : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests in one process share the name, hence the removal before the folder is made.
        dir = fs::temp_directory_path() / ("rf-replay-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The spaces at both ends let callers join this straight onto a closing quote.
    std::string data() const { return " --data-dir '" + (dir / "data").string() + "' "; }
    fs::path best() const { return dir / "data" / "rides" / "free-ride-01-best.ride"; }
    fs::path dir;
};

TEST_F(ReplayCommandLine, TheFasterOfTwoFinishesIsTheBestAndItsReplayPrintsTheSameTime) {
    const std::string slowScript = (fs::path(RF_TEST_DATA_DIR) / "ghost" / "level01-slow.txt").string();
    const std::string fastScript = (contentRoot() / "autopilot" / "level01.txt").string();
    // The slower ride goes first into the shared data folder, so the faster one has to replace a
    // best that is already there.
    const GameRun slow = ridgeflip("--headless --level 1 --input '" + slowScript + "'" + data());
    const GameRun fast = ridgeflip("--headless --level 1 --input '" + fastScript + "'" + data());
    ASSERT_EQ(slow.code, 0) << slow.output;
    ASSERT_EQ(fast.code, 0) << fast.output;
    // Without a real gap between the two times, the replay's time below could not tell which ride
    // was kept.
    ASSERT_LT(std::stod(timeOf(fast)), std::stod(timeOf(slow)));

    const ghost::ReadRecording kept = ghost::readRecordingFile(best());
    ASSERT_TRUE(kept.recording) << kept.error;
    const GameRun replay = ridgeflip("--headless --replay '" + best().string() + "'");
    EXPECT_EQ(replay.code, 0) << replay.output;
    EXPECT_EQ(timeOf(replay), timeOf(fast)) << replay.output;
    EXPECT_NE(replay.output.find("\"outcome\":\"finished\""), std::string::npos) << replay.output;
}

TEST_F(ReplayCommandLine, ARecordingOfAChangedCourseOrNoRecordingAtAllIsRefused) {
    // This ride leaves the best recording that two of the cases below hand to --replay.
    ASSERT_EQ(ridgeflip("--headless --level 1 --input '" +
                        (contentRoot() / "autopilot" / "level01.txt").string() + "'" + data())
                  .code,
              0);
    testing_support::ContentCopy changed("replay-cli");
    // A space after a JSON key changes the file's bytes but not its meaning, so the course counts
    // as changed although it would ride the same.
    ASSERT_TRUE(changed.replace("scenes/level01.json", "\"name\"", "\"name\" "));
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // game opens the file.
    std::ofstream(dir / "photo.ride") << "\x89PNG\r\n";
    struct Case {
        const char* what;
        std::string args;
        int code;
        const char* message;
    };
    // Exit code 4 stands for a readable recording that does not ride the same here, and 2 for a
    // file or an argument that cannot be used.
    const Case cases[] = {
        {"a changed course",
         "--headless --replay '" + best().string() + "' --content-dir '" + changed.root().string() + "'", 4,
         "does not ride the same on this build: it was made on another version of this course"},
        {"not a recording", "--headless --replay '" + (dir / "photo.ride").string() + "'", 2,
         "not a ride recording"},
        {"no such file", "--headless --replay '" + (dir / "none.ride").string() + "'", 2, "cannot replay"},
        {"a folder", "--headless --replay '" + dir.string() + "'", 2, "not a regular file"},
        {"with a level", "--headless --level 2 --replay '" + best().string() + "'", 2, "give no --level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun run = ridgeflip(c.args);
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(timeOf(run), "") << "no outcome is shown";
    }
}

}  // namespace
}  // namespace rf
