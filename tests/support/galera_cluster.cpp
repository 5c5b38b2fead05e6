#include "tests/support/galera_cluster.h"

#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/system/process.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        throw std::runtime_error(std::string(name) + " not set: the cluster tests need the cluster of scripts/galera");
    return v;
}

bool Alive(pid_t pid) {
    const std::string stat = ReadBytes("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// A statement on a node with a connection of its own, which gives up on a node that does not answer;
// the first value of its first row (a statement without rows: "").
std::string Ask(const MySqlServer& node, const std::string& sql, bool rows = true) {
    mysql::Connection c;
    Configure(c, "", node);
    c.SetAnswerTimeout(5);
    mysql::Query q(&c);
    q.SetSQL(sql);
    if (!rows) {
        q.Execute();
        return {};
    }
    q.Open();
    q.First();
    return q.Eof() ? std::string() : q.Fields(0).AsString();
}

template <class Done>
bool WaitUntil(std::chrono::seconds longest, Done done) {
    const auto end = std::chrono::steady_clock::now() + longest;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

}  // namespace

GaleraCluster::GaleraCluster()
    : dir_(Env("VORKA_GALERA_DIR")), nodes_(ClusterFromEnv()), killed_(nodes_.size()), cutOff_(nodes_.size()) {}

GaleraCluster::~GaleraCluster() {
    for (int n = 1; n <= static_cast<int>(nodes_.size()); ++n) {
        try {
            if (cutOff_[n - 1]) Reconnect(n);
            if (killed_[n - 1]) Rejoin(n);
        } catch (const std::exception&) {
            // The next test's check of the cluster says what is wrong.
        }
    }
}

void GaleraCluster::Kill(int n) {
    const pid_t pid = static_cast<pid_t>(std::stol(ReadBytes(dir_ + "/node" + std::to_string(n) + "/mariadbd.pid")));
    killed_[n - 1] = true;
    ::kill(pid, SIGKILL);
    if (!WaitUntil(std::chrono::seconds(10), [&] { return !Alive(pid); }))
        throw std::runtime_error("node " + std::to_string(n) + " did not die");
}

void GaleraCluster::Rejoin(int n) {
    const std::string script = (SourceDir() / "scripts" / "galera").string();
    if (sys::RunProgramAndWait(script, {"rejoin", dir_, std::to_string(n)}) != 0)
        throw std::runtime_error("node " + std::to_string(n) + " did not rejoin the cluster (scripts/galera rejoin)");
    killed_[n - 1] = false;
}

void GaleraCluster::Restart() {
    const std::string script = (SourceDir() / "scripts" / "galera").string();
    if (sys::RunProgramAndWait(script, {"restart", dir_}) != 0)
        throw std::runtime_error("the cluster did not start again (scripts/galera restart)");
    killed_.assign(killed_.size(), false);
}

void GaleraCluster::CutOff(int n) {
    cutOff_[n - 1] = true;
    Ask(Node(n), "Set global wsrep_provider_options='gmcast.isolate=1'", false);
    const bool apart = WaitUntil(std::chrono::seconds(60), [&] {
        if (Status(n, "wsrep_cluster_status") != "non-Primary") return false;
        for (int other = 1; other <= static_cast<int>(nodes_.size()); ++other)
            if (other != n && (Status(other, "wsrep_cluster_status") != "Primary" ||
                               Status(other, "wsrep_cluster_size") != std::to_string(nodes_.size() - 1)))
                return false;
        return true;
    });
    if (!apart) throw std::runtime_error("node " + std::to_string(n) + " did not leave the primary component");
}

void GaleraCluster::Reconnect(int n) {
    Ask(Node(n), "Set global wsrep_provider_options='gmcast.isolate=0'", false);
    if (!Whole()) throw std::runtime_error("node " + std::to_string(n) + " did not come back into the cluster");
    cutOff_[n - 1] = false;
}

std::string GaleraCluster::Status(int n, const std::string& variable) const {
    try {
        return Ask(Node(n), "Select VARIABLE_VALUE from information_schema.GLOBAL_STATUS where VARIABLE_NAME=" +
                                mysql::QuoteText(variable));
    } catch (const mysql::EMySqlError&) {
        return {};
    }
}

long long GaleraCluster::Conflicts() const {
    long long all = 0;
    for (int n = 1; n <= static_cast<int>(nodes_.size()); ++n)
        for (const char* v : {"wsrep_local_cert_failures", "wsrep_local_bf_aborts"}) {
            const std::string s = Status(n, v);
            if (!s.empty()) all += std::stoll(s);
        }
    return all;
}

bool GaleraCluster::Whole(std::chrono::seconds longest) const {
    return WaitUntil(longest, [&] {
        for (int n = 1; n <= static_cast<int>(nodes_.size()); ++n)
            if (Status(n, "wsrep_local_state_comment") != "Synced" ||
                Status(n, "wsrep_cluster_size") != std::to_string(nodes_.size()))
                return false;
        return true;
    });
}

}  // namespace testsupport
