#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/FolderLock.h"
#include "platform/text/DateTime.h"

namespace rf {
namespace {

constexpr int kApplicationId = 0x52464C50;  // "RFLP"
constexpr int kSchemaVersion = 1;
// How long opening waits for another program's lock on the database (start-up only).
constexpr int kOpenWaitMs = 1000;
// Between two tries of the write before quitting that failed without waiting (full disk).
constexpr int kQuitRetryPauseMs = 100;
// How many keys a "not saved" line names.
constexpr size_t kKeysNamed = 8;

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
bool isDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

bool isBusyCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool diskIsFull(const std::filesystem::path& folder) {
    struct statvfs st {};
    return statvfs(folder.c_str(), &st) == 0 && st.f_bavail == 0;
}

// Why a write failed, in words for the player.
std::string playerReason(int code, const std::filesystem::path& file) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the saved progress";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return "the saved progress file or its folder is read-only";
        case SQLITE_IOERR:
            if (diskIsFull(file.parent_path())) return "the disk is full";
            return "the disk could not be written to (it may be full)";
        default:
            return "the saved progress file could not be written";
    }
}

std::string describe(sqlite3* db, int code) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return msg + " (code " + std::to_string(code) + ")";
}

std::string timeStamp() {
    return DateTime::fromUnixLocal(static_cast<int64_t>(std::time(nullptr))).toString("yyyyMMdd-HHmmss");
}

// "file:" URI of a path with the given query, for read-only opens.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Runs statements that return no rows we need.
int exec(sqlite3* db, const char* sql, std::string& error) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        error =
            std::string(sql) + ": " + (err ? err : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
        sqlite3_free(err);
        rc = sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc;
    }
    return rc;
}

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

// The first column of the first row as text / integer.
std::optional<std::string> queryText(sqlite3* db, const char* sql, int& code) {
    Statement st(db, sql);
    if (!st.ok()) {
        code = sqlite3_extended_errcode(db);
        return std::nullopt;
    }
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.get(), 0);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc == SQLITE_DONE) return std::string();
    code = sqlite3_extended_errcode(db);
    return std::nullopt;
}
std::optional<int64_t> queryInt(sqlite3* db, const char* sql, int& code) {
    Statement st(db, sql);
    if (!st.ok()) {
        code = sqlite3_extended_errcode(db);
        return std::nullopt;
    }
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) return sqlite3_column_int64(st.get(), 0);
    code = rc == SQLITE_DONE ? SQLITE_CORRUPT : sqlite3_extended_errcode(db);
    return std::nullopt;
}

// What the header of a database says it is.
enum class Kind { Ours, Fresh, Newer, Foreign };
struct Identity {
    Kind kind = Kind::Foreign;
    int64_t appId = 0;
    int64_t version = 0;
};
std::optional<Identity> identify(sqlite3* db, int& code) {
    auto appId = queryInt(db, "PRAGMA application_id;", code);
    if (!appId) return std::nullopt;
    auto version = queryInt(db, "PRAGMA user_version;", code);
    if (!version) return std::nullopt;
    auto objects = queryInt(db, "SELECT count(*) FROM sqlite_master;", code);
    if (!objects) return std::nullopt;
    Identity id{Kind::Foreign, *appId, *version};
    if (*appId == 0 && *version == 0 && *objects == 0)
        id.kind = Kind::Fresh;
    else if (*appId == kApplicationId && *version == kSchemaVersion)
        id.kind = Kind::Ours;
    else if (*appId == kApplicationId && *version > kSchemaVersion)
        id.kind = Kind::Newer;
    return id;
}
std::string foreignMessage(const Identity& id) {
    return "not a Ridgeflip progress database of schema " + std::to_string(kSchemaVersion) +
           " (application id " + std::to_string(id.appId) + ", schema " + std::to_string(id.version) + ")";
}

// One row of the kv table as a value, or the reason it cannot be read.
std::optional<KeyValueStore::Value> readRow(sqlite3_stmt* s, const std::string& key, std::string& why) {
    using Type = KeyValueStore::Type;
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
        why = "its type is not a number";
        return std::nullopt;
    }
    int64_t type = sqlite3_column_int64(s, 1);
    int valueType = sqlite3_column_type(s, 2);
    if (type == static_cast<int>(Type::Int)) {
        int64_t v = sqlite3_column_int64(s, 2);
        if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max()) {
            why = "the integer of key \"" + key + "\" is not a 32-bit integer";
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    if (type == static_cast<int>(Type::Float)) {
        if (valueType == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) {
            why = "the float of key \"" + key + "\" is not a number";
            return std::nullopt;
        }
        double v = sqlite3_column_double(s, 2);
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            why = "the float of key \"" + key + "\" is out of the range of a 32-bit float";
            return std::nullopt;
        }
        return static_cast<float>(v);
    }
    if (type == static_cast<int>(Type::Text)) {
        if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB) {
            why = "the text of key \"" + key + "\" is not a text";
            return std::nullopt;
        }
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    why = "key \"" + key + "\" has the unknown type " + std::to_string(type);
    return std::nullopt;
}

