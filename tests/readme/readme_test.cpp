// The queries the README shows, run as written by the clients it names: the mariadb client on the sample
// firm (the database scripts/run makes, with the test server's credentials in place of the sandbox's), and
// sqlite3 on a terminal's transaction file (an import's backup is one). The cluster section is left out:
// its commands need the cluster's own sandbox.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/process.h"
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

// The words of a command as a shell splits it: at spaces, a double-quoted part one word without its quotes.
std::vector<std::string> Words(const std::string& command) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, any = false;
    for (const char c : command) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) out.push_back(word);
    return out;
}

// Runs the words (the first the program) with an argument list; the exit status and what it wrote.
std::pair<int, std::string> RunWords(std::vector<std::string> words) {
    sys::ChildProcess child;
    const std::string program = words.front();
    words.erase(words.begin());
    if (!child.Start(program, words)) return {-1, program + " did not start"};
    if (!child.WaitFor(30000)) return {-1, program + " did not end"};
    return {child.ExitStatus(), child.Output()};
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
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        std::vector<std::string> words = Words(command);
        int replaced = 0;
        for (std::string& w : words) {
            if (w == "--defaults-extra-file=run/mariadb/client.cnf") w = "--defaults-extra-file=" + (dir / "client.cnf").string();
            else if (w == "Qal001") w = db.Name();
            else continue;
            ++replaced;
        }
        ASSERT_EQ(replaced, 2) << "not the sandbox's client file and database";
        const auto [status, output] = RunWords(words);
        EXPECT_EQ(status, 0) << output;
        EXPECT_GE(std::count(output.begin(), output.end(), '\n'), 2) << "no rows under the names: " << output;
    }
}

TEST(ReadmeExamples, TheBackupsQueryRunsOnATerminalsFile) {
    const std::vector<std::string> commands = Commands(Readme(), "sqlite3");
    ASSERT_FALSE(commands.empty());
    const TempDir dir;
    MakeHandheldFile(dir / "Dbhar002", SalesmanTwosDay());
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        std::vector<std::string> words = Words(command);
        ASSERT_EQ(words.size(), 3u) << "sqlite3, a file and a query";
        words[1] = (dir / "Dbhar002").string();
        const auto [status, output] = RunWords(words);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output, "") << "no rows";
    }
}

}  // namespace
