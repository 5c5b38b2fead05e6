#include "tests/support/own_server.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/system/process.h"

namespace testsupport {

namespace {

std::string Script() { return (SourceDir() / "scripts" / "mariadb").string(); }

std::string Folder(const TempDir& dir) { return (dir.path() / "server").string(); }

std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> out;
    std::string bytes = ReadBytes(file), line;
    for (char c : bytes) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

std::vector<std::string> StartArgs(const TempDir& dir, const std::string& mode) {
    std::vector<std::string> args = {"start", Folder(dir)};
    if (!mode.empty()) args.push_back(mode);
    return args;
}

}  // namespace

OwnServer::OwnServer(bool durable) : OwnServer(durable ? "durable" : "") {}

OwnServer::OwnServer(const char* mode) : mode_(mode) {
    // A fresh server's install or first start can fail for reasons of the machine under load, which are not
    // what the test is about: a fresh folder is tried again before the test gives up, naming the errors.
    std::string errors;
    bool started = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        started = sys::RunProgramAndWait(Script(), StartArgs(dir_, mode_)) == 0;
        if (started) break;
        for (const std::string& line : Lines(Folder(dir_) + "/mariadbd.log"))
            if (line.find("ERROR") != std::string::npos) errors += "\n  " + line;
        sys::RunProgramAndWait(Script(), {"stop", Folder(dir_)});
        std::filesystem::remove_all(Folder(dir_));
    }
    if (!started) throw std::runtime_error("the test's own MariaDB server did not start three times:" + errors);
    try {
        ReadPidAndEnv();
    } catch (...) {
        sys::RunProgramAndWait(Script(), {"stop", Folder(dir_)});
        throw;
    }
}

void OwnServer::ReadPidAndEnv() {
    pid_ = static_cast<pid_t>(std::stol(Lines(Folder(dir_) + "/mariadbd.pid").at(0)));
    for (const std::string& line : Lines(Folder(dir_) + "/env")) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        if (std::none_of(saved_.begin(), saved_.end(), [&](const auto& s) { return s.first == name; })) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        ::setenv(name.c_str(), line.substr(eq + 1).c_str(), 1);
    }
}

void OwnServer::Kill() {
    ::kill(pid_, SIGKILL);
    // Gone once the kernel has ended it (a process no one has reaped yet is a zombie, its sockets closed).
    for (int i = 0; i < 5000; ++i) {
        const std::string stat = ReadBytes("/proc/" + std::to_string(pid_) + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    throw std::runtime_error("the test's own MariaDB server did not die");
}

void OwnServer::Restart() {
    const std::string port = ReadBytes(Folder(dir_) + "/port");
    if (sys::RunProgramAndWait(Script(), StartArgs(dir_, mode_)) != 0)
        throw std::runtime_error("the test's own MariaDB server did not start again on its folder");
    // The connections the test made before know the old port only.
    if (ReadBytes(Folder(dir_) + "/port") != port)
        throw std::runtime_error("the test's own MariaDB server came back on another port (its own was taken)");
    ReadPidAndEnv();
}

OwnServer::~OwnServer() {
    Resume();
    EndWatch();
    sys::RunProgramAndWait(Script(), {"stop", Folder(dir_)});
    for (const auto& [name, value] : saved_) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

void OwnServer::Pause(std::chrono::seconds longest) {
    EndWatch();
    resumed_ = false;
    ranOut_ = false;
    ::kill(pid_, SIGSTOP);
    watch_ = std::thread([this, longest] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!wake_.wait_for(lock, longest, [this] { return resumed_; })) {
            ranOut_ = true;
            ::kill(pid_, SIGCONT);
        }
    });
    // Stopped once the kernel says so, not when the signal was sent.
    for (int i = 0; i < 1000; ++i) {
        const std::string stat = ReadBytes("/proc/" + std::to_string(pid_) + "/stat");
        const std::size_t close = stat.rfind(')');
        if (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T') return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    throw std::runtime_error("the test's own MariaDB server did not stop");
}

void OwnServer::Resume() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resumed_ = true;
    }
    wake_.notify_all();
    ::kill(pid_, SIGCONT);
}

void OwnServer::EndWatch() {
    if (!watch_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        resumed_ = true;
    }
    wake_.notify_all();
    watch_.join();
}

}  // namespace testsupport
