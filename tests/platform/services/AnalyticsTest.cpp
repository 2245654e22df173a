// Analytics: events in memory and as JSON lines.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/store/TempDir.h"
#include "platform/text/DeviceClock.h"

namespace rf {
namespace {

using testing::TempDir;

TEST(Analytics, EventsAreKeptInMemory) {
    // Without a file path the events are only held in memory.
    Analytics a;
    a.customEvent("level_start_12", {{"level_index", 5}});
    a.customEvent("bike_select", {{"bike", "Bike3"}, {"price", 2.5f}});
    ASSERT_EQ(a.events().size(), 2u);
    EXPECT_EQ(a.events()[0].name, "level_start_12");
    EXPECT_EQ(a.events()[0].params.at("level_index").asInt(), 5);
    EXPECT_EQ(*a.events()[1].params.at("bike").text(), "Bike3");
    EXPECT_EQ(a.events()[1].params.at("price").asFloat(), 2.5f);
    EXPECT_FALSE(a.events()[0].standard);
    EXPECT_EQ(a.count("level_start_12"), 1u);
    // The result points at the stored event itself, not at a copy, so it must not be used after
    // clear(). A name that was not recorded gives null.
    EXPECT_EQ(a.last("bike_select"), &a.events()[1]);
    EXPECT_EQ(a.last("nothing"), nullptr);
    a.clear();
    EXPECT_TRUE(a.events().empty());
}

TEST(Analytics, StandardLevelCompleteEvent) {
    Analytics a;
    a.levelComplete(7);
    ASSERT_EQ(a.events().size(), 1u);
    EXPECT_EQ(a.events()[0].name, Analytics::kLevelCompleteEvent);
    // The flag separates events made by levelComplete() from those made by customEvent(), even if
    // the names were the same.
    EXPECT_TRUE(a.events()[0].standard);
    EXPECT_EQ(a.events()[0].params.at("level_index").asInt(), 7);
}

TEST(Analytics, JsonLinesFile) {
    TempDir dir;
    // Fixes the time so that the stamp in the file can be compared exactly, including its zero
    // milliseconds.
    ScopedFakeClock clock(*DateTime::fromParts(2024, 3, 5, 19, 4, 9));
    // The folder "sub" does not exist yet, so flush() has to create it before writing.
    auto file = dir.path() / "sub" / "analytics.jsonl";
    {
        Analytics a(file);
        a.customEvent("level_fail", {{"level_index", 3}, {"where", "jungle \"quoted\""}, {"t", 12.5}});
        a.levelComplete(4);
        a.customEvent("bad_text", {{"v", std::string("\xff\xfe")}});  // invalid UTF-8 does not throw
        EXPECT_FALSE(std::filesystem::exists(file));                  // recording never touches the disk
        EXPECT_TRUE(a.hasPendingLines());
        a.flush();
        EXPECT_FALSE(a.hasPendingLines());
        std::ifstream in(file);
        std::string line;
        std::vector<nlohmann::json> lines;
        while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
        // The event with invalid UTF-8 still counts: its line was written and parsed like the
        // others, so one bad text does not cost the rest of the batch.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["event"], "level_fail");
        EXPECT_EQ(lines[0]["params"]["level_index"], 3);
        EXPECT_EQ(lines[0]["params"]["where"], "jungle \"quoted\"");
        EXPECT_DOUBLE_EQ(lines[0]["params"]["t"].get<double>(), 12.5);
        EXPECT_EQ(lines[0]["time"], "2024-03-05T19:04:09.000");
        // For custom events the key is left out, not written as false, so readers must treat a
        // missing key as not standard.
        EXPECT_FALSE(lines[0].contains("standard"));
        EXPECT_EQ(lines[1]["event"], "level_complete");
        EXPECT_EQ(lines[1]["standard"], true);
        EXPECT_EQ(lines[1]["params"]["level_index"], 4);
    }
    // A second service appends.
    {
        // There is no flush() in this block. The event reaches the file when the service is
        // destroyed at the closing brace.
        Analytics a(file);
        a.customEvent("again");
    }
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    // Three lines from the first service plus one from the second. A smaller number would mean the
    // file was truncated on opening; a larger one, that flushed lines were written again.
    EXPECT_EQ(n, 4);
}

TEST(Analytics, GlobalServiceIsInjectable) {
    // The test keeps its own shared pointer so it can read the counts after the call through
    // current().
    auto mine = std::make_shared<Analytics>();
    auto previous = Analytics::install(mine);
    Analytics::current().customEvent("pause");
    EXPECT_EQ(mine->count("pause"), 1u);
    // Puts the earlier service back, so later tests do not record into this one.
    Analytics::install(previous);
    EXPECT_NE(&Analytics::current(), mine.get());
    EXPECT_EQ(Analytics::defaultFile().filename(), "analytics.jsonl");
}

}  // namespace
}  // namespace rf
