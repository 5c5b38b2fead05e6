#include "tests/support/lock_waits.h"

#include <sqlite3.h>

namespace testsupport {

namespace {

LockWaits* current = nullptr;
sqlite3_vfs* real = nullptr;  // the layer the watched one copies
// Never freed: a connection opened while the watch lasted may outlive it and still sleeps through it.
sqlite3_vfs watched;

}  // namespace

LockWaits::LockWaits(std::function<void()> onWait) : onWait_(std::move(onWait)) {
    before_ = sqlite3_vfs_find(nullptr);
    if (!real) real = before_;
    // The default layer as it is, under a name of its own, but for its sleep: its files and its app data
    // stay those of the layer it copies.
    watched = *real;
    watched.zName = "lockwaits";
    watched.pNext = nullptr;
    watched.xSleep = &LockWaits::Sleep;
    current = this;
    sqlite3_vfs_register(&watched, 1);
}

LockWaits::~LockWaits() {
    sqlite3_vfs_unregister(&watched);
    sqlite3_vfs_register(before_, 1);
    current = nullptr;
}

int LockWaits::Sleep(sqlite3_vfs*, int microseconds) {
    if (current) {
        ++current->count_;
        if (current->onWait_) current->onWait_();
    }
    return real->xSleep(real, microseconds);
}

}  // namespace testsupport
