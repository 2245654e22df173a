// The key-value store: semantics, persistence, kills, damage, and the ways a file can refuse
// to be written (locked, read-only, full disk, a newer game, another copy of the game).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/ChildProcess.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"
#include "platform/store/TestVfs.h"

namespace rf {
namespace {

using testing::TempDir;

// Exercises KeyValueStore through its public calls and, where the file itself matters, through raw
// bytes and separate SQLite connections. Most file tests follow one path: make a TempDir, let a
// store write and close, impose a condition on the file, then open it again and check values,
// flags and log lines. The log capture has to exist before the open whose messages are checked.
// Conditions that affect a whole process, such as a file size limit or SIGKILL, are imposed in a
// forked child, and the parent checks what is left on disk.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// Truncation matters when the file exists already: without it, shorter content would leave the
// tail of the old file behind.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// The C++ standard fixes the output of mt19937 for a given seed, so the same n and seed give the
// same bytes on every run and a failure can be repeated. Each byte is the low 8 bits of one draw.
std::string garbage(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xff);
    return s;
}
// Used for checks that nothing was reported, so it matches several wordings. A fall back to
// "memory only" counts too, since it would mean the file was not used.
bool anyDamageLine(const log::Capture& cap) {
    return cap.contains("could not be read") || cap.contains("damaged") || cap.contains("unreadable") ||
           cap.contains("memory only");
}

// ---- semantics ----

TEST(KeyValueStore, AbsentKeysReadAsDefaults) {
    auto s = KeyValueStore::inMemory();
    // Without a second argument the fallback is 0, 0.0f or the empty string. The caller's own
    // default wins when it is given, and neither read creates the key, as hasKey shows below.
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
    // A key has one value, whatever its type: the string replaced the 7, so an integer read now
    // finds a mismatch and returns the caller's -1 instead of the old number.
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
    // 1.5f is not truncated to 1, and further down the text "12" is not parsed to 12. Only a value
    // stored with the requested type is returned.
    EXPECT_EQ(s->getInt("f"), 0);
    EXPECT_EQ(s->getInt("f", 9), 9);
    EXPECT_EQ(s->getString("f", "x"), "x");
    EXPECT_EQ(s->getFloat("i"), 0.0f);
    EXPECT_EQ(s->getFloat("i", 4.0f), 4.0f);
    EXPECT_EQ(s->getString("i"), "");
    EXPECT_EQ(s->getInt("t"), 0);
    EXPECT_EQ(s->getFloat("t"), 0.0f);
    // A mismatched read leaves the stored value in place, and hasKey answers for a key of any
    // type.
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
    // Deleting an absent key must do nothing. "b" is still stored at this point, so the deleteAll
    // that follows has something to remove.
    s->deleteKey("missing");
    s->deleteAll();
    EXPECT_FALSE(s->hasKey("b"));
    EXPECT_EQ(s->size(), 0u);
}

TEST(KeyValueStore, GlobalStoreAndScopedMemoryStore) {
    // The static Store calls go to the innermost live ScopedMemoryStore, which is why the value
    // set through Store is also visible through scoped.
    ScopedMemoryStore scoped;
    Store::setInt("Coins", 120);
    EXPECT_EQ(Store::getInt("Coins"), 120);
    EXPECT_EQ(scoped->getInt("Coins"), 120);
    {
        // The inner store starts empty and hides the outer one. When it goes out of scope the
        // outer store is current again, with its 120 untouched.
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
    // Covers UTF-8 sequences of two, three and four bytes. The same string serves as a value and,
    // further down, as a key.
    const std::string unicode = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8D";  // é € 🏍
    // The explicit length of 3 is needed: built from the pointer alone, the string would end at
    // the NUL and hold just "a".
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
        // Puts "gone" and "retyped" into the file first, so the delete and the change of type
        // below must alter existing rows and cannot simply cancel out in memory.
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
    // Exact comparison is right here: any float widened to a double and narrowed again gives the
    // same float, so storage as a double loses nothing.
    EXPECT_EQ(s->getFloat("tenth"), 0.1f);
    // -0.0f compares equal to 0.0f, so only the sign bit can show that the sign survived.
    EXPECT_TRUE(std::signbit(s->getFloat("negzero")));
    EXPECT_EQ(s->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s->getFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal even to itself, so EXPECT_EQ cannot be used. The default of 1.0f makes a lost
    // value show up as a number; SQLite turns a NaN bound as a plain double into NULL.
    EXPECT_TRUE(std::isnan(s->getFloat("nan", 1.0f)));
    EXPECT_EQ(s->getString("TimeAtLeave"), "03/05/2024 19:04:09");
    EXPECT_TRUE(s->hasKey("empty"));
    // The default "d" tells a stored empty string from an absent key, which would read as "d".
    EXPECT_EQ(s->getString("empty", "d"), "");
    EXPECT_EQ(s->getString("unicode"), unicode);
    EXPECT_EQ(s->getString("nul"), withNul);
    EXPECT_EQ(s->getString(unicode), "key");
    EXPECT_FALSE(s->hasKey("gone"));
    EXPECT_EQ(s->getString("retyped"), "five");
    EXPECT_EQ(s->getInt("retyped", -1), -1);
    // Seventeen different keys were set and "gone" was deleted, which leaves 16. "Coins" and
    // "coins" count separately, and "retyped" counts once.
    EXPECT_EQ(s->size(), 16u);
}

TEST(KeyValueStorePersistence, DeleteAllIsPersistedAndLaterKeysSurvive) {
    TempDir dir;
    auto file = dir / "progress.db";
    {
        auto s = KeyValueStore::open(file);
        for (int i = 0; i < 10; ++i) s->setInt("k" + std::to_string(i), i);
        // The ten rows must be in the file before deleteAll, so that the next flush has real rows
        // to remove. That flush carries both the removal and the later key, and the removal must
        // not take "after" with it.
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
    // The earlier tick at the same time had nothing to write and did not start the interval, so
    // this one commits at once.
    s->tick(10.0);
    EXPECT_EQ(s->commitCount(), 1u);  // both keys in one transaction
    EXPECT_FALSE(s->hasPendingChanges());
    s->setInt("a", 3);
    // The last commit was at 10.0, so 10.1 and 10.2 are 100 and 200 ms later and must not write.
    // At 10.25 exactly 250 ms have passed, and the limit itself counts as due.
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
    // The first tick of a store writes even at time 0. The store stays open during the check
    // below, so the other connection can only see what was really committed.
    s->tick(0.0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, value FROM kv WHERE key = 'Coins'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The type column holds 0 for an integer. In the test of unreadable rows further down, 1 goes
    // with floats and 2 with text.
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    EXPECT_EQ(sqlite3_column_int(st, 1), 42);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(KeyValueStorePersistence, OpenInFolderCreatesTheFolder) {
    TempDir dir;
    // Two levels are missing here, so creating just the last folder would not be enough.
    auto folder = dir.path() / "nested" / "ridgeflip";
    {
        auto s = KeyValueStore::openInFolder(folder);
        ASSERT_TRUE(s->persistent());
        s->setInt("x", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "progress.db"));
    // The first store was closed at the end of its scope. While it lived, a second openInFolder on
    // the same folder would have found it in use.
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
            // Every round ends in a write. Odd rounds flush; even rounds tick with the round
            // number as seconds, so those ticks are 2 s apart, well past the 250 ms interval.
            // Deleting "odd" in every seventh round puts deletions into the transactions as well.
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
                // Sent after round 5 has been written, so the parent cannot kill the child before
                // then. That is what allows the check for a round of at least 5 after reopening.
                if (round == 5) {
                    char c = 'r';
                    if (write(pipefd[1], &c, 1) != 1) _exit(4);
                }
            }
        }
        // The parent must drop its own write end: if the child dies early, the read below then
        // returns 0 instead of blocking forever.
        close(pipefd[1]);
        char c = 0;
        ASSERT_EQ(read(pipefd[0], &c, 1), 1) << "the writer never got going";
        close(pipefd[0]);
        // Waits 20, 57 and 94 ms on the three attempts, so the kill lands at different points of
        // the write loop.
        usleep(static_cast<useconds_t>(20000 + attempt * 37000));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Shows that the child was still running when the signal came, and had not left by itself
        // with one of its exit codes.
        ASSERT_TRUE(WIFSIGNALED(status));

        log::Capture cap;
        auto s = KeyValueStore::open(file);
        EXPECT_TRUE(s->persistent());
        EXPECT_FALSE(s->setAsidePath().has_value());
        EXPECT_FALSE(anyDamageLine(cap));
        // The string row supplies the round that every other row is compared with. The default "0"
        // keeps std::stoi from throwing on a missing key; the check for at least 5 then fails
        // instead.
        int round = std::stoi(s->getString("round", "0"));
        EXPECT_GE(round, 5);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(s->getInt("key" + std::to_string(k)), round) << "key" << k;
        EXPECT_EQ(s->getFloat("roundf"), static_cast<float>(round));
        // Round 14 must show no "odd" key, while round 15 must show 15. A mix would mean that part
        // of a transaction had been applied.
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

// Every file that cannot be used as it is: set aside when it is damaged or not ours (kept
// unchanged for inspection), a fresh store in its place; without a usable folder, memory only.
struct DamageCase {
    const char* name;
    const char* file;  // inside the test's folder
    // Makes the bad file at `file`; returns its bytes, which must survive unchanged.
    std::function<std::string(const std::filesystem::path& file)> make;
    // Null when the case must not log any damage at all.
    const char* logged;  // a fragment of the log line
    bool setAside;
    // When false, the second open of the same path must also end up in memory and give a reason.
    bool persistent;  // a fresh file is used
};

// Opens an existing file or creates a new one, so it serves both to build foreign databases and to
// alter one the store has written. It uses EXPECT because ASSERT needs a function that returns
// void.
std::string makeSqlite(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Close before reading: when the last connection to a WAL database closes, SQLite copies the
    // log into the main file, so the bytes returned are complete.
    sqlite3_close(db);
    return readFile(file);
}

TEST(KeyValueStoreDamage, DamagedFilesAreSetAsideAndAFreshStoreIsUsed) {
    const std::vector<DamageCase> cases = {
        {"garbage", "progress.db",
         [](const std::filesystem::path& file) {
             writeFile(file, garbage(8192, 7));
             return readFile(file);
         },
         "could not be read", true, true},
        {"a text file", "progress.db",
         [](const std::filesystem::path& file) {
             writeFile(file, "Coins=90000\nthis is not a database\n");
             return readFile(file);
         },
         "could not be read", true, true},
        {"corrupted pages inside a valid database", "progress.db",
         [](const std::filesystem::path& file) {
             {
                 // The store must be gone before the bytes are read and ruined. 3000 values of 40
                 // characters are 120000 bytes before any keys, so many pages follow the first.
                 auto s = KeyValueStore::open(file);
                 for (int i = 0; i < 3000; ++i) s->setString("key" + std::to_string(i), std::string(40, 'x'));
             }
             std::string bytes = readFile(file);
             EXPECT_GT(bytes.size(), 16384u);
             // The noise is 4096 bytes shorter than the file and goes in at offset 4096, so the
             // file length stays the same. The start still looks like a sound database, and the
             // damage shows only once later pages are read.
             std::string noise = garbage(bytes.size() - 4096, 11);
             bytes.replace(4096, noise.size(), noise);  // keep the header page, ruin every other page
             writeFile(file, bytes);
             return bytes;
         },
         "could not be read", true, true},
        {"a database of another program", "progress.db",
         [](const std::filesystem::path& file) {
             return makeSqlite(
                 file, "CREATE TABLE prefs(name TEXT, v INTEGER); INSERT INTO prefs VALUES('Coins', 5);");
         },
         "not a Ridgeflip progress database", true, true},
        {"our database without its table", "progress.db",
         [](const std::filesystem::path& file) {
             // The application id and version are set as in a real save, so the missing table has
             // to be what gives this file away.
             return makeSqlite(
                 file,
                 "PRAGMA journal_mode=WAL; CREATE TABLE other(x); PRAGMA application_id=1380338768;"
                 "PRAGMA user_version=1;");
         },
         "wrong schema", true, true},
        {"an empty file is simply a fresh store", "progress.db",
         [](const std::filesystem::path& file) {
             // SQLite takes a file of zero bytes as an empty database, so there is nothing to set
             // aside and no damage to report.
             writeFile(file, "");
             return std::string();
         },
         nullptr, false, true},
        {"a file where the folder should be", "blocker/progress.db",
         [](const std::filesystem::path& file) {
             // Writes a plain file at "blocker", the parent of the requested path, so no folder
             // can be made there.
             writeFile(file.parent_path(), "a file where a folder should be");
             return std::string();
         },
         "the folder for saved progress could not be made", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path() / c.file;
        const std::string bytes = c.make(file);
        // Starts after make(), because the corrupted pages case runs a store of its own whose
        // messages must not count.
        log::Capture cap;
        auto s = KeyValueStore::open(file);
        EXPECT_EQ(s->persistent(), c.persistent);
        EXPECT_EQ(s->size(), 0u);
        // Must be an ASSERT: the block for files set aside dereferences the path.
        ASSERT_EQ(s->setAsidePath().has_value(), c.setAside);
        if (c.logged)
            EXPECT_TRUE(cap.contains(c.logged)) << c.logged;
        else
            EXPECT_FALSE(anyDamageLine(cap));
        if (c.setAside) {
            EXPECT_NE(s->setAsidePath()->filename().string().find("progress.db.damaged-"), std::string::npos);
            EXPECT_TRUE(readFile(*s->setAsidePath()) == bytes);  // kept for inspection, unchanged
            EXPECT_TRUE(cap.contains(s->setAsidePath()->string()));
        }
        s->setInt("Coins", 7);
        // Destruction writes the pending Coins and closes the file, so the next open sees a
        // finished save or, for the memory case, nothing.
        s.reset();
        auto again = KeyValueStore::open(file);
        if (c.persistent) {
            // The fresh store took the place of the bad file and works.
            EXPECT_EQ(again->getInt("Coins"), 7);
            EXPECT_FALSE(again->setAsidePath().has_value());
        } else {
            // Still in memory only, and it says why.
            EXPECT_FALSE(again->persistent());
            EXPECT_TRUE(again->isReadOnly());
            EXPECT_NE(again->whyNotSaving(), "");
        }
    }
}

// ---- rows that cannot be read ----

TEST(KeyValueStoreRows, UnreadableRowsAreMovedAsideAndEveryOtherRowIsKept) {
    TempDir dir;
    auto file = dir / "progress.db";
    {
        auto s = KeyValueStore::open(file);
        s->setInt("Coins", 1200);
        s->setInt("Levels", 12);
        s->setString("TimeAtLeave", "03/05/2024 19:04:09");
    }
    // Rows another tool (or a bad disk sector) put there; the table's CHECK is dropped so every
    // kind of bad row can exist.
    makeSqlite(file,
               "PRAGMA writable_schema=ON;"
               "UPDATE sqlite_master SET sql = 'CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type, value)"
               " WITHOUT ROWID' WHERE name = 'kv';");
    // Needs a new connection: SQLite parses the schema when a connection first loads it, so the
    // one that edited sqlite_master would still apply the old CHECK. The type and value columns
    // now have no declared type, so SQLite stores what is inserted without converting it.
    makeSqlite(file,
               "INSERT INTO kv VALUES('big', 0, 99999999999);"
               "INSERT INTO kv VALUES('huge', 1, 1e300);"
               "INSERT INTO kv VALUES('notext', 2, 5);"
               "INSERT INTO kv VALUES('nonumber', 0, 'five');"
               "INSERT INTO kv VALUES('seven', 7, 1);"
               "INSERT INTO kv VALUES('typetext', 'x', 1);"
               "INSERT INTO kv VALUES(x'00ff', 0, 1);");
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    ASSERT_TRUE(s->persistent());
    EXPECT_FALSE(s->isReadOnly());
    // Bad rows alone do not condemn the file: it stays in use and the three good rows are loaded
    // from it.
    EXPECT_FALSE(s->setAsidePath().has_value());
    EXPECT_EQ(s->size(), 3u);
    EXPECT_EQ(s->getInt("Coins"), 1200);
    EXPECT_EQ(s->getInt("Levels"), 12);
    EXPECT_EQ(s->getString("TimeAtLeave"), "03/05/2024 19:04:09");
    // One for each row inserted above: 99999999999 is over 2147483647, 1e300 is over the float
    // limit of about 3.4e38, 5 is not text, 'five' is not a number, 7 and 'x' are not known types,
    // and the last key is a blob.
    EXPECT_EQ(s->rejectedKeys().size(), 7u);
    EXPECT_TRUE(cap.contains("7 saved values could not be read"));
    EXPECT_TRUE(cap.contains("not a 32-bit integer"));
    EXPECT_TRUE(cap.contains("out of the range of a 32-bit float"));
    EXPECT_TRUE(cap.contains("moved to the table kv_rejected"));
    s.reset();

    // The bad rows are kept as they were, beside the good ones, and not reported again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv_rejected WHERE key = 'big'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Read as 64 bits, since a 32-bit read would cut the number down and hide whether it was kept
    // whole.
    EXPECT_EQ(sqlite3_column_int64(st, 0), 99999999999);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // A new capture is needed because cap already holds the report from the first open.
    log::Capture again;
    auto reopened = KeyValueStore::open(file);
    EXPECT_EQ(reopened->size(), 3u);
    EXPECT_TRUE(reopened->rejectedKeys().empty());
    EXPECT_FALSE(again.contains("could not be read"));
}

// ---- stores that do not save ----

std::optional<int64_t> storedInt(const std::filesystem::path& file, const std::string& key) {
    // Goes around the store with a read-only connection of its own, so the result is what the file
    // holds and not what a store has in memory. It is empty if the open, the query or the row
    // fails.
    sqlite3* db = nullptr;
    std::optional<int64_t> v;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        std::string sql = "SELECT value FROM kv WHERE key = '" + key + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        // SQLite accepts null in both finalize and close, so a failed prepare or open needs no
        // separate path.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// The value is written when the store is destroyed on return, so callers get a closed file. A
// failed ASSERT ends only this helper, not the test that called it.
void saveCoins(const std::filesystem::path& file, int32_t coins) {
    auto s = KeyValueStore::open(file);
    ASSERT_TRUE(s->persistent());
    s->setInt("Coins", coins);
}

// Opens `file`, whose saved Coins are 5, in a situation where it cannot be written: the
// progress must be loaded, the store must say why it does not save, and quitting must name
// what was not saved. Returns what went wrong (empty: nothing); usable in a child process.
std::string checkLoadedButNotSaved(const std::filesystem::path& file, const std::string& why) {
    // Problems are collected as text because a gtest failure recorded in a forked child would
    // never reach the parent's results.
    std::string failed;
    log::Capture cap;
    auto s = KeyValueStore::open(file);
    if (s->getInt("Coins") != 5) failed += "the saved Coins were not loaded; ";
    if (s->persistent()) failed += "the store claims to be writable; ";
    if (!s->isReadOnly()) failed += "isReadOnly() is false; ";
    if (s->whyNotSaving().find(why) == std::string::npos)
        failed += "whyNotSaving() is \"" + s->whyNotSaving() + "\", not \"" + why + "\"; ";
    if (!cap.contains("progress will not be saved this session") || !cap.contains(why))
        failed += "no log line says why progress is not saved; ";
    if (s->setAsidePath()) failed += "a readable file was set aside; ";
    s->setInt("Coins", 6);
    if (s->flush()) failed += "flush() reported a write; ";
    // The list of unsaved values is logged during destruction, so the store has to go first, while
    // the capture is still alive.
    s.reset();
    if (!cap.contains("not saved: 1 changed value (Coins)"))
        failed += "quitting did not name what was not saved; ";
    return failed;
}

TEST(KeyValueStoreNotSaving, ReadOnlyFolderLoadsTheProgressAndSaysItIsNotSaved) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    {
        testing::TestVfs vfs;
        vfs.makeReadOnly(dir.path());
        EXPECT_EQ(checkLoadedButNotSaved(file, "read-only"), "");
    }
    EXPECT_EQ(storedInt(file, "Coins"), 5);
}

TEST(KeyValueStoreNotSaving, ReadOnlyFolderWithoutProgressStartsFreshAndSaysItIsNotSaved) {
    TempDir dir;
    testing::TestVfs vfs;
    vfs.makeReadOnly(dir.path());
    auto s = KeyValueStore::open(dir / "progress.db");
    EXPECT_EQ(s->size(), 0u);
    EXPECT_TRUE(s->isReadOnly());
    EXPECT_NE(s->whyNotSaving().find("read-only"), std::string::npos) << s->whyNotSaving();
}

TEST(KeyValueStoreNotSaving, ProgressLockedByAnotherProgramAtStartIsLoaded) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    // Exclusive mode shuts out readers too, so this covers loading as well as saving. The
    // constructor waits for the child's answer, so holding() is settled as soon as it returns.
    testing::LockHolder other(file, testing::LockHolder::Mode::Exclusive);
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(checkLoadedButNotSaved(file, "another program is using the saved progress"), "");
    // The lock must go before the check, because storedInt is an ordinary reader and would be kept
    // out as well.
    other.release();
    EXPECT_EQ(storedInt(file, "Coins"), 5);
}

TEST(KeyValueStoreNotSaving, FullDiskAtStartLoadsTheProgress) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    // The size limit applies to a whole process, so it is set in a child and cannot disturb this
    // test's own check or later tests.
    std::string failed = testing::runInChild([&] {
        // No file may grow: the database's shared-memory file cannot be made (a full disk).
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is 0. With SIGXFSZ ignored, a write that would grow a file fails
        // with an error instead of ending the process. Pipes are not covered by the limit, so the
        // result still reaches the parent.
        rlimit limit{0, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("setrlimit failed");
        return checkLoadedButNotSaved(file, "the disk");
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(storedInt(file, "Coins"), 5);
}

TEST(KeyValueStoreNotSaving, ASaveFromANewerGameIsReadButNeverWritten) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    makeSqlite(file, "PRAGMA user_version=2; CREATE TABLE bikes(id INTEGER);");
    // Taken after the version and the extra table are in place, so any difference later comes from
    // the store.
    const std::string before = readFile(file);
    EXPECT_EQ(checkLoadedButNotSaved(file, "newer version of Ridgeflip"), "");
    EXPECT_TRUE(readFile(file) == before);
    // An empty -wal file is acceptable. One with content would be a write that comparing the main
    // file alone would miss.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal") &&
                 std::filesystem::file_size(file.string() + "-wal") > 0);
}

// ---- another program holds a write lock while the game runs ----

TEST(KeyValueStoreLocked, WritesNeverWaitAndKeepTheChangesUntilTheLockGoes) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    // Declared before the store so that it is in place for the open and outlives the store.
    testing::TestVfs vfs;
    auto s = KeyValueStore::open(file);
    ASSERT_TRUE(s->persistent());
    // The default mode holds a write transaction, so reads still work while every commit by the
    // store is refused.
    testing::LockHolder other(file);
    ASSERT_TRUE(other.holding());
    log::Capture cap;
    // Drops any waits from opening the store, so the count covers only the frames and the flush.
    vfs.resetSleeps();
    double now = 0;
    for (int frame = 0; frame < 120; ++frame, now += 1.0 / 60) {
        s->setInt("Coins", 6 + frame);
        s->tick(now);
    }
    EXPECT_FALSE(s->flush());  // focus loss or pause: one try, no wait either
    EXPECT_EQ(vfs.sleeps(), 0) << "a write waited for the lock";
    // The 120 frames span 2 s. With a try at most every 250 ms, that gives tries near 0, 0.25 and
    // so on up to 1.75, which makes 8, and the explicit flush comes on top.
    EXPECT_GE(s->failedWriteCount(), 8u);
    EXPECT_EQ(s->commitCount(), 0u);
    EXPECT_TRUE(s->hasPendingChanges());
    EXPECT_EQ(cap.lines().size(), 1u);  // one line for the whole streak
    EXPECT_TRUE(cap.contains("another program is using the saved progress"));
    EXPECT_TRUE(cap.contains("1 changed value (Coins) kept in memory and tried again"));

    other.release();
    // One second on is past the retry interval, so this single tick has to write the kept changes.
    s->tick(now + 1.0);
    EXPECT_FALSE(s->hasPendingChanges());
    EXPECT_TRUE(cap.contains("written to " + file.string() + " again"));
    EXPECT_EQ(storedInt(file, "Coins"), 6 + 119);
}

TEST(KeyValueStoreLocked, TheWriteBeforeQuittingWaitsABoundedTimeThenNamesWhatWasNotSaved) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    log::Capture cap;
    {
        auto s = KeyValueStore::open(file);
        // Declared after the store, so it is destroyed first and the lock is already free when the
        // store's destructor runs. Changes still pending then could be written after all; the
        // final check for 5 shows that they are not.
        testing::LockHolder other(file);
        ASSERT_TRUE(other.holding());
        s->setInt("Coins", 6);
        s->setInt("Levels", 3);
        EXPECT_FALSE(s->flushBeforeQuit(0.3));
        EXPECT_FALSE(s->hasPendingChanges());  // the destructor does not wait again
    }
    // The changes are given up at this point, so the log must not promise a later write.
    EXPECT_FALSE(cap.contains("written later"));
    EXPECT_TRUE(
        cap.contains("progress could not be saved before quitting: another program is using the saved "
                     "progress"));
    EXPECT_TRUE(cap.contains("not saved: 2 changed values (Coins, Levels)"));
    EXPECT_EQ(storedInt(file, "Coins"), 5);
}

TEST(KeyValueStoreLocked, TheWriteBeforeQuittingSavesWhenTheLockGoesAwayInTime) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    auto s = KeyValueStore::open(file);
    auto other = std::make_unique<testing::LockHolder>(file);
    ASSERT_TRUE(other->holding());
    s->setInt("Coins", 6);
    // Confirms that the lock blocks a plain flush, so the success below has to come from waiting.
    EXPECT_FALSE(s->flush());
    // The release needs a second thread because this one is inside flushBeforeQuit. It comes after
    // 200 ms, far within the 10 s allowed.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other->release();
    });
    EXPECT_TRUE(s->flushBeforeQuit(10.0));
    // Joining ends all use of other by the thread before the locals go; destroying a thread that
    // is still joinable would call std::terminate.
    releaser.join();
    EXPECT_EQ(storedInt(file, "Coins"), 6);
}

