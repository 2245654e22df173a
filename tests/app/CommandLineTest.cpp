#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/GameBinary.h"
#include "game/ContentCopy.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/KeyValueStore.h"

// These tests run the game binary as a player or a script would, and read its exit code and
// what it prints. RF_GAME_BINARY may name another build of the game to run them against.
namespace rf {
namespace {

namespace fs = std::filesystem;
using testing_support::ContentCopy;

using testing_support::GameRun;

GameRun ridgeflip(const std::string& args, const std::string& env = "") {
    return testing_support::runGame(args, env);
}

class GameCommandLine : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rf-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir / "data");
        std::ofstream(dir / "throttle.txt")
            << "0.1 press Throttle\n0.2 release Throttle\n0.3 press Throttle\n0.4 release Throttle\n";
        std::ofstream badButtons(dir / "bad.txt");
        badButtons << "0.1 press Throttle\n";
        for (int i = 0; i < 1000; ++i) badButtons << "1 press lean_back\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string data() const { return " --data-dir '" + (dir / "data").string() + "' "; }
    fs::path dir;
};

// What cannot work is refused with one clear message and exit code 2, before anything runs.
TEST_F(GameCommandLine, RefusesWhatCannotWork) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--level ' 3'", "bad value ' 3' for --level"},
        {"--level +3", "bad value '+3' for --level"},
        {"--frames 1e3", "bad value '1e3' for --frames"},
        {"--quality 6", "bad value '6' for --quality"},
        {"--headless --scene 3 --level 2", "--scene and --level both choose where to start"},
        {"--headless --level 2 --race 1", "--level and --race both choose where to start"},
        {"--headless --race 9", "bad value '9' for --race"},
        {"--headless --challenge 21", "bad value '21' for --challenge"},
        {"--headless --level 1 --bike 8", "bad value '8' for --bike"},
        {"--headless --bike 2", "--bike chooses the bike of a ride: give --level, --race or --challenge"},
        {"--headless --store PurchaseForcefully", "bad value 'PurchaseForcefully' for --store"},
        {"--headless --store BikeForAILevel5=three", "bad value 'BikeForAILevel5=three' for --store"},
        {"--headless --store 'Bike Models=1'", "bad value 'Bike Models=1' for --store"},
        {"--headless --record r.txt", "--record writes a player's own presses and needs a window"},
        {"--headless --screenshot s.png", "--screenshot needs a window"},
        {"--headless --scene 999", "there is no scene 999: the build list has 52 scenes (0-51)"},
        {"--headless --level 1 --input '" + (dir / "bad.txt").string() + "'",
         (dir / "bad.txt").string() + ": line 2: unknown button 'lean_back'"},
        {"--headless --input '" + dir.string() + "'",
         dir.string() + ": this is a folder, not an input script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        GameRun run = ridgeflip(c.args + data());
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_EQ(run.count(c.message), 1u) << run.output;
        EXPECT_EQ(run.count("lean_back"), c.message.find("lean_back") != std::string::npos ? 1u : 0u)
            << "one message";
    }
    const GameRun help = ridgeflip("--help");
    EXPECT_EQ(help.code, 0);
    for (const char* said : {"not together with --scene", "windowed only", "exit code 2"})
        EXPECT_NE(help.output.find(said), std::string::npos) << said;
}

