// The queries the README shows, run as written by the clients it names: the mariadb client on the sample
// firm (the database scripts/run makes, with the test server's credentials in place of the sandbox's), and
// sqlite3 on a terminal's transaction file (an import's backup is one). The cluster section is left out:
// its commands need the cluster's own sandbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/desktop/import/terminal_day.h"
#include "tests/support/business_db.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::TempDir;

std::string Readme() {
    std::string text = testsupport::ReadBytes(testsupport::SourceDir() / "README.md");
    const std::size_t cluster = text.find("### A firm's database on a cluster");
    const std::size_t after = text.find("## What it does not do");
    if (cluster != std::string::npos && after != std::string::npos && after > cluster)
        text.erase(cluster, after - cluster);
    return text;
}

// The commands of the README's code spans that start with `program`.
std::vector<std::string> Commands(const std::string& readme, const std::string& program) {
    std::vector<std::string> out;
    const std::regex span("`(" + program + " [^`]*)`");
    for (std::sregex_iterator i(readme.begin(), readme.end(), span), end; i != end; ++i) out.push_back((*i)[1]);
    return out;
}

void Replace(std::string& s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in: " << s;
    s.replace(at, from.size(), to);
}

struct Ran {
    int status = -1;
    std::string output;
};

Ran Shell(const std::string& command) {
    Ran r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    r.status = ::pclose(p);
    return r;
}

TEST(ReadmeExamples, TheFirmsQueriesRunOnTheSampleFirm) {
    const std::vector<std::string> commands = Commands(Readme(), "mariadb");
    ASSERT_FALSE(commands.empty());
    testsupport::BusinessDb db;
    const testsupport::MySqlServer server = testsupport::ServerFromEnv();
    const TempDir dir;
    testsupport::WriteBytes(dir / "client.cnf", "[client]\nprotocol=tcp\nhost=" + server.host +
                                                    "\nport=" + std::to_string(server.port) + "\nuser=" +
                                                    server.user + "\npassword=" + server.password + "\n");
    for (std::string command : commands) {
        SCOPED_TRACE(command);
        Replace(command, "run/mariadb/client.cnf", (dir / "client.cnf").string());
        Replace(command, " Qal001 ", " " + db.Name() + " ");
        const Ran r = Shell(command);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_GE(std::count(r.output.begin(), r.output.end(), '\n'), 2) << "no rows under the names: " << r.output;
    }
}

TEST(ReadmeExamples, TheBackupsQueryRunsOnATerminalsFile) {
    const std::vector<std::string> commands = Commands(Readme(), "sqlite3");
    ASSERT_FALSE(commands.empty());
    const TempDir dir;
    MakeHandheldFile(dir / "Dbhar002", SalesmanTwosDay());
    for (std::string command : commands) {
        SCOPED_TRACE(command);
        const std::regex file("^sqlite3 (\\S+) ");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(command, m, file));
        command = "sqlite3 " + (dir / "Dbhar002").string() + " " + m.suffix().str();
        const Ran r = Shell(command);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output, "") << "no rows";
    }
}

}  // namespace
