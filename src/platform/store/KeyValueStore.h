#pragma once
// The persistent key-value store of saved progress.
//
// A flat map from case-sensitive text keys to one value each: a 32-bit integer, a 32-bit float
// or a text. Everything lives in memory (loaded at open); changes are written behind to an
// SQLite database: dirty keys and deletions go in one transaction at most every 250 ms (tick)
// and at once on flush() (focus loss, pause, quit). The database runs in WAL mode with
// synchronous=FULL, so a process killed at any moment reopens with its last committed state.
// A database that cannot be opened or read is renamed aside ("progress.db.damaged-<time>") with
// a log line and a fresh one is used; when even that fails the store runs in memory only.
// Main thread only; nothing is locked.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace rf {

class KeyValueStore {
  public:
    using Value = std::variant<int32_t, float, std::string>;
    enum class Type { Int = 0, Float = 1, Text = 2 };

    // How often tick() writes at most.
    static constexpr double kWriteInterval = 0.25;
    // The database file name inside the data folder.
    static constexpr const char* kFileName = "progress.db";

    // A store with no file (tests): nothing is ever written.
    static std::unique_ptr<KeyValueStore> inMemory();
    // Opens (or creates) the database at `file`, creating its folder. Never throws: a damaged
    // database is set aside and a fresh one made; without any usable file the store runs in
    // memory only (persistent() is then false) and says so in the log.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file);
    // open(dataDir / kFileName).
    static std::unique_ptr<KeyValueStore> openInFolder(const std::filesystem::path& dataDir);

    ~KeyValueStore();  // flushes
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
    // Called every frame with real (unscaled) time in seconds: writes the pending changes when
    // there are some and the last timed write is at least kWriteInterval ago.
    void tick(double nowSeconds);
    // Writes the pending changes now, in one transaction. Returns false when the write failed
    // (the changes stay pending and are tried again); true when nothing was pending.
    bool flush();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // Whether a database file backs this store.
    bool persistent() const { return db_ != nullptr; }
    const std::optional<std::filesystem::path>& file() const { return file_; }
    // Where a damaged database was moved at open, if that happened.
    const std::optional<std::filesystem::path>& setAsidePath() const { return setAside_; }
    // Number of transactions committed since open (tests, benchmarks).
    uint64_t commitCount() const { return commits_; }

  private:
    KeyValueStore() = default;
    void markDirty(std::string_view key);
    bool openDatabase(const std::filesystem::path& file, std::string& error, bool& damaged);
    bool loadAll(std::string& error);
    void closeDatabase();
    bool writePending(std::string& error, int& code);
    bool recoverFromDamage(const std::string& why);
    std::optional<std::filesystem::path> setAsideFile(const std::filesystem::path& file);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last write
    bool clearAll_ = false;                     // deleteAll since the last write
    sqlite3* db_ = nullptr;
    std::optional<std::filesystem::path> file_;
    std::optional<std::filesystem::path> setAside_;
    double lastTimedWrite_ = -1e300;
    bool failing_ = false;  // the last write failed (logged once per streak)
    uint64_t commits_ = 0;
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
    static void tick(double nowSeconds) { current().tick(nowSeconds); }
    static bool flush() { return current().flush(); }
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
