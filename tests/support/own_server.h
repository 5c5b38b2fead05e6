#pragma once
// A private MariaDB server of one test's own (scripts/mariadb in a fresh folder), for a test that stops
// its process: the shared server of scripts/test serves the other tests at the same time and is never
// stopped. While it lives the VORKA_MYSQL_* variables name it, so that a BusinessDb made after it is a
// database on it.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

class OwnServer {
public:
    // Durable: a commit answered survives the server's own crash (scripts/mariadb start DIR durable).
    explicit OwnServer(bool durable = false);  // throws when the server does not come up
    // A server of that mode of scripts/mariadb ("primary", "replica").
    explicit OwnServer(const char* mode);
    ~OwnServer();  // continues it, stops it and puts the variables back
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // The server's process stopped (SIGSTOP) and continued (SIGCONT), as a hung server is and comes back.
    // A pause ends by itself after `longest`, so that a program that would wait without end comes back and
    // its test fails instead of hanging. Pause can be called from the statement observer, on the thread of
    // the program under test.
    void Pause(std::chrono::seconds longest = std::chrono::seconds(30));
    void Resume();
    // Whether the pause ran to its end, continued by the watch rather than by Resume.
    bool PauseRanOut() const { return ranOut_; }
    // The server's process killed (SIGKILL), as a crash or the power of its machine ends it; back once it is
    // gone. From any process of the test (a walk's child too).
    void Kill();
    // Started again on the same folder, as the office starts it after a crash (its own recovery runs); the
    // VORKA_MYSQL_* variables name it again. Throws when it does not come up.
    void Restart();

private:
    void EndWatch();
    void ReadPidAndEnv();

    std::string mode_;

    TempDir dir_;
    pid_t pid_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool resumed_ = false;
    bool ranOut_ = false;
    std::thread watch_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testsupport