TEST_F(GameCommandLine, FramesCapALevelRideAndScriptsPlayInAnyScene) {
    // The autopilot finishes level 1; 30 frames into the ride it has not.
    const std::string autopilot = "'" + (contentRoot() / "autopilot" / "level01.txt").string() + "'";
    GameRun capped = ridgeflip("--headless --level 1 --frames 30 --input " + autopilot + data());
    EXPECT_EQ(capped.code, 0) << capped.output;
    EXPECT_NE(capped.output.find("\"outcome\":\"timed out\""), std::string::npos) << capped.output;

    // Without --frames a scene with no script runs the default length.
    GameRun plain = ridgeflip("--headless --scene 0 --frames 60" + data());
    EXPECT_EQ(plain.code, 0) << plain.output;
    EXPECT_NE(plain.output.find("ran 60 frames headless"), std::string::npos) << plain.output;

    // The permission gate has no Throttle: the line that presses it there ends the run, once.
    const std::string throttle = (dir / "throttle.txt").string();
    GameRun scene = ridgeflip("--headless --scene 0 --frames 60 --input '" + throttle + "'" + data());
    EXPECT_EQ(scene.code, 2) << scene.output;
    EXPECT_EQ(scene.count(throttle + ": line 1: no button or slider 'Throttle' in scene 0"), 1u)
        << scene.output;
    EXPECT_EQ(scene.count("Throttle"), 1u) << "one message";
}