std::shared_ptr<KeyValueStore>& installedStore() {
    static std::shared_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

// ---- construction ----

std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInFolder(const std::filesystem::path& dataDir) {
    return open(dataDir / kFileName);
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
    std::unique_ptr<KeyValueStore> s(new KeyValueStore());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        s->runWithoutSaving(file, "the folder for saved progress could not be made",
                            file.parent_path().string() + ": " + ec.message());
        return s;
    }

    auto lock = std::make_unique<FolderLock>(std::filesystem::path(file).replace_extension(".lock"));
    if (lock->state() == FolderLock::State::InUse) {
        s->dataFolderInUse_ = true;
        s->runWithoutSaving(file,
                            "another copy of Ridgeflip is already running with the saved progress in " +
                                file.parent_path().string(),
                            lock->error());
        return s;
    }
    // Without a lock file (read-only folder) the database itself tells whether we can write.
    if (lock->state() == FolderLock::State::Held) s->lock_ = std::move(lock);

    std::string error;
    int code = SQLITE_OK;
    Opened opened = s->openWritable(file, error, code);
    if (opened == Opened::Damaged) {
        auto aside = s->setAsideFile(file);
        if (!aside) {
            s->runWithoutSaving(file, "the saved progress is damaged and could not be moved aside", error);
            return s;
        }
        s->setAside_ = aside;
        log::warn("store: the progress database " + file.string() + " could not be read (" + error +
                  "); it was moved to " + aside->string() + " and a fresh store is used");
        opened = s->openWritable(file, error, code);
        if (opened == Opened::Damaged) {
            s->runWithoutSaving(file, "a fresh progress file could not be made", error);
            return s;
        }
    }
    switch (opened) {
        case Opened::Writable:
            break;
        case Opened::Newer:
            s->runWithoutSaving(file, "the saved progress comes from a newer version of Ridgeflip", error);
            break;
        default:
            s->runWithoutSaving(file, playerReason(code, file), error);
            break;
    }
    return s;
}

KeyValueStore::~KeyValueStore() {
    flushBeforeQuit();
    closeDatabase();
}

