#pragma once
// The persistent key-value store of saved progress.
//
// A flat map from case-sensitive text keys to one value each: a 32-bit integer, a 32-bit float
// or a text. Everything lives in memory (loaded at open); changes are written behind to an
// SQLite database: dirty keys and deletions go in one transaction at most every 250 ms of wall
// time (tick, by the store's clock: a steady clock unless one is set) and at once on flush()
// (focus loss, pause). A game running faster than real time (headless) thus writes no more often
// than one running in a window. Neither ever waits for the database: when another
// program holds a write lock on it or the disk is full, the write fails at once, the changes
// stay pending and a later tick tries again (one log line when writing stops, one when it works
// again). Only the write before quitting, flushBeforeQuit() (also run by the destructor), waits
// and retries, for at most kQuitWriteWait seconds; when it still fails it logs which changes
// were not saved.
//
// The database runs in WAL mode with synchronous=NORMAL: a killed game reopens with every
// committed write; only a power cut can cost the last flush. (Where WAL is not available the
// rollback journal runs with synchronous=FULL for the same guarantee.)
//
// One game per data folder: open() takes an exclusive lock (flock) on "progress.lock" beside
// "progress.db", held until the store is destroyed. A store opened while another holds that
// lock loads the saved progress read-only and never writes (dataFolderInUse()); the game
// itself refuses to start a second copy on one data folder.
//
// Opening never throws away progress that can be read:
// - a file that is not a readable database, or not one of ours, is renamed aside as
//   "progress.db.damaged-<time>" with a log line, and a fresh one is used;
// - single rows that cannot be read (a value of the wrong type or out of range, an unknown
//   type) are moved into the table kv_rejected of the same file with their reason and logged;
//   every other row is kept;
// - a database saved by a newer game (higher schema version) is read but never written;
// - a database that cannot be opened for writing (another program holds it, read-only file or
//   folder, full disk) is read read-only.
// Whenever a store opened from a file will not save, isReadOnly() is true and whyNotSaving()
// says why in words for the player (also logged).
// Main thread only; no mutex guards the map.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace rf {

class FolderLock;

class KeyValueStore {
  public:
    using Value = std::variant<int32_t, float, std::string>;
    enum class Type { Int = 0, Float = 1, Text = 2 };

    // How often tick() writes at most.
    static constexpr double kWriteInterval = 0.25;
    // The database file name inside the data folder.
    static constexpr const char* kFileName = "progress.db";
    // The lock file beside it that keeps one game per data folder.
    static constexpr const char* kLockFileName = "progress.lock";
    // How long the write before quitting may wait and retry.
    static constexpr double kQuitWriteWait = 2.0;

    // A store with no file (tests): nothing is ever written.
    static std::unique_ptr<KeyValueStore> inMemory();
    // Opens (or creates) the database at `file`, creating its folder, and locks the folder
    // (`file` with the extension .lock). Never throws: a damaged database is set aside and a
    // fresh one made; a database that cannot be written is read read-only; without any usable
    // file the store runs in memory only. In both last cases persistent() is false,
    // isReadOnly() true, and the log says why.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
    // open(dataDir / kFileName).
    static std::unique_ptr<KeyValueStore> openInFolder(const std::filesystem::path& dataDir);

    ~KeyValueStore();  // flushBeforeQuit()
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // ---- the eight operations (plus delete-all) ----
    // A key of another type reads as the caller's default (never a conversion).
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // Setting replaces the value and the type.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // True for a key of any type.
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // ---- inspection ----
    std::optional<Type> typeOf(std::string_view key) const;
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    size_t size() const { return values_.size(); }