// Started where there is no display, the game says so and plays its demo (the autopilot on level
// 1) without touching the player's saved progress.
TEST_F(GameCommandLine, TheDemoWithoutADisplayLeavesTheSavedProgressAlone) {
    const fs::path home = dir / "xdg";
    GameRun demo = ridgeflip("", "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + home.string() + "'");
    EXPECT_EQ(demo.code, 0) << demo.output;
    EXPECT_NE(demo.output.find("No display found: running the headless autopilot demo instead."),
              std::string::npos)
        << demo.output;
    EXPECT_NE(demo.output.find("\"outcome\":\"finished\""), std::string::npos) << demo.output;
    EXPECT_FALSE(fs::exists(home / "ridgeflip" / "progress.db")) << "the demo wrote into the player's save";
}

// A race straight from the command line: with nobody on the throttle the rival wins, and the
// outcome says so with the rival's time. --bike rides a bike for the run only: the saved
// equipped bike and ownership are as before afterwards. --challenge plays a challenge level in
// its shared scene.
TEST_F(GameCommandLine, RacesAndChallengesStartDirectlyOnTheChosenBike) {
    GameRun race = ridgeflip("--headless --race 1 --bike 5 --seed 1 --frames 5400" + data());
    EXPECT_EQ(race.code, 0) << race.output;
    EXPECT_EQ(race.count("{\"mode\":\"race\",\"level\":1,\"bike\":5,"), 1u) << race.output;
    EXPECT_EQ(race.count("\"result\":\"lost\""), 1u) << race.output;
    EXPECT_EQ(race.count("\"opponentTime\":null"), 0u) << "the rival finished: " << race.output;
    EXPECT_EQ(race.count("\"races\":0}"), 1u) << "no race completed: " << race.output;
    {
        auto store = KeyValueStore::openInFolder(dir / "data");
        EXPECT_FALSE(store->hasKey("BikeModels")) << "the equipped bike is the player's again";
        EXPECT_FALSE(store->hasKey("Bike5")) << "bike 5 was lent for the run, not given";
    }

    GameRun challenge = ridgeflip("--headless --challenge 3 --frames 120" + data());
    EXPECT_EQ(challenge.code, 0) << challenge.output;
    EXPECT_EQ(challenge.count("{\"mode\":\"challenge\",\"level\":3,\"bike\":0,"), 1u) << challenge.output;
    EXPECT_EQ(challenge.count("\"result\""), 0u) << "only races are won or lost: " << challenge.output;
}

// Race 5 from a clean data folder: a first try meets the fast rival and the shipped ride loses.
// With the keys the menu's bike proposal leaves seeded by --store, the same ride wins; the keys
// hold for that run only.
TEST_F(GameCommandLine, StoreValuesSeedARaceRequirementForOneRun) {
    const std::string ride = "--headless --race 5 --bike 7 --seed 2 --input '" +
                             (contentRoot() / "autopilot" / "race05.txt").string() + "'" + data();
    GameRun firstTry = ridgeflip(ride);
    EXPECT_EQ(firstTry.code, 0) << firstTry.output;
    EXPECT_EQ(firstTry.count("\"result\":\"lost\""), 1u) << firstTry.output;

    GameRun seeded = ridgeflip(ride + " --store PurchaseForcefully=1 --store BikeForAILevel5=3");
    EXPECT_EQ(seeded.code, 0) << seeded.output;
    EXPECT_EQ(seeded.count("\"result\":\"won\""), 1u) << seeded.output;
    EXPECT_EQ(seeded.count("\"races\":5}"), 1u) << "races up to 5 count as done: " << seeded.output;

    auto store = KeyValueStore::openInFolder(dir / "data");
    EXPECT_FALSE(store->hasKey("PurchaseForcefully")) << "seeded for the run only";
    EXPECT_FALSE(store->hasKey("BikeForAILevel5"));
    EXPECT_EQ(store->getInt("LevelsThirdMode"), 5) << "the race won is kept";
}

// Without --level a script boots the game through its start-up scenes, plays to its end, lets
// the last click land and prints where it ended; --frames cuts it short.
TEST_F(GameCommandLine, ScriptsBootThroughTheStartUpScenes) {
    const fs::path menu = dir / "menu.txt";
    std::ofstream(menu) << "at scene 2\n0.5 click /Master Canves/MenuPanel/Play\n"
                           "at shown BikeSelection/Ride\n";
    GameRun walked = ridgeflip("--headless --input '" + menu.string() + "'" + data());
    EXPECT_EQ(walked.code, 0) << walked.output;
    EXPECT_EQ(walked.count("{\"scene\":2,\"script\":\"finished\",\"frames\":"), 1u) << walked.output;

    GameRun cut = ridgeflip("--headless --frames 30 --input '" + menu.string() + "'" + data());
    EXPECT_EQ(cut.code, 0) << cut.output;
    EXPECT_EQ(cut.count("\"script\":\"not finished\",\"waitingAtLine\":1,\"frames\":30,"), 1u) << cut.output;
}

// The shipped journeys, as a new player plays them from a fresh data folder: the first ride
// (garage, bike 0, free ride, page 1, level 1 to the finish, home), then buying the second bike
// with the coins it earned.
TEST_F(GameCommandLine, ShippedJourneysPlayAFirstRideAndABikeBuy) {
    const std::string autopilot = (contentRoot() / "autopilot").string() + "/";
    GameRun first = ridgeflip("--headless --input '" + autopilot + "journey-first-bike.txt'" + data());
    ASSERT_EQ(first.code, 0) << first.output;
    EXPECT_EQ(first.count("{\"scene\":2,\"script\":\"finished\","), 1u) << first.output;
    {
        auto store = KeyValueStore::openInFolder(dir / "data");
        EXPECT_EQ(store->getInt("Levels", -1), 1);
        EXPECT_EQ(store->getInt("BikeModels", -1), 0);
        EXPECT_GE(store->getInt("Coins", -1), 500) << "level 1 pays for the second bike";
    }
    GameRun buy = ridgeflip("--headless --input '" + autopilot + "journey-buy-bike.txt'" + data());
    ASSERT_EQ(buy.code, 0) << buy.output;
    auto store = KeyValueStore::openInFolder(dir / "data");
    EXPECT_EQ(store->getInt("Bike1", 0), 1);
    EXPECT_EQ(store->getInt("BikeModels", -1), 1);
}

// The shipped ad journeys from fresh data folders: the video of the revive offer in level 3
// revives the bike at its checkpoint and the level is finished; the cash doubler's video pays
// the completion's coins a second time.
TEST_F(GameCommandLine, ShippedAdJourneysReviveWithAVideoAndDoubleTheCoins) {
    const std::string autopilot = (contentRoot() / "autopilot").string() + "/";
    auto freshData = [&](const std::string& name) {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        return folder;
    };
    auto play = [&](const std::string& journey, const fs::path& folder) {
        return ridgeflip("--headless --input '" + autopilot + journey + "' --data-dir '" + folder.string() +
                         "'");
    };

    const fs::path reviveData = freshData("revive");
    GameRun revive = play("journey-revive-video.txt", reviveData);
    ASSERT_EQ(revive.code, 0) << revive.output;
    EXPECT_EQ(revive.count("\"script\":\"finished\""), 1u) << revive.output;
    EXPECT_EQ(KeyValueStore::openInFolder(reviveData)->getInt("Levels", -1), 3);

    const fs::path plainData = freshData("plain"), doubledData = freshData("doubled");
    ASSERT_EQ(play("journey-first-bike.txt", plainData).code, 0);
    GameRun doubled = play("journey-double-coins.txt", doubledData);
    ASSERT_EQ(doubled.code, 0) << doubled.output;
    EXPECT_EQ(doubled.count("{\"scene\":2,\"script\":\"finished\""), 1u) << doubled.output;
    const int levelCoins = KeyValueStore::openInFolder(plainData)->getInt("Coins", -1);
    ASSERT_GT(levelCoins, 0);
    EXPECT_EQ(KeyValueStore::openInFolder(doubledData)->getInt("Coins", -1), 2 * levelCoins);
}

// The shipped customisation journey: with 2500 coins the garage's drag bar is bought for 2000,
// and the garage is back on screen with the bike ready to ride.
TEST_F(GameCommandLine, ShippedHandlebarJourneyBuysTheDragBarWithCoins) {
    KeyValueStore::openInFolder(dir / "data")->setInt("Coins", 2500);
    const std::string journey = (contentRoot() / "autopilot" / "journey-buy-handlebar.txt").string();
    GameRun run = ridgeflip("--headless --input '" + journey + "'" + data());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.count("{\"scene\":2,\"script\":\"finished\","), 1u) << run.output;
    EXPECT_EQ(run.count("\"coins\":500}"), 1u) << run.output;
    auto store = KeyValueStore::openInFolder(dir / "data");
    EXPECT_EQ(store->getInt("handle_3", 0), 1);
    EXPECT_EQ(store->getInt("Coins", -1), 500);
}