// ---- the disk fills up while the game runs ----

TEST(KeyValueStoreDiskFull, ChangesAreKeptUntilThereIsRoomAndQuittingNamesWhatWasNotSaved) {
    TempDir dir;
    auto file = dir / "progress.db";
    saveCoins(file, 5);
    std::string failed = testing::runInChild([&] {
        std::string failed;
        signal(SIGXFSZ, SIG_IGN);
        auto fill = [](bool full) {
            // Only the soft limit changes, so the process may raise it again later. At 4096 bytes,
            // writes that reach past that offset fail as they would on a full disk.
            rlimit limit{full ? 4096 : RLIM_INFINITY, RLIM_INFINITY};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        };
        log::Capture cap;
        // Opened while there is still room, so the failure hits a store that started normally.
        auto s = KeyValueStore::open(file);
        if (!s->persistent()) return std::string("not opened");
        if (!fill(true)) return std::string("setrlimit failed");
        double now = 0;
        for (int frame = 0; frame < 60; ++frame, now += 1.0 / 60) {
            s->setInt("Coins", 100 + frame);
            s->tick(now);
        }
        if (s->commitCount() != 0 || !s->hasPendingChanges()) failed += "a write went through a full disk; ";
        if (!cap.contains("kept in memory and tried again"))
            failed += "no truthful log line for the failure; ";
        fill(false);  // room again
        // The last frame set 100 + 59, so 159 is the value that gets written here.
        s->tick(now + 1.0);
        if (s->hasPendingChanges()) failed += "the kept changes were not written once there was room; ";
        fill(true);
        s->setInt("Levels", 4);
        s->setInt("Coins", 900);
        if (s->flushBeforeQuit(0.3)) failed += "the final write claims success; ";
        // Levels was changed before Coins, yet the expected text has the same order as in the lock
        // test above.
        if (!cap.contains("not saved: 2 changed values (Coins, Levels)"))
            failed += "quitting did not name what was not saved; ";
        return failed;
    });
    EXPECT_EQ(failed, "");
    // The 900 set after the disk filled up again must not be here.
    EXPECT_EQ(storedInt(file, "Coins"), 159);  // the last value written once there was room
    log::Capture cap;
    auto reopened = KeyValueStore::open(file);
    EXPECT_TRUE(reopened->persistent());
    // The refused writes must leave a sound database behind, not just the right number.
    EXPECT_FALSE(anyDamageLine(cap));
    EXPECT_EQ(reopened->getInt("Coins"), 159);
}

