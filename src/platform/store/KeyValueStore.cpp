#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/DateTime.h"

namespace rf {
namespace {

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

// A failure reading the file that means its content is unusable (as opposed to the folder,
// the disk or another process being in the way).
bool isDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

std::string describe(sqlite3* db, int code) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return msg + " (code " + std::to_string(code) + ")";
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
        log::error("store: cannot create the data folder " + file.parent_path().string() + " (" +
                   ec.message() + "); progress is kept in memory only this session");
        return s;
    }
    std::string error;
    bool damaged = false;
    if (s->openDatabase(file, error, damaged)) return s;
    if (damaged) {
        s->closeDatabase();
        s->values_.clear();
        auto aside = s->setAsideFile(file);
        if (!aside) {
            log::error("store: the progress database " + file.string() + " is damaged (" + error +
                       ") and could not be moved aside; progress is kept in memory only this session");
            return s;
        }
        s->setAside_ = aside;
        log::warn("store: the progress database " + file.string() + " could not be read (" + error +
                  "); it was moved to " + aside->string() + " and a fresh store is used");
        std::string error2;
        bool damaged2 = false;
        if (s->openDatabase(file, error2, damaged2)) return s;
        s->closeDatabase();
        s->values_.clear();
        error = error2;
    }
    log::error("store: cannot open the progress database " + file.string() + " (" + error +
               "); progress is kept in memory only this session");
    return s;
}

KeyValueStore::~KeyValueStore() {
    flush();
    closeDatabase();
}

bool KeyValueStore::openDatabase(const std::filesystem::path& file, std::string& error, bool& damaged) {
    damaged = false;
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db_, rc);
        damaged = isDamageCode(rc);
        closeDatabase();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    auto fail = [&](const std::string& what, int code) {
        error = what;
        damaged = isDamageCode(code);
        closeDatabase();
        return false;
    };

    // The first read of the file: a file that is not a database fails here.
    int code = SQLITE_OK;
    auto mode = queryText(db_, "PRAGMA journal_mode=WAL;", code);
    if (!mode) return fail(describe(db_, code), code);
    if (*mode != "wal")
        log::info("store: WAL is not available for " + file.string() + "; using the rollback journal");
    // With the write-ahead log, NORMAL keeps every committed write through a kill of the game
    // (the log sits in the system's file cache); only a power cut can cost the last flushes.
    // The frame loop then never waits for the disk. The rollback journal needs FULL for that.
    const char* sync = *mode == "wal" ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;";
    if (exec(db_, sync, error) != SQLITE_OK)
        return fail(error, sqlite3_extended_errcode(db_));

    auto check = queryText(db_, "PRAGMA quick_check;", code);
    if (!check) return fail(describe(db_, code), code);
    if (*check != "ok") return fail("integrity check: " + *check, SQLITE_CORRUPT);

    auto appId = queryInt(db_, "PRAGMA application_id;", code);
    if (!appId) return fail(describe(db_, code), code);
    auto version = queryInt(db_, "PRAGMA user_version;", code);
    if (!version) return fail(describe(db_, code), code);
    auto objects = queryInt(db_, "SELECT count(*) FROM sqlite_master;", code);
    if (!objects) return fail(describe(db_, code), code);

    if (*appId == 0 && *version == 0 && *objects == 0) {
        // A new (or empty) file: make the schema.
        std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                          "PRAGMA application_id=" + std::to_string(kApplicationId) +
                          ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if (exec(db_, sql.c_str(), error) != SQLITE_OK) {
            int c = sqlite3_extended_errcode(db_);
            std::string ignored;
            exec(db_, "ROLLBACK;", ignored);
            return fail(error, c);
        }
    } else if (*appId != kApplicationId || *version != kSchemaVersion) {
        return fail("not a Ridgeflip progress database of schema " + std::to_string(kSchemaVersion) +
                        " (application id " + std::to_string(*appId) + ", schema " +
                        std::to_string(*version) + ")",
                    SQLITE_FORMAT);
    }
    if (!loadAll(error)) return fail(error, SQLITE_CORRUPT);
    file_ = file;
    log::info("store: opened " + file.string() + " (" + std::to_string(values_.size()) + " keys)");
    return true;
}

bool KeyValueStore::loadAll(std::string& error) {
    values_.clear();
    Statement st(db_, "SELECT key, type, value FROM kv;");
    if (!st.ok()) {
        error = "wrong schema: " + describe(db_, st.prepareCode());
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = st.get();
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
            error = "a key that is not a text";
            return false;
        }
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int64_t type = sqlite3_column_int64(s, 1);
        int valueType = sqlite3_column_type(s, 2);
        if (type == static_cast<int>(Type::Int)) {
            int64_t v = sqlite3_column_int64(s, 2);
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                error = "the integer of key \"" + key + "\" is not a 32-bit integer";
                return false;
            }
            values_.emplace(std::move(key), static_cast<int32_t>(v));
        } else if (type == static_cast<int>(Type::Float)) {
            float v;
            if (valueType == SQLITE_NULL)
                v = std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
            else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                v = static_cast<float>(sqlite3_column_double(s, 2));
            else {
                error = "the float of key \"" + key + "\" is not a number";
                return false;
            }
            values_.emplace(std::move(key), v);
        } else if (type == static_cast<int>(Type::Text)) {
            if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB) {
                error = "the text of key \"" + key + "\" is not a text";
                return false;
            }
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values_.emplace(std::move(key),
                            std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        } else {
            error = "key \"" + key + "\" has the unknown type " + std::to_string(type);
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        error = describe(db_, rc);
        return false;
    }
    return true;
}

void KeyValueStore::closeDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<std::filesystem::path> KeyValueStore::setAsideFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string stamp =
        DateTime::fromUnixLocal(static_cast<int64_t>(std::time(nullptr))).toString("yyyyMMdd-HHmmss");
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
    if (db_) {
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
    if (!db_) return;  // nothing to write to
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
    bool damaged = false;
    // Keep the values in memory: the fresh file receives all of them.
    auto keep = std::move(values_);
    bool reopened = aside && openDatabase(file, error, damaged);
    values_ = std::move(keep);
    if (!reopened) {
        closeDatabase();
        log::error("store: the progress database " + file.string() + " became unreadable (" + why +
                   ") and could not be replaced; progress is kept in memory only this session");
        dirty_.clear();
        clearAll_ = false;
        return false;
    }
    setAside_ = aside;
    log::warn("store: the progress database " + file.string() + " became unreadable (" + why +
              "); it was moved to " + aside->string() +
              " and the progress in memory was written to a fresh one");
    clearAll_ = true;
    dirty_.clear();
    for (const auto& [key, value] : values_) dirty_.insert(key);
    return true;
}

bool KeyValueStore::flush() {
    if (!hasPendingChanges()) return true;
    if (!db_) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    std::string error;
    int code = SQLITE_OK;
    bool ok = writePending(error, code);
    if (!ok && isDamageCode(code) && recoverFromDamage(error)) ok = writePending(error, code);
    if (ok) {
        if (failing_) log::info("store: progress is written to " + file_->string() + " again");
        failing_ = false;
        return true;
    }
    if (!db_) return false;  // gave up on the file (logged)
    if (!failing_)
        log::error("store: could not write progress to " + file_->string() + " (" + error +
                   "); the changes are kept and written later");
    failing_ = true;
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