// The shipped music journey, played twice on one data folder: the music is silenced and stored
// silent, and the next start finds it so. A last start opens the settings and leaves them
// untouched: the stored volume is read back, not overwritten by the slider's designed value.
TEST_F(GameCommandLine, ShippedMusicJourneyFindsTheMusicOffAfterARestart) {
    const std::string journey = (contentRoot() / "autopilot" / "journey-music-off.txt").string();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        GameRun played = ridgeflip("--headless --input '" + journey + "'" + data());
        ASSERT_EQ(played.code, 0) << played.output;
        EXPECT_EQ(played.count("{\"scene\":2,\"script\":\"finished\","), 1u) << played.output;
        EXPECT_EQ(KeyValueStore::openInFolder(dir / "data")->getFloat("setMusicVolume", -1), 0.0f);
    }
    const fs::path look = dir / "look.txt";
    std::ofstream(look)
        << "at scene 2\n0.5 click MenuPanel/Settings\n"
           "at shown SettingsPanel/SettingsPanelCard/SettingsBack\n"
           "2.0 click SettingsPanel/SettingsPanelCard/SettingsBack\nat shown MenuPanel/Play\n";
    GameRun looked = ridgeflip("--headless --input '" + look.string() + "'" + data());
    ASSERT_EQ(looked.code, 0) << looked.output;
    EXPECT_EQ(KeyValueStore::openInFolder(dir / "data")->getFloat("setMusicVolume", -1), 0.0f);
}