    // ---- persistence ----
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;
    // The clock the timed writes go by; the default is the steady clock. Tests set one they step.
    void setClock(Clock clock);
    // Called every frame: writes the pending changes when there are some and the last timed
    // write is at least kWriteInterval ago on the store's clock. Never waits.
    void tick();
    // The same at the given time on the store's clock.
    void tick(double nowSeconds);
    // Writes the pending changes now, in one transaction, without waiting for a lock. Returns
    // false when the write failed (the changes stay pending and are tried again) or the store
    // does not save; true when written or nothing was pending.
    bool flush();
    // The last write: retries for up to maxWaitSeconds (waiting for a lock, or for a full disk
    // to get room). When it fails, the log names the changes that were not saved and they are
    // dropped from the pending set (so the destructor does not wait again).
    bool flushBeforeQuit(double maxWaitSeconds = kQuitWriteWait);
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // Whether a writable database file backs this store.
    bool persistent() const { return db_ != nullptr; }
    // The store was opened from a file but does not save this session (read-only or in memory).
    bool isReadOnly() const { return !whyNotSaving_.empty(); }
    // Why progress is not saved, for the player ("the disk is full"); empty when it is.
    const std::string& whyNotSaving() const { return whyNotSaving_; }
    // Another store (another copy of the game) holds the lock on this data folder.
    bool dataFolderInUse() const { return dataFolderInUse_; }
    const std::optional<std::filesystem::path>& file() const { return file_; }
    // Where a damaged database was moved at open, if that happened.
    const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }
    // Keys of the rows that could not be read at open (moved to kv_rejected when writable).
    const std::vector<std::string>& rejectedKeys() const { return rejectedKeys_; }
    // Number of transactions committed since open (tests, benchmarks).
    uint64_t commitCount() const { return commits_; }
    // Number of writes that failed since open (tests, benchmarks).
    uint64_t failedWriteCount() const { return failedWrites_; }

  private:
    enum class Opened { Writable, Damaged, Newer, CannotWrite };

    KeyValueStore() = default;
    void markDirty(std::string_view key);
    Opened openWritable(const std::filesystem::path& file, std::string& error, int& code);
    bool loadReadOnly(const std::filesystem::path& file, std::string& error);
    void runWithoutSaving(const std::filesystem::path& file, const std::string& why,
                          const std::string& detail);
    bool loadAll(sqlite3* db, bool moveRejected, std::string& error);
    void closeDatabase();
    bool writePending(std::string& error, int& code);
    bool tryWrite(int busyWaitMs, std::string& error, int& code);
    void noteWriteFailed(const std::string& error, int code);
    std::string describePending() const;
    bool recoverFromDamage(const std::string& why);
    std::optional<std::filesystem::path> setAsideFile(const std::filesystem::path& file);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last write
    bool clearAll_ = false;                     // deleteAll since the last write
    sqlite3* db_ = nullptr;
    std::unique_ptr<FolderLock> lock_;
    std::optional<std::filesystem::path> file_;
    std::optional<std::filesystem::path> setAside_;
    std::vector<std::string> rejectedKeys_;
    std::string whyNotSaving_;
    bool dataFolderInUse_ = false;
    Clock clock_;
    double lastTimedWrite_ = -1e300;
    bool failing_ = false;  // the last write failed (logged once per streak)
    uint64_t commits_ = 0;
    uint64_t failedWrites_ = 0;
};

// The store the game uses, PlayerPrefs-style: Store::getInt("Coins"), Store::setInt("Coins", 5).
// The app installs the file-backed store at start-up; until then (and in tests) an in-memory
// store is used.
class Store {
  public:
    static KeyValueStore& current();
    // Installs a store; nullptr installs a fresh in-memory one. Returns the previous store
    // (which flushes when destroyed).
    static std::shared_ptr<KeyValueStore> install(std::shared_ptr<KeyValueStore> store);

    static int32_t getInt(std::string_view key, int32_t defaultValue = 0) {
        return current().getInt(key, defaultValue);
    }
    static float getFloat(std::string_view key, float defaultValue = 0.0f) {
        return current().getFloat(key, defaultValue);
    }
    static std::string getString(std::string_view key, std::string_view defaultValue = {}) {
        return current().getString(key, defaultValue);
    }
    static void setInt(std::string_view key, int32_t value) { current().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { current().setFloat(key, value); }
    static void setString(std::string_view key, std::string_view value) { current().setString(key, value); }
    static bool hasKey(std::string_view key) { return current().hasKey(key); }
    static void deleteKey(std::string_view key) { current().deleteKey(key); }
    static void deleteAll() { current().deleteAll(); }
    static void tick() { current().tick(); }
    static bool flush() { return current().flush(); }
    static bool flushBeforeQuit() { return current().flushBeforeQuit(); }
};

// Installs a fresh in-memory store for its lifetime (tests), then restores the previous one.
class ScopedMemoryStore {
  public:
    ScopedMemoryStore() : previous_(Store::install(nullptr)) {}
    ~ScopedMemoryStore() { Store::install(previous_); }
    ScopedMemoryStore(const ScopedMemoryStore&) = delete;
    ScopedMemoryStore& operator=(const ScopedMemoryStore&) = delete;
    KeyValueStore& operator*() const { return Store::current(); }
    KeyValueStore* operator->() const { return &Store::current(); }

  private:
    std::shared_ptr<KeyValueStore> previous_;
};

}  // namespace rf
