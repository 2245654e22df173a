/*
 * Copies SQLite's default VFS, replaces four callbacks and registers the copy as default, so
 * connections that name no VFS go through it. Each callback finds its TestVfs through pAppData,
 * applies the read-only folder rule or counts the sleep, then passes the call on to the real
 * layer. The destructor makes the earlier default the default again.
 */
#include "platform/store/TestVfs.h"

#include <stdexcept>

namespace rf::testing {
namespace {
TestVfs& self(sqlite3_vfs* vfs) {
    return *static_cast<TestVfs*>(vfs->pAppData);
}
}  // namespace

TestVfs::TestVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no SQLite file system layer");
    vfs_ = *real_;
    vfs_.zName = "ridgeflip-test";
    vfs_.pAppData = this;
    vfs_.xOpen = &TestVfs::open;
    vfs_.xDelete = &TestVfs::remove;
    vfs_.xAccess = &TestVfs::access;
    vfs_.xSleep = &TestVfs::sleep;
    sqlite3_vfs_register(&vfs_, 1);
}

TestVfs::~TestVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

bool TestVfs::isReadOnly(const char* name) const {
    if (readOnly_.empty() || !name) return false;
    // Only files directly in the folder match: with "/a/b" set, "/a/b/x.db" is read-only and
    // "/a/b/c/x.db" is not.
    return std::filesystem::path(name).parent_path() == std::filesystem::path(readOnly_);
}

int TestVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    TestVfs& t = self(vfs);
    if (t.isReadOnly(name) && (flags & SQLITE_OPEN_READWRITE)) {
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) {
            // SQLite calls xClose after a failed open unless pMethods is null.
            file->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
        // CREATE has to go together with READWRITE, because SQLite does not allow it on a
        // read-only open.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    return t.real_->xOpen(t.real_, name, file, flags, outFlags);
}

int TestVfs::remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    TestVfs& t = self(vfs);
    if (t.isReadOnly(name)) return SQLITE_IOERR_DELETE;
    return t.real_->xDelete(t.real_, name, syncDir);
}

int TestVfs::access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    TestVfs& t = self(vfs);
    if (flags == SQLITE_ACCESS_READWRITE && t.isReadOnly(name)) {
        *result = 0;
        return SQLITE_OK;
    }
    return t.real_->xAccess(t.real_, name, flags, result);
}

int TestVfs::sleep(sqlite3_vfs* vfs, int microseconds) {
    TestVfs& t = self(vfs);
    ++t.sleeps_;
    return t.real_->xSleep(t.real_, microseconds);
}

}  // namespace rf::testing
