#pragma once
// The waits of this process for a lock another process holds on a SQLite file: each time SQLite's busy
// handler sleeps between two tries, a function is called first. A test that stops a second process while
// it holds both files learns so when its own store has met the lock and is waiting, and only then lets the
// other go on: a handshake instead of a pause that a slow machine may outlast.
#include <functional>

struct sqlite3_vfs;

namespace testsupport {

class LockWaits {
public:
    // From now on for every connection this process opens (the default file layer with its sleep
    // watched); the layer before is put back afterwards.
    explicit LockWaits(std::function<void()> onWait);
    ~LockWaits();
    LockWaits(const LockWaits&) = delete;
    LockWaits& operator=(const LockWaits&) = delete;
    // How often this process has waited for a lock so far.
    int Count() const { return count_; }

private:
    static int Sleep(sqlite3_vfs* vfs, int microseconds);
    std::function<void()> onWait_;
    int count_ = 0;
    sqlite3_vfs* before_ = nullptr;
};

}  // namespace testsupport
