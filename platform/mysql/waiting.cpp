#include "platform/mysql/waiting.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/mysql/mysql.h"

namespace mysql {

void Await(MYSQL* db, int status, const std::function<int(int ready)>& cont, const std::function<void(unsigned)>& hook) {
    unsigned waited = 0;
    while (status != 0) {
        pollfd p{static_cast<int>(mysql_get_socket(db)), 0, 0};
        if (status & MYSQL_WAIT_READ) p.events |= POLLIN;
        if (status & MYSQL_WAIT_WRITE) p.events |= POLLOUT;
        if (status & MYSQL_WAIT_EXCEPT) p.events |= POLLPRI;
        const bool timed = (status & MYSQL_WAIT_TIMEOUT) != 0;
        const unsigned limit = timed ? mysql_get_timeout_value_ms(db) : UINT_MAX;
        int ready = 0;
        for (unsigned spent = 0;;) {
            const unsigned slice = std::min(Connection::kWaitSliceMs, limit - spent);
            const int n = ::poll(&p, 1, static_cast<int>(slice));
            if (n > 0) {
                ready = ((p.revents & POLLIN) ? MYSQL_WAIT_READ : 0) | ((p.revents & POLLOUT) ? MYSQL_WAIT_WRITE : 0) |
                        ((p.revents & POLLPRI) ? MYSQL_WAIT_EXCEPT : 0);
                // An error or a hang-up on the socket: the library reads it and reports the connection lost.
                if (ready == 0) ready = status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE);
                break;
            }
            if (n < 0 && errno == EINTR) continue;
            spent += slice;
            waited += slice;
            if (timed && spent >= limit) {
                ready = MYSQL_WAIT_TIMEOUT;
                break;
            }
            if (hook) hook(waited);
        }
        status = cont(ready);
    }
}

}  // namespace mysql
