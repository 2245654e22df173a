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
    EXPECT_EQ(parsed.events[0], (InputEvent{0.2, true, "LeanBack"}));
    InputScriptPlayer player(parsed.events);
    std::vector<std::string> seen;
    player.play(0.5, [&](const InputEvent& e) { seen.push_back(e.button); });
    EXPECT_EQ(seen, (std::vector<std::string>{"LeanBack", "Throttle"}));
    EXPECT_FALSE(player.finished());
    player.play(10, [&](const InputEvent& e) { seen.push_back(e.button); });
    EXPECT_TRUE(player.finished());
}

TEST(InputScriptTest, BrokenLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 push Throttle", "line 1: expected press or release"},
        {"1 press\n", "line 1: expected"},
        {"\nabc press Throttle", "line 2: bad time"},
        {"-1 press Throttle", "line 1: bad time"},
        {"1 press Throttle now", "line 1: expected"},
    };
    for (auto& [text, message] : cases) {
        auto parsed = parseInputScript(text);
        EXPECT_NE(parsed.error.find(message), std::string::npos) << text << " -> " << parsed.error;
        EXPECT_TRUE(parsed.events.empty());
    }
}

TEST(InputScriptTest, RecordingReadsBackTheSame) {
    InputRecorder rec;
    rec.record(0.25, true, "Throttle");
    rec.record(1.5, false, "Throttle");
    auto parsed = parseInputScript(rec.text());
    EXPECT_EQ(parsed.events, rec.events());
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