// ---- one game per data folder ----

TEST(KeyValueStoreFolderLock, ASecondStoreOnAFolderReadsTheProgressButNeverOverwritesIt) {
    TempDir dir;
    auto first = KeyValueStore::openInFolder(dir.path());
    ASSERT_TRUE(first->persistent());
    first->setInt("Coins", 100);
    ASSERT_TRUE(first->flush());
    EXPECT_TRUE(std::filesystem::exists(dir / "progress.lock"));
    {
        log::Capture cap;
        auto second = KeyValueStore::openInFolder(dir.path());
        EXPECT_TRUE(second->dataFolderInUse());
        EXPECT_TRUE(second->isReadOnly());
        EXPECT_FALSE(second->persistent());
        EXPECT_NE(second->whyNotSaving().find("another copy of Ridgeflip is already running"),
                  std::string::npos);
        EXPECT_EQ(second->getInt("Coins"), 100);
        // This change must vanish with the second store; the final check expects 150 and not 5.
        second->setInt("Coins", 5);
    }
    first->setInt("Coins", 150);
    // Closing the first store writes the 150 and gives up the folder, so the last open can take
    // it.
    first.reset();
    EXPECT_EQ(KeyValueStore::openInFolder(dir.path())->getInt("Coins"), 150);
}

// Two games started at the same moment on an empty folder: one saves, the other says the folder
// is in use - never two writers, never a silent memory-only store.
TEST(KeyValueStoreFolderLock, TwoStartingTogetherOnAnEmptyFolderGiveOneWriter) {
    // The outcome depends on timing, so the race is run ten times.
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        TempDir dir;
        // Three pipes steer the children: go holds them back until both exist, report carries one
        // letter from each, and done keeps them alive until both letters have been read.
        int go[2], report[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(report), 0);
        ASSERT_EQ(pipe(done), 0);
        pid_t pids[2];
        for (pid_t& pid : pids) {
            pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Each child must close its own copy of this write end, or its read on go would
                // never see the end of the pipe.
                close(go[1]);
                close(report[0]);
                close(done[1]);
                char c;
                if (read(go[0], &c, 1) < 0) _exit(2);
                auto s = KeyValueStore::openInFolder(dir.path());
                // W is the writer and U a store that reports the folder in use and does not save.
                // M is anything else, such as a silent memory-only store, and fails the test.
                char what = s->persistent() ? 'W' : s->dataFolderInUse() && s->isReadOnly() ? 'U' : 'M';
                if (write(report[1], &what, 1) != 1) _exit(3);
                // Keeps the store open until the parent closes done. Otherwise the first child
                // could finish and free the folder before the second one tried, and both would
                // report W.
                while (read(done[0], &c, 1) < 0) {
                }
                _exit(0);
            }
        }
        close(go[0]);
        close(report[1]);
        close(done[0]);
        // Nothing is ever written to go: closing its last write end makes both blocked reads
        // return 0.
        close(go[1]);  // both start now
        std::string seen(2, '?');
        for (char& c : seen) ASSERT_EQ(read(report[0], &c, 1), 1);
        close(done[1]);
        for (pid_t pid : pids) waitpid(pid, nullptr, 0);
        close(report[0]);
        // The letters arrive in either order, so they are sorted before the comparison.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, "UW");
    }
}

}  // namespace
}  // namespace rf
