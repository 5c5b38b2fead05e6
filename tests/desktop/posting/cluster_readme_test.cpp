// The README's running of a cluster as an administrator reads it: its example node settings are those
// scripts/galera writes for its nodes (the values that name the machine, its folders and its memory
// aside), and the queries it shows run on a node of the firm as written.
#include <map>
#include <set>
#include <sstream>

#include "platform/text/text.h"
#include "platform/ui/testing/driver.h"
#include "tests/desktop/posting/cluster_fixture.h"
#include "tests/desktop/posting/posting_desk.h"
#include "tests/support/temp_dir.h"

namespace {

// The README's part on running a cluster.
std::string RunningACluster() {
    const std::string readme = testsupport::ReadBytes(testsupport::SourceDir() / "README.md");
    const std::size_t from = readme.find("#### Running a cluster");
    const std::size_t to = readme.find("\n## ", from);
    return from == std::string::npos ? std::string() : readme.substr(from, to - from);
}

// The blocks of that language ("```ini" ... "```"), each as its text.
std::vector<std::string> Blocks(const std::string& part, const std::string& language) {
    std::vector<std::string> blocks;
    const std::string open = "```" + language + "\n";
    for (std::size_t at = part.find(open); at != std::string::npos; at = part.find(open, at)) {
        at += open.size();
        const std::size_t end = part.find("```", at);
        blocks.push_back(part.substr(at, end - at));
        at = end;
    }
    return blocks;
}

// The settings of a my.cnf's [mysqld] (name to value; "" for a name alone), comments left out.
std::map<std::string, std::string> Settings(const std::string& cnf) {
    std::map<std::string, std::string> settings;
    std::istringstream lines(cnf);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line[0] == '[') continue;
        const std::size_t eq = line.find('=');
        settings[line.substr(0, eq)] = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    }
    return settings;
}

// The names of the options in wsrep_provider_options ("a=1;b=2" in quotes).
std::set<std::string> OptionNames(std::string options) {
    std::set<std::string> names;
    if (options.size() >= 2 && options.front() == '"') options = options.substr(1, options.size() - 2);
    std::istringstream parts(options);
    for (std::string part; std::getline(parts, part, ';');) names.insert(part.substr(0, part.find('=')));
    return names;
}

}  // namespace

TEST_F(ClusterPostingTest, TheReadmesNodeSettingsAreThoseScriptsGaleraWritesAndItsQueriesRunOnANode) {
    const std::string part = RunningACluster();
    ASSERT_FALSE(part.empty()) << "README.md has no \"#### Running a cluster\"";
    const std::vector<std::string> ini = Blocks(part, "ini");
    ASSERT_EQ(ini.size(), 1u);
    const auto shown = Settings(ini[0]);
    const auto written = Settings(testsupport::ReadBytes(std::string(std::getenv("VORKA_GALERA_DIR")) + "/node1/my.cnf"));
    // What names the machine, its folders and its memory is the office's own.
    const std::set<std::string> own = {"user", "datadir", "tmpdir", "socket", "pid-file", "log-error", "port",
                                       "bind-address", "innodb_buffer_pool_size", "innodb_log_file_size",
                                       "wsrep_cluster_name", "wsrep_cluster_address", "wsrep_node_name",
                                       "wsrep_node_address", "wsrep_provider_options", "wsrep_sst_receive_address"};
    for (const auto& [name, value] : written) {
        const auto s = shown.find(name);
        if (s == shown.end()) {
            ADD_FAILURE() << "scripts/galera writes " << name << ", the README's example does not";
        } else if (!own.count(name)) {
            EXPECT_EQ(s->second, value) << name;
        }
    }
    for (const auto& [name, value] : shown) EXPECT_TRUE(written.count(name)) << "the README shows " << name << ", scripts/galera writes it not";
    EXPECT_EQ(OptionNames(shown.at("wsrep_provider_options")), OptionNames(written.at("wsrep_provider_options")));

    // The queries, through node 2, in a firm with one posting.
    auto db = Firm();
    {
        PostingDesk desk(nodes.at(0), db->Name(), 2);
        desk.Post();
    }
    mysql::Connection c;
    Through(c, *db, 2);
    std::vector<std::string> statements;
    for (const std::string& block : Blocks(part, "sql")) {
        std::istringstream lines(block);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) statements.push_back(line.substr(0, line.rfind(';')));
    }
    ASSERT_EQ(statements.size(), 4u);
    std::vector<std::string> answers;
    for (const std::string& sql : statements) {
        mysql::Query q(&c);
        q.SetSQL(sql);
        q.Open();
        std::string rows;
        for (q.First(); !q.Eof(); q.Next()) {
            rows += rows.empty() ? "" : " ";
            for (int f = 0; f < q.FieldCount(); ++f) rows += (f > 0 ? "=" : "") + q.Fields(f).AsString();
        }
        answers.push_back(rows);
    }
    for (const char* well : {"wsrep_cluster_size=3", "wsrep_cluster_status=Primary", "wsrep_local_state_comment=Synced",
                             "wsrep_ready=ON"})
        EXPECT_NE(answers[0].find(well), std::string::npos) << answers[0];
    for (const char* counted : {"wsrep_local_bf_aborts=", "wsrep_local_cert_failures="})
        EXPECT_NE(answers[1].find(counted), std::string::npos) << answers[1];
    EXPECT_EQ(answers[2], "1") << "the firm's count of postings";
    EXPECT_EQ(answers[3], "") << "posted tables not InnoDB";
    db->Execute("Alter table FHAR engine=MyISAM");
    mysql::Query q(&c);
    q.SetSQL(statements[3]);
    q.Open();
    q.First();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(text::UpperCase(q.Fields(0).AsString()), "FHAR");
}
