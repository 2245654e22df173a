#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/InputScript.h"
#include "platform/content/ContentLibrary.h"

namespace rf {
namespace {

TEST(InputScriptTest, ParsesSortsAndReplaysInOrder) {
    auto parsed = parseInputScript(
        "# warm-up\n0.5 press Throttle\n\n0.2 press LeanBack  # early\n3 release Throttle\n");
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    ASSERT_EQ(parsed.events.size(), 3u);
    EXPECT_EQ(parsed.events[0].button, "LeanBack");
    EXPECT_EQ(parsed.events[0].time, 0.2);
    EXPECT_EQ(parsed.events[0].line, 4);
    InputScriptPlayer player(parsed.events);
    std::vector<std::string> seen;
    player.play(0.5, [&](const InputEvent& e) { seen.push_back(e.button); });
    EXPECT_EQ(seen, (std::vector<std::string>{"LeanBack", "Throttle"}));
    EXPECT_FALSE(player.finished());
    player.play(10, [&](const InputEvent& e) { seen.push_back(e.button); });
    EXPECT_TRUE(player.finished());
}

// Each form of line reads into what the player plays; marks keep their place, the presses
// between two marks are sorted by time.
TEST(InputScriptTest, EveryLineFormReads) {
    struct Expect {
        std::string line;  // formatInputEvent of the event
        int lineNo;
    };
    struct Case {
        std::string text;
        std::vector<Expect> events;
    };
    const Case cases[] = {
        {"0.5 click MenuPanel/Play\n", {{"0.500 click MenuPanel/Play", 1}}},
        {"1 click /Master Canves/MenuPanel/Play  \n", {{"1.000 click /Master Canves/MenuPanel/Play", 1}}},
        {"2 press Throttle\n3 release Throttle\n",
         {{"2.000 press Throttle", 1}, {"3.000 release Throttle", 2}}},
        {"at scene 2\n\n0.5 click Play # go\n  at   shown   Combined Mode/FreeRide  \n0.1 click FreeRide\n",
         {{"at scene 2", 1},
          {"0.500 click Play", 3},
          {"at shown Combined Mode/FreeRide", 4},
          {"0.100 click FreeRide", 5}}},
        // Sorted within each part: the 0.2 of the second part stays after the mark.
        {"5 press A\n1 press B\nat scene 3\n0.2 press C\n0 press D\n",
         {{"1.000 press B", 2},
          {"5.000 press A", 1},
          {"at scene 3", 3},
          {"0.000 press D", 5},
          {"0.200 press C", 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const InputScriptParse parsed = parseInputScript(c.text);
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.events.size(), c.events.size());
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(formatInputEvent(parsed.events[i]), c.events[i].line);
            EXPECT_EQ(parsed.events[i].line, c.events[i].lineNo);
        }
        // Written out and read back, a script is the same script.
        std::string written;
        for (auto& e : parsed.events) written += formatInputEvent(e) + "\n";
        const InputScriptParse again = parseInputScript(written);
        ASSERT_EQ(again.events.size(), parsed.events.size());
        for (size_t i = 0; i < again.events.size(); ++i)
            EXPECT_EQ(formatInputEvent(again.events[i]), formatInputEvent(parsed.events[i]));
    }
    const InputEvent click = parseInputScript("1 click Play\n").events.at(0);
    EXPECT_TRUE(click.click && click.press);
    const InputEvent mark = parseInputScript("at scene 7\n").events.at(0);
    EXPECT_EQ(mark.mark, InputEvent::Mark::Scene);
    EXPECT_EQ(mark.scene, 7);
}

TEST(InputScriptTest, BrokenLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 push Throttle", "line 1: expected press, release or click"},
        {"1 press\n", "line 1: expected \"TIME press|release|click BUTTON\""},
        {"1 click   \n", "line 1: expected"},
        {"\nabc press Throttle", "line 2: bad time"},
        {"-1 press Throttle", "line 1: bad time"},
        {"1e9 press Throttle", "line 1: bad time"},
        {"0.5 press A\nat scene\n", "line 2: expected"},
        {"at scene two\n", "line 1: no scene 'two'"},
        {"at scene -1\n", "line 1: no scene '-1'"},
        {"at scene 99999999999\n", "line 1: no scene '99999999999'"},
        {"# ok\nat level 3\n", "line 2: expected \"at scene N\" or \"at shown PATH\", not 'at level'"},
        {"at shown\n", "line 1: expected"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        auto parsed = parseInputScript(text);
        EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.events.empty());
    }
    // With the build list known, a scene past it is refused too.
    EXPECT_EQ(parseInputScript("at scene 3\nat scene 52\n", nullptr, 52).error,
              "line 2: no scene '52' (the build list has scenes 0-51)");
    EXPECT_EQ(parseInputScript("at scene 51\n", nullptr, 52).error, "");
}

// Marks hold the script until their moment and start its clock there; a scene mark takes the
// first load of its scene after the mark before it, even one that came while earlier presses
// were still due.
TEST(InputScriptTest, MarksWaitForTheirMomentAndRestartTheClock) {
    const InputScriptParse parsed = parseInputScript(
        "at scene 2\n0.5 click Play\nat shown Panel/Go\n0.25 click Go\nat scene 3\n1 press Throttle\n"
        "at scene 3\n0 press Brake\n");
    ASSERT_EQ(parsed.error, "");
    InputScriptPlayer player(parsed.events);
    bool goShown = false;
    std::vector<std::string> played;
    auto step = [&](double now) {
        player.play(
            now, [&](const InputEvent& e) { played.push_back(e.button); },
            [&](const std::string& path) { return goShown && path == "Panel/Go"; });
    };
    player.sceneLoaded(0, 0.0);
    step(1.0);
    EXPECT_TRUE(played.empty()) << "scene 2 has not loaded";
    player.sceneLoaded(2, 4.0);
    step(4.4);
    EXPECT_TRUE(played.empty()) << "0.5 s after the load is 4.5";
    step(4.5);
    EXPECT_EQ(played, (std::vector<std::string>{"Play"}));
    step(9.0);
    EXPECT_EQ(played.size(), 1u) << "waits for Panel/Go";
    goShown = true;
    step(10.0);
    step(10.2);
    EXPECT_EQ(played.size(), 1u);
    player.sceneLoaded(3, 10.22);  // Go not played yet: the load still counts for the next mark
    step(10.25);
    EXPECT_EQ(played, (std::vector<std::string>{"Play", "Go"}));
    step(11.21);
    EXPECT_EQ(played.size(), 2u);
    step(11.22);
    EXPECT_EQ(played, (std::vector<std::string>{"Play", "Go", "Throttle"})) << "1 s after the load at 10.22";
    step(20.0);
    EXPECT_EQ(played.size(), 3u) << "the second 'at scene 3' waits for another load of it";
    EXPECT_FALSE(player.finished());
    ASSERT_NE(player.next(), nullptr);
    EXPECT_EQ(player.next()->line, 7);
    player.sceneLoaded(3, 21.0);
    step(21.0);
    EXPECT_EQ(played.back(), "Brake");
    EXPECT_TRUE(player.finished());
}

// A recording marks each scene load its presses follow and times them from it, so it replays
// from the same start.
TEST(InputScriptTest, RecordingMarksTheScenesItsPressesFollow) {
    InputRecorder rec;
    rec.sceneLoaded(0, 0.0);
    rec.sceneLoaded(2, 5.0);  // no press in scene 0: no mark for it
    rec.record(5.5, true, "Play");
    rec.record(5.6, false, "Play");
    rec.sceneLoaded(3, 8.0);
    rec.record(8.25, true, "Throttle");
    rec.sceneLoaded(3, 30.0);  // "Retry"
    rec.record(30.0, true, "/LevelCanvas(Clone)/HUDPanel/Throttle");
    EXPECT_EQ(rec.text(),
              "at scene 2\n0.500 press Play\n0.600 release Play\nat scene 3\n0.250 press Throttle\n"
              "at scene 3\n0.000 press /LevelCanvas(Clone)/HUDPanel/Throttle\n");
    auto parsed = parseInputScript(rec.text());
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.events.size(), rec.events().size());
    for (size_t i = 0; i < parsed.events.size(); ++i)
        EXPECT_EQ(formatInputEvent(parsed.events[i]), formatInputEvent(rec.events()[i]));
}

// With the content's buttons known, a name that is none of them is refused at its line, once,
// however long the script; a path counts by its last name.
TEST(InputScriptTest, UnknownButtonsAreRefusedAtTheirLine) {
    const std::set<std::string> buttons = {"Throttle", "LeanBack", "Next"};
    struct Case {
        std::string text;
        std::string error;  // empty: the script reads
    };
    std::string manyLines;
    for (int i = 0; i < 100000; ++i) manyLines += "1 press lean_back\n";
    const Case cases[] = {
        {"0.5 press Throttle\n1 press lean_back\n", "line 2: unknown button 'lean_back'"},
        {"0.5 press LevelCompletepanel/Card/Next\n2 release LeanBack\n", ""},
        {"0.5 press Card/Nope\n", "line 1: unknown button 'Card/Nope'"},
        {"0.5 click /Master Canves/Panel/Next\n", ""},
        {"at shown Some/Panel\nat scene 4\n1 click Next\n", ""},              // a mark waits for any object
        {"1 press Throttle now\n", "line 1: unknown button 'Throttle now'"},  // the target is the rest
        {manyLines, "line 1: unknown button 'lean_back'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        auto parsed = parseInputScript(c.text, &buttons);
        if (c.error.empty()) {
            EXPECT_EQ(parsed.error, "");
            continue;
        }
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
        EXPECT_LT(parsed.error.size(), 200u);
        EXPECT_TRUE(parsed.events.empty());
    }
    EXPECT_EQ(parseInputScript("1 press lean_back\n", &buttons).error,
              "line 1: unknown button 'lean_back' (did you mean 'LeanBack'?)");
    EXPECT_EQ(parseInputScript("1 press lean_back\n").error, "") << "without a button list any name reads";
}

// Checked against the shipped content, a script is accepted or refused exactly as against the
// whole list of its buttons, though the check reads only the files that name them.
TEST(InputScriptTest, ContentCheckMatchesTheWholeButtonList) {
    ContentLibrary content;
    content.loadIndex();
    const std::set<std::string> all = scriptButtonNames(content);
    ASSERT_TRUE(all.count("Throttle") && all.count("Play"));
    const std::string scripts[] = {
        "0.3 press Throttle\n5 press LeanBack\n6 release LeanBack\n",  // the level canvas template
        "0.5 press MenuPanel/Play\n1 press Throttle\n",                // a menu scene and a template
        "0.5 press Throttle\n1 press lean_back\n",                     // a near miss: the hint
        "1 press Play\n2 press NoSuchButton\n",                        // unknown: the whole list
        "1 press Throttle\nnot a line\n",                              // broken before any check
        "# nothing pressed\n",
    };
    for (const std::string& text : scripts) {
        SCOPED_TRACE(text);
        const InputScriptParse quick = parseInputScript(text, content);
        const InputScriptParse whole = parseInputScript(text, &all);
        EXPECT_EQ(quick.error, whole.error);
        EXPECT_EQ(quick.events.size(), whole.events.size());
    }
    const std::set<std::string> wanted = {"Throttle", "Play"};
    const std::set<std::string> part = content.objectNamesWithComponents({"Button", "Slider"}, &wanted);
    EXPECT_TRUE(std::includes(all.begin(), all.end(), part.begin(), part.end()));
    EXPECT_TRUE(part.count("Throttle") && part.count("Play"));
}

TEST(InputScriptTest, ScriptFilesMustBeRegularFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("rf-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ride.txt") << "0.5 press Throttle\n";
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {dir, "this is a folder"},
        {"/dev/null", "not a regular file or a pipe"},
        {dir / "none.txt", "no such file"},
    };
    for (auto& [file, message] : cases) {
        SCOPED_TRACE(file.string());
        auto parsed = loadInputScript(file);
        EXPECT_EQ(parsed.error.rfind(file.string() + ": ", 0), 0u) << parsed.error;
        EXPECT_NE(parsed.error.find(message), std::string::npos) << parsed.error;
    }
    EXPECT_EQ(loadInputScript(dir / "ride.txt").events.size(), 1u);
    // A script may come from another program through a pipe.
    std::thread writer(
        [&] { std::ofstream(dir / "pipe.txt") << "0.5 press Throttle\n1 release Throttle\n"; });
    EXPECT_EQ(loadInputScript(dir / "pipe.txt").events.size(), 2u);
    writer.join();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rf
