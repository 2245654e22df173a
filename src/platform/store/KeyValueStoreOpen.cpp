// Opening the store: the folder lock, the writable database, the read-only fallback, loading
// the rows and setting a damaged file aside.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/FolderLock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreDatabase.h"

namespace rf {

using namespace storedb;

namespace {
// How long opening waits for another program's lock on the database (start-up only).
constexpr int kOpenWaitMs = 1000;
}  // namespace

// No file and no lock are attached, so db_ stays null. The flush methods treat such a store as one
// that was never meant to be saved: they drop the pending marks and report success.
std::unique_ptr<KeyValueStore> KeyValueStore::inMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore());
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInFolder(const std::filesystem::path& dataDir) {
    return open(dataDir / kFileName);
}

// Returns a store on each path, never null: when writing is impossible, runWithoutSaving loads
// what can be read and records the reason. The order matters. The folder must exist before the
// lock file can be made in it, and the lock is asked for before SQLite touches the database, so a
// second copy of the game never reaches the writable open.
std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& file) {
    std::unique_ptr<KeyValueStore> s(new KeyValueStore());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        s->runWithoutSaving(file, "the folder for saved progress could not be made",
                            file.parent_path().string() + ": " + ec.message());
        return s;
    }

    // replace_extension changes a path in place, hence the copy: "a.db" gives "a.lock" beside it,
    // and file keeps its own name for the steps below.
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
        // openWritable has already closed its handle when it returns Damaged, so the file can be
        // renamed here.
        auto aside = s->setAsideFile(file);
        if (!aside) {
            s->runWithoutSaving(file, "the saved progress is damaged and could not be moved aside", error);
            return s;
        }
        s->setAside_ = aside;
        log::warn("store: the progress database " + file.string() + " could not be read (" + error +
                  "); it was moved to " + aside->string() + " and a fresh store is used");
        // The old name is free now, so SQLITE_OPEN_CREATE makes an empty file. A second Damaged
        // ends the attempt instead of setting files aside in a loop.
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
        // Only CannotWrite is left here, since both Damaged results returned above. The code comes
        // from the latest openWritable call and picks the wording for the player.
        default:
            s->runWithoutSaving(file, playerReason(code, file), error);
            break;
    }
    return s;
}

// The write must come before the close because it needs db_. The member lock_ is released only
// after this body has run, so no other copy gets the folder while the database is still open.
KeyValueStore::~KeyValueStore() {
    flushBeforeQuit();
    closeDatabase();
}

// Checks the file step by step and leaves db_ open only when it returns Writable; the other
// results close it again. Values already in memory are dropped at the start, so a caller that
// still needs them must move them out first, as recoverFromDamage does. error and code are filled
// for CannotWrite and Damaged, while Newer sets only error.
KeyValueStore::Opened KeyValueStore::openWritable(const std::filesystem::path& file, std::string& error,
                                                  int& code) {
    closeDatabase();
    values_.clear();
    rejectedKeys_.clear();
    // The message is built by the caller before this runs, because describe needs the handle that
    // closeDatabase gives up.
    auto fail = [&](const std::string& what, int failCode) {
        error = what;
        code = failCode;
        closeDatabase();
        return isDamageCode(failCode) ? Opened::Damaged : Opened::CannotWrite;
    };
    // SQLite usually hands back a handle even when opening fails. It carries the error message and
    // still has to be closed, which fail does.
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(describe(db_, rc), rc);
    // Result codes now carry detail above the low byte: 517 (SQLITE_BUSY_SNAPSHOT) is 5
    // (SQLITE_BUSY) + 2 * 256. Comparing such a code directly with a basic one would miss it.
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

    // This reads through the whole database, so its cost grows with the file. A healthy file
    // answers with the single text "ok"; other text describes the damage and is passed on in the
    // error.
    auto check = queryText(db_, "PRAGMA quick_check;", qcode);
    if (!check) return fail(describe(db_, qcode), qcode);
    if (*check != "ok") return fail("integrity check: " + *check, SQLITE_CORRUPT);

    // The tables and both header numbers are set in one transaction. If the game is killed
    // halfway, the file rolls back to its empty state rather than keeping tables without the
    // numbers that mark them.
    if (id->kind == Kind::Fresh) {
        std::string sql = std::string("BEGIN IMMEDIATE;") + kCreateSchema +
                          "PRAGMA application_id=" + std::to_string(kApplicationId) +
                          ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT;";
        if (exec(db_, sql.c_str(), error) != SQLITE_OK) {
            // Taken before the ROLLBACK, which would replace the connection's last error code with
            // its own.
            int c = sqlite3_extended_errcode(db_);
            std::string ignored;
            exec(db_, "ROLLBACK;", ignored);
            return fail(error, c);
        }
    }
    // Rows that cannot be read do not make this fail; they are moved aside. Only a failing query
    // does, and that is reported as SQLITE_CORRUPT whatever its own code was.
    if (!loadAll(db_, true, error)) return fail(error, SQLITE_CORRUPT);
    // From here on no write waits: the frame loop must not stall behind another program.
    sqlite3_busy_timeout(db_, 0);
    // Set only once everything has succeeded. The write and log code dereferences file_ whenever
    // db_ is open and relies on this.
    file_ = file;
    log::info("store: opened " + file.string() + " (" + std::to_string(values_.size()) + " keys)");
    return Opened::Writable;
}

