#pragma once
// A thin wrapper round SQLite's default file system layer, made the default while it lives:
// counts the sleeps SQLite takes while it waits for a lock, and makes files under one folder
// read-only (opened read-only, never created or deleted) - a read-only folder that holds even
// when the tests run as root. It must outlive every connection opened while it is installed.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace rf::testing {

class TestVfs {
  public:
    TestVfs();
    ~TestVfs();
    TestVfs(const TestVfs&) = delete;
    TestVfs& operator=(const TestVfs&) = delete;

    // Times SQLite slept waiting for a lock (any connection opened while this is installed).
    int sleeps() const { return sleeps_; }
    void resetSleeps() { sleeps_ = 0; }
    // Files in `folder` open read-only from now on; empty: none.
    void makeReadOnly(const std::filesystem::path& folder) { readOnly_ = folder.string(); }

  private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
    static int sleep(sqlite3_vfs* vfs, int microseconds);
    bool isReadOnly(const char* name) const;

    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::string readOnly_;
    int sleeps_ = 0;
};

}  // namespace rf::testing
