#pragma once
// An exclusive lock on a lock file (flock), held for the lifetime of the object: one running
// game per data folder. The lock goes with the process, so a killed game never leaves it behind.
#include <filesystem>
#include <string>

namespace rf {

class FolderLock {
  public:
    enum class State {
        Held,         // this process holds the lock
        InUse,        // another process (or another store in this one) holds it
        Unavailable,  // the lock file could not be opened or locked (reason in error())
    };

    // Takes the lock on `lockFile` without waiting, creating the file when it can.
    explicit FolderLock(const std::filesystem::path& lockFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace rf
