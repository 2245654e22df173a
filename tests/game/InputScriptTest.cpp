#include <gtest/gtest.h>

#include "game/InputScript.h"

namespace rf {
namespace {

TEST(InputScriptTest, ParsesSortsAndReplaysInOrder) {
    auto parsed = parseInputScript("# warm-up\n0.5 press Throttle\n\n0.2 press LeanBack  # early\n3 release Throttle\n");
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

}  // namespace
}  // namespace rf
