// The server's named locks (GET_LOCK), over the layer's own queries.
#include "platform/mysql/mysql.h"

namespace mysql {

bool NamedLock::TryFor(unsigned seconds) {
    if (held_) return true;
    Query q(&connection_);
    q.SetSQL("Select GET_LOCK(" + name_ + ", " + std::to_string(seconds) + ") as GOT");
    q.Open();
    held_ = q.FieldByName("GOT").AsInteger() == 1;
    return held_;
}

long long NamedLock::Holder() {
    Query q(&connection_);
    q.SetSQL("Select IS_USED_LOCK(" + name_ + ") as HOLDER");
    q.Open();
    return q.FieldByName("HOLDER").AsInteger();
}

void NamedLock::Release() {
    if (!held_) return;
    held_ = false;
    if (!connection_.Connected()) return;  // the session that held it is gone, and the lock with it
    Command c(&connection_);
    c.SetSQL("Do RELEASE_LOCK(" + name_ + ")");
    c.Execute();
}

NamedLock::~NamedLock() {
    try {
        Release();
    } catch (const EMySqlError&) {
        // The session is broken; the server lets the lock go when it ends.
    }
}

}  // namespace mysql
