#pragma once
#include "common/sqlite/sqlite_database.h"

namespace testsupport {

// Shortens the wait for another connection's lock for the scope: for a test that holds a lock on purpose
// and wants the write to give up.
class ScopedBusyTimeout {
public:
    explicit ScopedBusyTimeout(int ms) : was_(TSqliteDatabase::BusyTimeoutMs) { TSqliteDatabase::BusyTimeoutMs = ms; }
    ~ScopedBusyTimeout() { TSqliteDatabase::BusyTimeoutMs = was_; }
    ScopedBusyTimeout(const ScopedBusyTimeout&) = delete;
    ScopedBusyTimeout& operator=(const ScopedBusyTimeout&) = delete;

private:
    int was_;
};

}  // namespace testsupport
