// Writing the store behind: the timed write, flush, the write before quitting, and a file
// that turns out damaged while the game runs.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreDatabase.h"

namespace rf {

using namespace storedb;

namespace {
// Between two tries of the write before quitting that failed without waiting (full disk).
constexpr int kQuitRetryPauseMs = 100;
// How many keys a "not saved" line names.
constexpr size_t kKeysNamed = 8;
}  // namespace

void KeyValueStore::setClock(Clock clock) {
    clock_ = std::move(clock);
    // Any time minus -1e300 exceeds the interval, so the next tick with pending changes writes at
    // once.
    lastTimedWrite_ = -1e300;  // times on the old clock mean nothing on the new one
}

void KeyValueStore::tick() {
    if (!hasPendingChanges()) return;
    if (clock_) {
        tick(clock_());
        return;
    }
    using namespace std::chrono;
    tick(duration<double>(steady_clock::now().time_since_epoch()).count());
}

void KeyValueStore::tick(double nowSeconds) {
    if (!hasPendingChanges()) return;
    if (nowSeconds - lastTimedWrite_ < kWriteInterval) return;
    // Set before the write and whatever its outcome, so a failing file is tried once per interval
    // and not on every frame.
    lastTimedWrite_ = nowSeconds;
    flush();
}

// Writes all pending changes in one transaction, and needs db_ open. The pending marks are cleared
// only after COMMIT succeeds, so after a failure the next try starts with the same full set. BEGIN
// IMMEDIATE takes the write lock up front, so another program's lock shows here, before any row is
// touched.
bool KeyValueStore::writePending(std::string& error, int& code) {
    code = exec(db_, "BEGIN IMMEDIATE;", error);
    if (code != SQLITE_OK) return false;
    // Without this a failed step would leave the transaction open, and the next BEGIN IMMEDIATE
    // would fail inside it.
    auto rollback = [&] {
        std::string ignored;
        exec(db_, "ROLLBACK;", ignored);
    };
    // The delete must come before the upserts, or it would wipe values set after the clear.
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
            // A dirty key that is missing from values_ was removed. With dirty keys a and b and
            // only a in values_, a is upserted and b deleted.
            sqlite3_stmt* st = it == values_.end() ? remove.get() : upsert.get();
            // Each statement is reused for many keys, and SQLite refuses new bindings on one that
            // has been stepped and not reset.
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                const Value& v = it->second;
                // The stored type is the position of the alternative inside Value, so reordering
                // the alternatives would change the meaning of rows already saved.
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
        // A COMMIT that fails because the database is busy leaves the transaction open, so it
        // needs the rollback too.
        rollback();
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    ++commits_;
    return true;
}

// Replaces the damaged file with a fresh one but writes no values itself: it marks everything as
// pending, and tryWrite then calls writePending again. On false, db_ is null and the store goes on
// in memory only.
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
    // Keys removed earlier need no mark, because the fresh file never held them.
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

// One try at writing, with at most one recovery from damage inside it. busyWaitMs covers the first
// write only: recovery reopens the file through openWritable, which sets the wait back to 0.
bool KeyValueStore::tryWrite(int busyWaitMs, std::string& error, int& code) {
    sqlite3_busy_timeout(db_, busyWaitMs);
    bool ok = writePending(error, code);
    if (!ok && isDamageCode(code) && recoverFromDamage(error)) ok = writePending(error, code);
    // A failed recovery has closed the database, so db_ can be null here.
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
    // failing_ stays set until tryWrite succeeds, so a long streak of failures gives one error
    // line rather than one per interval.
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
            // With 10 dirty keys, 8 are named and the text ends in ", and 2 more"; with exactly 8
            // the loop ends before this test can match.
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

// Never waits for a lock, so it can run from the frame loop. True means that nothing is left to
// save, which includes a store without a file.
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

// Unlike flush, this blocks, up to about maxWaitSeconds. Zero or a negative wait still gets one
// try, because the deadline is checked after the write. On failure the pending marks are dropped
// as well, once the log has named them, so the destructor has nothing left to retry.
bool KeyValueStore::flushBeforeQuit(double maxWaitSeconds) {
    if (!hasPendingChanges()) return true;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, maxWaitSeconds)));
    std::string error;
    int code = SQLITE_OK;
    while (db_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The whole remaining time goes to SQLite as its lock wait, worked out anew for each try.
        if (tryWrite(static_cast<int>(std::max<int64_t>(0, left)), error, code)) return true;
        if (!db_) break;  // gave up on the file (logged)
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
    if (db_)
        log::error("store: progress could not be saved before quitting: " + playerReason(code, *file_) +
                   " (" + error + "); not saved: " + describePending());
    else
        log::warn("store: progress was not saved this session: " + whyNotSaving_ +
                  "; not saved: " + describePending());
    dirty_.clear();
    clearAll_ = false;
    failing_ = false;
    return false;
}

}  // namespace rf
