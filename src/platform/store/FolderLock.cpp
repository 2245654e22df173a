/*
 * Tries for an exclusive flock without waiting and keeps the descriptor open as the lock itself,
 * with the outcome left in state_ and error_.
 */
#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rf {

FolderLock::FolderLock(const std::filesystem::path& lockFile) {
    // Close-on-exec keeps the descriptor out of programs the game starts; an inherited copy would
    // hold the lock after the game ends.
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file we may not write (read-only folder) still takes a lock.
    if (fd_ < 0) fd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = lockFile.string() + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    // Saved at once, since building the message or closing the file may change errno.
    const int why = errno;
    state_ = why == EWOULDBLOCK ? State::InUse : State::Unavailable;
    error_ = state_ == State::InUse ? lockFile.string() + " is locked by another process"
                                    : lockFile.string() + ": " + std::strerror(why);
    ::close(fd_);
    // Stops the destructor from closing a descriptor number that may belong to another file by
    // then.
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace rf