KeyValueStore::Opened KeyValueStore::openWritable(const std::filesystem::path& file, std::string& error,
                                                  int& code) {
    closeDatabase();
    values_.clear();
    rejectedKeys_.clear();
    auto fail = [&](const std::string& what, int failCode) {
        error = what;
        code = failCode;
        closeDatabase();
        return isDamageCode(failCode) ? Opened::Damaged : Opened::CannotWrite;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(describe(db_, rc), rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenWaitMs);
    // A file we may not write opens read-only without complaint.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fail("the file is read-only (code " + std::to_string(SQLITE_READONLY) + ")", SQLITE_READONLY);

    // The first read of the file: a file that is not a database fails here. Nothing is changed
    // in a file before it is known to be ours.
    int qcode = SQLITE_OK;
    auto id = identify(db_, qcode);
    if (!id) return fail(describe(db_, qcode), qcode);
    if (id->kind == Kind::Newer) {
        // Read what this game understands (runWithoutSaving), write nothing over it.
        closeDatabase();
        error = "schema " + std::to_string(id->version) + ", this game knows schema " +
                std::to_string(kSchemaVersion);
        return Opened::Newer;
    }
    if (id->kind == Kind::Foreign) return fail(foreignMessage(*id), SQLITE_FORMAT);

    auto mode = queryText(db_, "PRAGMA journal_mode=WAL;", qcode);
    if (!mode) return fail(describe(db_, qcode), qcode);
    if (*mode != "wal")
        log::info("store: WAL is not available for " + file.string() + "; using the rollback journal");
    // With the write-ahead log, NORMAL keeps every committed write through a kill of the game
    // (the log sits in the system's file cache); only a power cut can cost the last flushes.
    // The frame loop then never waits for the disk. The rollback journal needs FULL for that.
    const char* sync = *mode == "wal" ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;";
    if (exec(db_, sync, error) != SQLITE_OK) return fail(error, sqlite3_extended_errcode(db_));

    auto check = queryText(db_, "PRAGMA quick_check;", qcode);
    if (!check) return fail(describe(db_, qcode), qcode);
    if (*check != "ok") return fail("integrity check: " + *check, SQLITE_CORRUPT);

    if (id->kind == Kind::Fresh) {
        std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                          "PRAGMA application_id=" + std::to_string(kApplicationId) +
                          ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if (exec(db_, sql.c_str(), error) != SQLITE_OK) {
            int c = sqlite3_extended_errcode(db_);
            std::string ignored;
            exec(db_, "ROLLBACK;", ignored);
            return fail(error, c);
        }
    }
    if (!loadAll(db_, true, error)) return fail(error, SQLITE_CORRUPT);
    // From here on no write waits: the frame loop must not stall behind another program.
    sqlite3_busy_timeout(db_, 0);
    file_ = file;
    log::info("store: opened " + file.string() + " (" + std::to_string(values_.size()) + " keys)");
    return Opened::Writable;
}

bool KeyValueStore::loadReadOnly(const std::filesystem::path& file, std::string& error) {
    values_.clear();
    rejectedKeys_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;  // nothing saved yet
    // A shared read first; when another program keeps even readers out (or the log files cannot
    // be made), the file as last written in full.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(fileUri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        int code = rc;
        bool ok = false;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, kOpenWaitMs / 4);
            auto id = identify(db, code);
            if (!id)
                error = describe(db, code);
            else if (id->kind == Kind::Foreign)
                error = foreignMessage(*id), code = SQLITE_FORMAT;
            else
                ok = id->kind == Kind::Fresh || loadAll(db, false, error);
            if (!ok && id && id->kind != Kind::Foreign) code = sqlite3_extended_errcode(db);
        } else {
            error = describe(db, rc);
        }
        sqlite3_close_v2(db);
        if (ok) return true;
        values_.clear();
        rejectedKeys_.clear();
        if (isDamageCode(code)) return false;
    }
    return false;
}

void KeyValueStore::runWithoutSaving(const std::filesystem::path& file, const std::string& why,
                                     const std::string& detail) {
    closeDatabase();
    std::string readError;
    bool read = loadReadOnly(file, readError);
    whyNotSaving_ = why;
    std::string loaded = read ? "the " + std::to_string(values_.size()) + " saved values are loaded"
                              : "the saved progress could not be read either (" + readError + ")";
    log::error("store: progress will not be saved this session: " + why + " (" + file.string() + ": " +
               detail + "); " + loaded);
}

bool KeyValueStore::loadAll(sqlite3* db, bool moveRejected, std::string& error) {
    values_.clear();
    rejectedKeys_.clear();
    struct Rejected {
        std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)> key;
        std::string reason;
    };
    std::vector<Rejected> rejected;
    {
        Statement st(db, "SELECT key, type, value FROM kv;");
        if (!st.ok()) {
            error = "wrong schema: " + describe(db, st.prepareCode());
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = st.get();
            std::string key, why;
            std::optional<Value> value;
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
                why = "a key that is not a text";
                key = "(not a text)";
            } else {
                const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                key.assign(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
                value = readRow(s, key, why);
            }
            if (value) {
                values_.emplace(std::move(key), std::move(*value));
                continue;
            }
            rejectedKeys_.push_back(key);
            rejected.push_back({{sqlite3_value_dup(sqlite3_column_value(s, 0)), &sqlite3_value_free}, why});
        }
        if (rc != SQLITE_DONE) {
            error = describe(db, rc);
            return false;
        }
    }
    if (rejected.empty()) return true;

    std::string list;
    for (const auto& r : rejected) list += (list.empty() ? "" : "; ") + r.reason;
    if (!moveRejected) {
        log::warn("store: " + std::to_string(rejected.size()) +
                  " saved values could not be read and are left out: " + list);
        return true;
    }
    // Move the unreadable rows out of the way, keeping them as they were.
    std::string stamp = timeStamp();
    std::string moveError;
    bool moved = exec(db, "BEGIN IMMEDIATE;", moveError) == SQLITE_OK &&
                 exec(db, kCreateRejected, moveError) == SQLITE_OK;
    if (moved) {
        Statement copy(db, "INSERT INTO kv_rejected SELECT key, type, value, ?2, ?3 FROM kv WHERE key = ?1;");
        Statement remove(db, "DELETE FROM kv WHERE key = ?1;");
        moved = copy.ok() && remove.ok();
        for (const auto& r : rejected) {
            if (!moved) break;
            sqlite3_bind_value(copy.get(), 1, r.key.get());
            sqlite3_bind_text(copy.get(), 2, r.reason.data(), static_cast<int>(r.reason.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(copy.get(), 3, stamp.data(), static_cast<int>(stamp.size()), SQLITE_STATIC);
            sqlite3_bind_value(remove.get(), 1, r.key.get());
            moved = sqlite3_step(copy.get()) == SQLITE_DONE && sqlite3_step(remove.get()) == SQLITE_DONE;
            sqlite3_reset(copy.get());
            sqlite3_reset(remove.get());
        }
        if (!moved) moveError = describe(db, sqlite3_extended_errcode(db));
    }
    if (moved) moved = exec(db, "COMMIT;", moveError) == SQLITE_OK;
    if (!moved) {
        std::string ignored;
        exec(db, "ROLLBACK;", ignored);
    }
    log::warn("store: " + std::to_string(rejected.size()) + " saved values could not be read: " + list +
              (moved ? "; they were moved to the table kv_rejected and every other value is kept"
                     : "; they are left out (moving them aside failed: " + moveError + ")"));
    return true;
}

void KeyValueStore::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<std::filesystem::path> KeyValueStore::setAsideFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string stamp = timeStamp();
    std::filesystem::path target = file.string() + ".damaged-" + stamp;
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) return std::nullopt;
    // The journal files belong to the damaged file: keep them beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, target.string() + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    return target;
}

