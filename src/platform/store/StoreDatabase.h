#pragma once
// The SQLite side of the saved-progress store: the file's schema and identity, statements,
// decoding one row, and what a failure code means (damage, a lock, and in the player's words).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace rf::storedb {

constexpr int kApplicationId = 0x52464C50;  // "RFLP"
constexpr int kSchemaVersion = 1;

// The type check uses BETWEEN, not IN (0, 1, 2): an IN list costs SQLite a temporary table for
// every row written (20x slower flushes).
constexpr const char* kCreateSchema =
    "CREATE TABLE kv ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),"
    "  value"
    ") WITHOUT ROWID;";
// Rows that could not be read at open, kept as they were for inspection.
constexpr const char* kCreateRejected =
    "CREATE TABLE IF NOT EXISTS kv_rejected (key, type, value, reason TEXT, rejected_at TEXT);";

// A failure reading the file that means its content is unusable (as opposed to the folder,
// the disk or another process being in the way).
bool isDamageCode(int code);
// Another connection holds the lock we need.
bool isBusyCode(int code);
// Why a write to `file` failed, in words for the player ("the disk is full").
std::string playerReason(int code, const std::filesystem::path& file);
// SQLite's message for the failure with its code.
std::string describe(sqlite3* db, int code);
// Local time for file and row stamps: yyyyMMdd-HHmmss.
std::string timeStamp();
// "file:" URI of a path with the given query (read-only opens).
std::string fileUri(const std::filesystem::path& file, const char* query);

// Runs statements that return no rows we need; the extended code on failure, with `error`.
int exec(sqlite3* db, const char* sql, std::string& error);

// A statement that is finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The first column of the first row as text / integer; nullopt with `code` on failure.
std::optional<std::string> queryText(sqlite3* db, const char* sql, int& code);
std::optional<int64_t> queryInt(sqlite3* db, const char* sql, int& code);

// What the header of a database says it is.
enum class Kind { Ours, Fresh, Newer, Foreign };
struct Identity {
    Kind kind = Kind::Foreign;
    int64_t appId = 0;
    int64_t version = 0;
};
std::optional<Identity> identify(sqlite3* db, int& code);
std::string foreignMessage(const Identity& id);

// Row (key, type, value) of the kv table as a value, or nullopt with the reason it cannot be read.
std::optional<KeyValueStore::Value> readRow(sqlite3_stmt* row, const std::string& key, std::string& why);

}  // namespace rf::storedb