// Works on a handle of its own and leaves db_ alone, so loading this way never makes the store
// writable. True with no values means there was nothing to load; false leaves the values empty and
// error holding the message of the last try.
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
            // 1000 / 4 = 250 ms, so a locked file delays the start only briefly before the second
            // mode is tried.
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
        // The second mode would read the same damaged bytes, so only other failures, such as a
        // lock, go on to it.
        if (isDamageCode(code)) return false;
    }
    return false;
}

// The common end of each failed open. db_ is null from here on, so changes stay in memory, and
// whyNotSaving_ is repeated in the log at quit together with what was lost.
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

// Works in two passes: the scan fills values_ and collects the rows that readRow refuses, then
// those rows are moved to kv_rejected if moveRejected is set. It returns false only when the query
// itself fails. A failed move still returns true, because the good values are loaded by then.
bool KeyValueStore::loadAll(sqlite3* db, bool moveRejected, std::string& error) {
    values_.clear();
    rejectedKeys_.clear();
    struct Rejected {
        // An owned copy, since a column value is valid only until the next step. It keeps the
        // key's stored type, so WHERE key = ?1 finds the row even when the key is not a text; the
        // placeholder name would match nothing.
        std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)> key;
        std::string reason;
    };
    std::vector<Rejected> rejected;
    {
        // The block around this statement ends the scan before the rows are moved, so kv is not
        // changed while it is being read.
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
                // The byte count is asked for after sqlite3_column_text, so it belongs to the
                // UTF-8 form. Passing it on keeps a key with a zero byte inside whole.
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
        // Copy and delete share one transaction, so a row ends up in exactly one of the two
        // tables. ?2 is the reason and ?3 the time stamp, the same for the whole batch.
        Statement copy(db, "INSERT INTO kv_rejected SELECT key, type, value, ?2, ?3 FROM kv WHERE key = ?1;");
        Statement remove(db, "DELETE FROM kv WHERE key = ?1;");
        moved = copy.ok() && remove.ok();
        for (const auto& r : rejected) {
            if (!moved) break;
            sqlite3_bind_value(copy.get(), 1, r.key.get());
            // SQLITE_STATIC makes SQLite use the caller's memory without copying it; the reason
            // and stamp outlive both statements.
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
        // Also runs when BEGIN itself failed. There is nothing to undo then, and the resulting
        // error lands in ignored, leaving moveError intact.
        exec(db, "ROLLBACK;", ignored);
    }
    log::warn("store: " + std::to_string(rejected.size()) + " saved values could not be read: " + list +
              (moved ? "; they were moved to the table kv_rejected and every other value is kept"
                     : "; they are left out (moving them aside failed: " + moveError + ")"));
    return true;
}

void KeyValueStore::closeDatabase() {
    // Clearing the pointer makes repeated calls harmless, and other methods read a null db_ as "no
    // file to write to".
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The database must be closed by now, since SQLite must not have a file renamed under an open
// handle. Returns nothing if the file is missing or cannot be renamed.
std::optional<std::filesystem::path> KeyValueStore::setAsideFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string stamp = timeStamp();
    std::filesystem::path target = file.string() + ".damaged-" + stamp;
    // Two files set aside under the same stamp S must not overwrite each other: "a.db.damaged-S"
    // is followed by "a.db.damaged-S-1", then "-2".
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) return std::nullopt;
    // The journal files belong to the damaged file: keep them beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        // SQLite finds these files by the database name plus suffix, so "a.db-wal" becomes
        // "a.db.damaged-S-wal" and still matches its database.
        std::filesystem::rename(side, target.string() + suffix, ec);
        // If it cannot be moved it has to go: left in place, it would carry the name that the
        // fresh database's own journal uses.
        if (ec) std::filesystem::remove(side, ec);
    }
    return target;
}

}  // namespace rf
