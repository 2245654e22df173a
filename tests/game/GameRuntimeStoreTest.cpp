#include <gtest/gtest.h>

#include <memory>

#include "game/GameRuntime.h"
#include "platform/store/KeyValueStore.h"
#include "state/Statics.h"

namespace rf {
namespace {

// A runtime replaced by a newer one (a new game made before the old one is let go, as
// `game = std::make_unique<GameRuntime>(...)` does) leaves the newer one's progress in place.
TEST(GameRuntimeStore, AnOlderRuntimeGoingAwayKeepsTheNewerOnesStore) {
    resetAllStatics();
    auto older = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
    Store::setInt("Levels", 5);
    auto newer = std::make_unique<GameRuntime>(GameRuntime::Options::offline(7));
    EXPECT_EQ(Store::getInt("Levels", 0), 0) << "a new game starts with fresh progress";
    older.reset();
    Store::setInt("Coins", 40);
    EXPECT_EQ(Store::getInt("Levels", 0), 0);
    EXPECT_EQ(newer->store().getInt("Coins", 0), 40) << "the running game's store is still the current one";
    newer.reset();
    resetAllStatics();
}

}  // namespace
}  // namespace rf
