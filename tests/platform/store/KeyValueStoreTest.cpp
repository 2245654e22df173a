// The key-value store: semantics, persistence, kills and damage.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"

namespace rf {
namespace {

using testing::TempDir;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
std::string garbage(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}
bool anyDamageLine(const log::Capture& cap) {
    return cap.contains("could not be read") || cap.contains("damaged") || cap.contains("unreadable") ||
           cap.contains("memory only");
}

// ---- semantics ----

TEST(KeyValueStore, AbsentKeysReadAsDefaults) {
    auto s = KeyValueStore::inMemory();
    EXPECT_EQ(s->getInt("Coins"), 0);
    EXPECT_EQ(s->getInt("Coins", 5), 5);
    EXPECT_EQ(s->getFloat("Ctime"), 0.0f);
    EXPECT_EQ(s->getFloat("Ctime", 2.5f), 2.5f);
    EXPECT_EQ(s->getString("TimeAtLeave"), "");
    EXPECT_EQ(s->getString("TimeAtLeave", "0"), "0");
    EXPECT_FALSE(s->hasKey("Coins"));
    EXPECT_FALSE(s->persistent());
}

TEST(KeyValueStore, SetReplacesValueAndType) {
    auto s = KeyValueStore::inMemory();
    s->setInt("k", 7);
    EXPECT_EQ(s->getInt("k"), 7);
    s->setString("k", "seven");
    EXPECT_EQ(s->getString("k"), "seven");
    EXPECT_EQ(s->getInt("k", -1), -1);
    s->setFloat("k", 7.5f);
    EXPECT_EQ(s->getFloat("k"), 7.5f);
    EXPECT_EQ(s->getString("k", "d"), "d");
    EXPECT_EQ(s->typeOf("k"), KeyValueStore::Type::Float);
}

TEST(KeyValueStore, TypeMismatchReadsTheCallersDefaultNeverAConversion) {
    auto s = KeyValueStore::inMemory();
    s->setFloat("f", 1.5f);
    s->setInt("i", 3);
    s->setString("t", "12");
    EXPECT_EQ(s->getInt("f"), 0);
    EXPECT_EQ(s->getInt("f", 9), 9);
    EXPECT_EQ(s->getString("f", "x"), "x");
    EXPECT_EQ(s->getFloat("i"), 0.0f);
    EXPECT_EQ(s->getFloat("i", 4.0f), 4.0f);
    EXPECT_EQ(s->getString("i"), "");
    EXPECT_EQ(s->getInt("t"), 0);
    EXPECT_EQ(s->getFloat("t"), 0.0f);
    EXPECT_TRUE(s->hasKey("f"));
    EXPECT_TRUE(s->hasKey("i"));
    EXPECT_TRUE(s->hasKey("t"));
}

TEST(KeyValueStore, KeysAreCaseSensitive) {
    auto s = KeyValueStore::inMemory();
    s->setInt("Coins", 1);
    s->setInt("coins", 2);
    EXPECT_EQ(s->getInt("Coins"), 1);
    EXPECT_EQ(s->getInt("coins"), 2);
    EXPECT_FALSE(s->hasKey("COINS"));
}

TEST(KeyValueStore, DeleteKeyAndDeleteAll) {
    auto s = KeyValueStore::inMemory();
    s->setInt("a", 1);
    s->setString("b", "x");
    s->deleteKey("a");
    EXPECT_FALSE(s->hasKey("a"));
    EXPECT_EQ(s->getInt("a", 4), 4);
    s->deleteKey("missing");
    s->deleteAll();
    EXPECT_FALSE(s->hasKey("b"));
    EXPECT_EQ(s->size(), 0u);
}

TEST(KeyValueStore, GlobalStoreAndScopedMemoryStore) {
    ScopedMemoryStore scoped;
    Store::setInt("Coins", 120);
    EXPECT_EQ(Store::getInt("Coins"), 120);
    EXPECT_EQ(scoped->getInt("Coins"), 120);
    {
        ScopedMemoryStore inner;
        EXPECT_FALSE(Store::hasKey("Coins"));
    }
    EXPECT_EQ(Store::getInt("Coins"), 120);
    Store::deleteKey("Coins");
    EXPECT_FALSE(Store::hasKey("Coins"));
}

// ---- persistence ----

TEST(KeyValueStorePersistence, RoundTripAcrossReopen) {
    TempDir dir;
    auto file = dir / "progress.db";
    const std::string unicode = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8D";  // é € 🏍
    const std::string withNul("a\0b", 3);
    {
        auto s = KeyValueStore::open(file);
        ASSERT_TRUE(s->persistent());
        s->setInt("Coins", 90000);
        s->setInt("min", std::numeric_limits<int32_t>::min());
        s->setInt("max", std::numeric_limits<int32_t>::max());
        s->setFloat("Ctime", 86399.5f);
        s->setFloat("tenth", 0.1f);
        s->setFloat("negzero", -0.0f);
        s->setFloat("tiny", std::numeric_limits<float>::denorm_min());
        s->setFloat("inf", std::numeric_limits<float>::infinity());
        s->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s->setString("TimeAtLeave", "03/05/2024 19:04:09");
        s->setString("empty", "");
        s->setString("unicode", unicode);
        s->setString("nul", withNul);
        s->setString(unicode, "key");
        s->setInt("coins", 1);
        s->setInt("gone", 5);
        s->setInt("retyped", 5);
        EXPECT_TRUE(s->flush());
        s->deleteKey("gone");
        s->setString("retyped", "five");
        // Destruction flushes the rest.
    }
    auto s = KeyValueStore::open(file);
    ASSERT_TRUE(s->persistent());
    EXPECT_EQ(s->getInt("Coins"), 90000);
    EXPECT_EQ(s->getInt("coins"), 1);
    EXPECT_EQ(s->getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(s->getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s->getFloat("Ctime"), 86399.5f);
    EXPECT_EQ(s->getFloat("tenth"), 0.1f);
    EXPECT_TRUE(std::signbit(s->getFloat("negzero")));
    EXPECT_EQ(s->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s->getFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(s->getFloat("nan", 1.0f)));
    EXPECT_EQ(s->getString("TimeAtLeave"), "03/05/2024 19:04:09");
    EXPECT_TRUE(s->hasKey("empty"));
    EXPECT_EQ(s->getString("empty", "d"), "");
    EXPECT_EQ(s->getString("unicode"), unicode);
    EXPECT_EQ(s->getString("nul"), withNul);
    EXPECT_EQ(s->getString(unicode), "key");
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->getString("retyped"), "five");
    EXPECT_EQ(s->getInt("retyped", -1), -1);
    EXPECT_EQ(s->size(), 16u);
}

TEST(KeyValueStorePersistence, DeleteAllIsPersistedAndLaterKeysSurvive) {
    TempDir dir;
    auto file = dir / "progress.db";
    {
        auto s = KeyValueStore::open(file);
        for (int i = 0; i < 10; ++i) s->setInt("k" + std::to_string(i), i);
        s->flush();
        s->deleteAll();
        s->setInt("after", 1);
        s->flush();
    }
    auto s = KeyValueStore::open(file);
    EXPECT_EQ(s->size(), 1u);
    EXPECT_EQ(s->getInt("after"), 1);
}

TEST(KeyValueStorePersistence, TimedWriteAtMostEvery250ms) {
    TempDir dir;
    auto s = KeyValueStore::open(dir / "progress.db");
    ASSERT_TRUE(s->persistent());
    s->tick(10.0);
    EXPECT_EQ(s->commitCount(), 0u);  // nothing pending: nothing written
    s->setInt("a", 1);
    s->setInt("b", 2);
    EXPECT_TRUE(s->hasPendingChanges());
    s->tick(10.0);
    EXPECT_EQ(s->commitCount(), 1u);  // both keys in one transaction
    EXPECT_FALSE(s->hasPendingChanges());
    s->setInt("a", 3);
    s->tick(10.1);
    s->tick(10.2);
    EXPECT_EQ(s->commitCount(), 1u);
    EXPECT_TRUE(s->hasPendingChanges());
    s->tick(10.25);
    EXPECT_EQ(s->commitCount(), 2u);
    s->setInt("a", 4);
    EXPECT_TRUE(s->flush());  // flush writes at once, whatever the timer
    EXPECT_EQ(s->commitCount(), 3u);
    s->setInt("a", 4);  // unchanged value: nothing to write
    EXPECT_FALSE(s->hasPendingChanges());
}

TEST(KeyValueStorePersistence, CommittedDataIsVisibleToAnotherConnection) {
    TempDir dir;
    auto file = dir / "progress.db";
    auto s = KeyValueStore::open(file);
    s->setInt("Coins", 42);
    s->tick(0.0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM kv WHERE key = 'Coins'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    EXPECT_EQ(sqlite3_column_int(st, 1), 42);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(KeyValueStorePersistence, OpenInFolderCreatesTheFolder) {
    TempDir dir;
    auto folder = dir.path() / "nested" / "ridgeflip";
    {
        auto s = KeyValueStore::openInFolder(folder);
        ASSERT_TRUE(s->persistent());
        s->setInt("x", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "progress.db"));
    EXPECT_EQ(KeyValueStore::openInFolder(folder)->getInt("x"), 1);
}

// ---- kills ----

// A child process writes many keys in a loop, committing each round, and is killed with SIGKILL
// at an arbitrary moment. Every round sets all keys to the round number in one transaction, so
// the reopened store must show one round everywhere.
TEST(KeyValueStoreCrash, SigkillWhileWritingLeavesTheLastCommittedState) {
    constexpr int kKeys = 200;
    for (int attempt = 0; attempt < 3; ++attempt) {
        TempDir dir;
        auto file = dir / "progress.db";
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipefd[0]);
            auto s = KeyValueStore::open(file);
            if (!s->persistent()) _exit(3);
            for (int round = 1;; ++round) {
                for (int k = 0; k < kKeys; ++k) s->setInt("key" + std::to_string(k), round);
                s->setString("round", std::to_string(round));
                s->setFloat("roundf", static_cast<float>(round));
                if (round % 7 == 0)
                    s->deleteKey("odd");
                else
                    s->setInt("odd", round);
                // Alternate the timed write and the explicit flush.
                if (round % 2)
                    s->flush();
                else
                    s->tick(round * 1.0);
                if (round == 5) {
                    char c = 'r';
                    if (write(pipefd[1], &c, 1) != 1) _exit(4);
                }
            }
        }
        close(pipefd[1]);
        char c = 0;
        ASSERT_EQ(read(pipefd[0], &c, 1), 1) << "the writer never got going";
        close(pipefd[0]);
        usleep(static_cast<useconds_t>(20000 + attempt * 37000));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        log::Capture cap;
        auto s = KeyValueStore::open(file);
        EXPECT_TRUE(s->persistent());
        EXPECT_FALSE(s->setAsidePath().has_value());
        EXPECT_FALSE(anyDamageLine(cap));
        int round = std::stoi(s->getString("round", "0"));
        EXPECT_GE(round, 5);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(s->getInt("key" + std::to_string(k)), round) << "key" << k;
        EXPECT_EQ(s->getFloat("roundf"), static_cast<float>(round));
        if (round % 7 == 0)
            EXPECT_FALSE(s->hasKey("odd"));
        else
            EXPECT_EQ(s->getInt("odd"), round);
        // And the store goes on working.
        s->setInt("after", 1);
        EXPECT_TRUE(s->flush());
    }
}

// ---- damage ----

TEST(KeyValueStoreDamage, GarbageFileIsSetAsideAndAFreshStoreIsUsed) {
    TempDir dir;
    auto file = dir / "progress.db";
    const std::string bytes = garbage(8192, 7);
    writeFile(file, bytes);
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    EXPECT_TRUE(s->persistent());
    EXPECT_EQ(s->size(), 0u);
    ASSERT_TRUE(s->setAsidePath().has_value());
    EXPECT_NE(s->setAsidePath()->filename().string().find("progress.db.damaged-"), std::string::npos);
    EXPECT_EQ(readFile(*s->setAsidePath()), bytes);  // kept for inspection, unchanged
    EXPECT_TRUE(cap.contains("could not be read"));
    EXPECT_TRUE(cap.contains(s->setAsidePath()->string()));
    s->setInt("Coins", 7);
    s->flush();
    s.reset();
    auto again = KeyValueStore::open(file);
    EXPECT_EQ(again->getInt("Coins"), 7);
    EXPECT_FALSE(again->setAsidePath().has_value());
}

TEST(KeyValueStoreDamage, TextFileIsSetAside) {
    TempDir dir;
    auto file = dir / "progress.db";
    writeFile(file, "Coins=90000\nthis is not a database\n");
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(s->setAsidePath().has_value());
    EXPECT_TRUE(cap.contains("could not be read"));
}

TEST(KeyValueStoreDamage, CorruptedPagesInsideAValidDatabaseAreSetAside) {
    TempDir dir;
    auto file = dir / "progress.db";
    {
        auto s = KeyValueStore::open(file);
        for (int i = 0; i < 3000; ++i) s->setString("key" + std::to_string(i), std::string(40, 'x'));
    }
    std::string bytes = readFile(file);
    ASSERT_GT(bytes.size(), 16384u);
    std::string noise = garbage(bytes.size() - 4096, 11);
    bytes.replace(4096, noise.size(), noise);  // keep the header page, ruin every other page
    writeFile(file, bytes);
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(s->setAsidePath().has_value());
    EXPECT_EQ(s->size(), 0u);
    EXPECT_TRUE(cap.contains("could not be read"));
}

TEST(KeyValueStoreDamage, DatabaseWithAnotherSchemaIsSetAside) {
    TempDir dir;
    auto file = dir / "progress.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, v INTEGER); INSERT INTO prefs VALUES('Coins', 5);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    EXPECT_TRUE(s->persistent());
    EXPECT_TRUE(s->setAsidePath().has_value());
    EXPECT_TRUE(cap.contains("not a Ridgeflip progress database"));
    EXPECT_FALSE(s->hasKey("Coins"));
}

TEST(KeyValueStoreDamage, RowsOfTheWrongTypeAreTreatedAsDamage) {
    TempDir dir;
    auto file = dir / "progress.db";
    { KeyValueStore::open(file)->setInt("Coins", 1); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES('big', 0, 99999999999);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    EXPECT_TRUE(s->setAsidePath().has_value());
    EXPECT_TRUE(cap.contains("not a 32-bit integer"));
}

TEST(KeyValueStoreDamage, AnUnusableFolderFallsBackToMemoryWithALogLine) {
    TempDir dir;
    writeFile(dir / "blocker", "a file where a folder should be");
    log::Capture cap;
    auto s = KeyValueStore::open(dir / "blocker" / "progress.db");
    EXPECT_FALSE(s->persistent());
    EXPECT_TRUE(cap.contains("memory only"));
    s->setInt("Coins", 3);  // still works, in memory
    EXPECT_EQ(s->getInt("Coins"), 3);
    EXPECT_TRUE(s->flush());
}

TEST(KeyValueStoreDamage, EmptyFileIsAFreshStore) {
    TempDir dir;
    auto file = dir / "progress.db";
    writeFile(file, "");
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    EXPECT_TRUE(s->persistent());
    EXPECT_FALSE(s->setAsidePath().has_value());
    EXPECT_FALSE(anyDamageLine(cap));
}

}  // namespace
}  // namespace rf