// Broken content never aborts the game: start-up, a level and the checker each stop with a
// message naming file, object or line, and field, and a non-zero exit code.
TEST_F(GameCommandLine, BrokenContentStopsWithItsFileObjectAndField) {
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> breakIt;
        std::string args;
        int code;
        std::vector<std::string> mustMention;
    };
    const Case cases[] = {
        {"a level field past float",
         [](auto& c) {
             ASSERT_TRUE(c.replace("scenes/level02.json", "\"levelTimer\": 90", "\"levelTimer\": 1e39"));
         },
         "--headless --level 2",
         1,
         {"scenes/level02.json: object 'LevelManager', field 'LevelManager.levelTimer'"}},
        {"a broken scene for --scene",
         [](auto& c) {
             ASSERT_TRUE(
                 c.replace("scenes/level01.json", "\"levelTimer\": 90", "\"levelTimer\": 4294967386"));
         },
         "--headless --scene 3 --frames 10",
         1,
         {"scenes/level01.json: object 'LevelManager'", "does not fit"}},
        {"project.json past double",
         [](auto& c) { ASSERT_TRUE(c.replace("project.json", "\"9\": \"Ragdoll\"", "\"9\": 1e400")); },
         "--headless --frames 5",
         1,
         {"project.json: line", "field '9'", "1e400"}},
        {"a folder in the scene list",
         [](auto& c) { ASSERT_TRUE(c.replace("scenes/index.json", "\"splash.json\"", "\".\"")); },
         "--headless --frames 5",
         1,
         {"scenes/index.json: field 'scenes[0]'", "names a folder"}},
        {"a scene list leaving the folder",
         [](auto& c) {
             ASSERT_TRUE(
                 c.replace("scenes/index.json", "\"splash.json\"", "\"../../../../../../../etc/passwd\""));
         },
         "--check-content",
         1,
         {"scenes/index.json: field 'scenes[0]'", "leads outside the content folder"}},
        {"10,000 levels of children",
         [](auto& c) {
             std::string deep;
             for (int i = 0; i < 10000; ++i) deep += R"({"name": "a", "children": [)";
             for (int i = 0; i < 10000; ++i) deep += "]}";
             c.write("templates/Deep.json", deep);
         },
         "--check-content",
         1,
         {"templates/Deep.json", "nest deeper than"}},
        {"broken presets",
         [](auto& c) { ASSERT_TRUE(c.replace("particles/presets.json", "\"rate\": 24", "\"rate\": 1e39")); },
         "--check-content",
         1,
         {"particles/presets.json: object 'exhaust_smoke', field 'rate'"}},
        {"broken presets at start-up",
         [](auto& c) { ASSERT_TRUE(c.replace("particles/presets.json", "\"rate\": 24", "\"rate\": -1")); },
         "--headless --frames 5",
         1,
         {"particles/presets.json: object 'exhaust_smoke', field 'rate'"}},
        {"an unknown button in an autopilot ride",
         [](auto& c) { c.write("autopilot/level03.txt", "1 press lean_back\n"); },
         "--check-content",
         1,
         {"autopilot/level03.txt: line 1: unknown button 'lean_back'"}},
        {"a pipe among the scenes",
         [](auto& c) { ASSERT_EQ(::mkfifo((c.root() / "scenes" / "x.json").c_str(), 0600), 0); },
         "--check-content",
         1,
         {"scenes/x.json: this is not a regular file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentCopy copy("cli");
        c.breakIt(copy);
        GameRun run = ridgeflip(c.args + " --content-dir '" + copy.root().string() + "'" + data());
        EXPECT_EQ(run.code, c.code) << run.output;
        for (auto& m : c.mustMention)
            EXPECT_NE(run.output.find(m), std::string::npos) << "'" << m << "' missing in: " << run.output;
    }
}

TEST_F(GameCommandLine, TheCheckerReadsTheFolderItIsPointedAt) {
    ContentCopy copy("env");
    ASSERT_TRUE(copy.replace("particles/presets.json", "\"rate\": 24", "\"rate\": 1e39"));
    GameRun run = ridgeflip("--check-content", "RIDGEFLIP_CONTENT='" + copy.root().string() + "'");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("particles/presets.json"), std::string::npos) << run.output;

    run = ridgeflip("--check-content --content-dir '" + (dir / "nowhere").string() + "'");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("the content folder is missing (looked in " + (dir / "nowhere").string() + ")"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace rf
