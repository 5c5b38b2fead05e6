#pragma once
// The wait for a call of the client library started without blocking (the room's own; it includes the
// connector's header).
#include <mysql.h>

#include <functional>

namespace mysql {

// Runs the call to its end from the status its start gave: `cont` goes on with what became ready (the
// socket, or the library's own timeout run out), the socket watched in slices of
// Connection::kWaitSliceMs, `hook` (when there is one) told after each slice without an answer how long the
// call has waited.
// The library's timeouts hold as in the blocking call. What the hook throws comes out, the call unfinished.
void Await(MYSQL* db, int status, const std::function<int(int ready)>& cont, const std::function<void(unsigned)>& hook);

}  // namespace mysql