// ---- values ----

int32_t KeyValueStore::getInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void KeyValueStore::setInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* v = std::get_if<int32_t>(&it->second); v && *v == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty(key);
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Compare bits: -0 and NaN payloads count as changes.
        if (auto* v = std::get_if<float>(&it->second); v && std::signbit(*v) == std::signbit(value) &&
                                                       (*v == value || (std::isnan(*v) && std::isnan(value))))
            return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty(key);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* v = std::get_if<std::string>(&it->second); v && *v == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markDirty(key);
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markDirty(key);
}

void KeyValueStore::deleteAll() {
    values_.clear();
    if (db_ || isReadOnly()) {
        clearAll_ = true;
        dirty_.clear();
    }
}

std::optional<KeyValueStore::Type> KeyValueStore::typeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

void KeyValueStore::markDirty(std::string_view key) {
    if (!db_ && !isReadOnly()) return;  // nothing to write to, nothing to report
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// ---- persistence ----

void KeyValueStore::tick(double nowSeconds) {
    if (!hasPendingChanges()) return;
    if (nowSeconds - lastTimedWrite_ < kWriteInterval) return;
    lastTimedWrite_ = nowSeconds;
    flush();
}

bool KeyValueStore::writePending(std::string& error, int& code) {
    code = exec(db_, "BEGIN IMMEDIATE;", error);
    if (code != SQLITE_OK) return false;
    auto rollback = [&] {
        std::string ignored;
        exec(db_, "ROLLBACK;", ignored);
    };
    if (clearAll_) {
        code = exec(db_, "DELETE FROM kv;", error);
        if (code != SQLITE_OK) {
            rollback();
            return false;
        }
    }
    if (!dirty_.empty()) {
        Statement upsert(db_,
                         "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value;");
        Statement remove(db_, "DELETE FROM kv WHERE key = ?1;");
        if (!upsert.ok() || !remove.ok()) {
            code = sqlite3_extended_errcode(db_);
            error = describe(db_, code);
            rollback();
            return false;
        }
        for (const auto& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* st = it == values_.end() ? remove.get() : upsert.get();
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                const Value& v = it->second;
                sqlite3_bind_int(st, 2, static_cast<int>(v.index()));
                if (auto* i = std::get_if<int32_t>(&v))
                    sqlite3_bind_int(st, 3, *i);
                else if (auto* f = std::get_if<float>(&v))
                    sqlite3_bind_double(st, 3, static_cast<double>(*f));
                else {
                    const std::string& t = std::get<std::string>(v);
                    sqlite3_bind_text(st, 3, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
                }
            }
            int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) {
                code = sqlite3_extended_errcode(db_);
                error = describe(db_, code);
                rollback();
                return false;
            }
        }
    }
    code = exec(db_, "COMMIT;", error);
    if (code != SQLITE_OK) {
        rollback();
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    ++commits_;
    return true;
}

bool KeyValueStore::recoverFromDamage(const std::string& why) {
    std::filesystem::path file = *file_;
    closeDatabase();
    auto aside = setAsideFile(file);
    std::string error;
    int code = SQLITE_OK;
    // Keep the values in memory: the fresh file receives all of them.
    auto keep = std::move(values_);
    bool reopened = aside && openWritable(file, error, code) == Opened::Writable;
    values_ = std::move(keep);
    clearAll_ = true;
    dirty_.clear();
    for (const auto& [key, value] : values_) dirty_.insert(key);
    if (!reopened) {
        closeDatabase();
        whyNotSaving_ = "the saved progress file became unreadable and could not be replaced";
        log::error("store: progress will not be saved this session: the progress database " + file.string() +
                   " became unreadable (" + why +
                   ") and could not be replaced; progress is kept in memory only");
        return false;
    }
    setAside_ = aside;
    log::warn("store: the progress database " + file.string() + " became unreadable (" + why +
              "); it was moved to " + aside->string() +
              " and the progress in memory was written to a fresh one");
    return true;
}

bool KeyValueStore::tryWrite(int busyWaitMs, std::string& error, int& code) {
    sqlite3_busy_timeout(db_, busyWaitMs);
    bool ok = writePending(error, code);
    if (!ok && isDamageCode(code) && recoverFromDamage(error)) ok = writePending(error, code);
    if (db_) sqlite3_busy_timeout(db_, 0);
    if (ok) {
        if (failing_) log::info("store: progress is written to " + file_->string() + " again");
        failing_ = false;
        return true;
    }
    ++failedWrites_;
    return false;
}

void KeyValueStore::noteWriteFailed(const std::string& error, int code) {
    if (failing_ || !db_) return;  // logged at the start of this streak, or gave up on the file (logged)
    failing_ = true;
    log::error("store: could not write progress to " + file_->string() + ": " + playerReason(code, *file_) +
               " (" + error + "); " + describePending() + " kept in memory and tried again every " +
               std::to_string(static_cast<int>(kWriteInterval * 1000)) + " ms");
}

std::string KeyValueStore::describePending() const {
    std::string text;
    if (clearAll_) text = "deleting all earlier progress";
    if (!dirty_.empty()) {
        if (!text.empty()) text += " and ";
        text +=
            std::to_string(dirty_.size()) + (dirty_.size() == 1 ? " changed value (" : " changed values (");
        size_t n = 0;
        for (const auto& key : dirty_) {
            if (n == kKeysNamed) {
                text += ", and " + std::to_string(dirty_.size() - n) + " more";
                break;
            }
            text += (n++ ? ", " : "") + key;
        }
        text += ")";
    }
    return text;
}

bool KeyValueStore::flush() {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        if (isReadOnly()) return false;  // kept to be named at quit
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    std::string error;
    int code = SQLITE_OK;
    if (tryWrite(0, error, code)) return true;
    noteWriteFailed(error, code);
    return false;
}

bool KeyValueStore::flushBeforeQuit(double maxWaitSeconds) {
    if (!hasPendingChanges()) return true;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, maxWaitSeconds)));
    std::string why = whyNotSaving_;
    std::string error;
    int code = SQLITE_OK;
    while (db_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (tryWrite(static_cast<int>(std::max<int64_t>(0, left)), error, code)) return true;
        if (!db_) break;  // gave up on the file
        why = playerReason(code, *file_);
        left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        // A lock was waited for inside the write; a full disk or an I/O error gets a short pause.
        if (!isBusyCode(code))
            std::this_thread::sleep_for(
                std::chrono::milliseconds(std::min<int64_t>(left, kQuitRetryPauseMs)));
    }
    if (!db_ && !isReadOnly()) {  // a store without a file: nothing was meant to be saved
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    if (db_) why = playerReason(code, *file_);
    if (db_)
        log::error("store: progress could not be saved before quitting: " + why + " (" + error +
                   "); not saved: " + describePending());
    else
        log::warn("store: progress was not saved this session: " + whyNotSaving_ +
                  "; not saved: " + describePending());
    dirty_.clear();
    clearAll_ = false;
    failing_ = false;
    return false;
}

// ---- the global store ----

KeyValueStore& Store::current() {
    auto& s = installedStore();
    if (!s) s = std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory());
    return *s;
}

std::shared_ptr<KeyValueStore> Store::install(std::shared_ptr<KeyValueStore> store) {
    auto previous = installedStore();
    installedStore() = store ? std::move(store) : std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory());
    return previous;
}

}  // namespace rf
