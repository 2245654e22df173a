#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameBinary.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/KeyValueStore.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The shipped journey "claim the day-1 reward", played by the game binary on a fresh data
// folder as a new player would; the store it leaves behind holds the claim.
TEST(DailyJourney, ANewPlayerClaimsTheDayOneReward) {
    const fs::path data = fs::temp_directory_path() / ("rf-daily-journey-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string journey = (contentRoot() / "autopilot" / "journey-daily-reward.txt").string();
    const testing_support::GameRun run =
        testing_support::runGame("--headless --data-dir '" + data.string() + "' --input '" + journey + "'");
    const std::string& output = run.output;
    ASSERT_EQ(run.code, 0) << output;
    EXPECT_NE(output.find("{\"scene\":2,\"script\":\"finished\","), std::string::npos) << output;
    {
        auto store = KeyValueStore::openInFolder(data);
        EXPECT_EQ(store->getInt("Day", -1), 1);
        EXPECT_EQ(store->getInt("Claimed", -1), 1);
        EXPECT_EQ(store->getInt("Coins", -1), 1000);
        EXPECT_EQ(store->getInt("Bike0", -1), 1);
        EXPECT_FLOAT_EQ(store->getFloat("Ctime", -1), 86400.0f);
        EXPECT_FALSE(store->getString("TimeAtLeave", "").empty());
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace rf
