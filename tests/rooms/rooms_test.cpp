// The rooms of the tree: Qt only in platform/qt, MariaDB only in platform/mysql and bench/ (a benchmark's
// limit reads the server with the client library alone, without the programs' wrapper), the programs
// never include each other, and platform/ and common/ know nothing of the programs. Tests follow the
// rule of the room they mirror (tests/platform/qt may include Qt).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char* const kRooms[] = {"platform", "common", "desktop", "handheld", "uploader", "tools", "bench", "tests"};
const char* const kPrograms[] = {"desktop/", "handheld/", "uploader/"};

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Every include that breaks a room rule, as "file: header".
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    static const std::regex qt(R"(^(Qt[A-Za-z]*/.*|Q[A-Z][A-Za-z]*|Qt[A-Za-z]*)$)");
    static const std::regex mariadb(R"(^(mysql[a-z_]*\.h|mariadb[a-z_]*\.h|mysql/.*|mariadb/.*|errmsg\.h)$)");
    std::vector<std::string> out;
    for (const char* room : kRooms) {
        if (!fs::is_directory(root / room)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / room)) {
            std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".cc")) continue;
            std::string file = e.path().lexically_relative(root).generic_string();
            std::string home = StartsWith(file, "tests/") ? file.substr(6) : file;  // the room it belongs to
            std::ifstream in(e.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include)) continue;
                std::string h = m[1];
                bool bad = (std::regex_match(h, qt) && !StartsWith(home, "platform/qt/")) ||
                           (std::regex_match(h, mariadb) && !StartsWith(home, "platform/mysql/") && !StartsWith(home, "bench/"));
                for (const char* program : kPrograms) {
                    bool inProgram = false;
                    for (const char* p : kPrograms) inProgram |= StartsWith(home, p);
                    if (StartsWith(h, program) && !StartsWith(home, program) &&
                        (inProgram || StartsWith(home, "platform/") || StartsWith(home, "common/")))
                        bad = true;
                }
                if (bad) out.push_back(file + ": " + h);
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(Rooms, ScannerFindsEveryKindOfBreach) {
    testsupport::TempDir tmp;
    auto put = [&](const std::string& file, const std::string& text) { testsupport::WriteBytes(tmp / file, text); };
    put("platform/qt/host.cpp", "#include <QWidget>\n#include <QtWidgets/QLabel>\n");
    put("platform/mysql/conn.cpp", "#include <mysql.h>\n#include <mariadb/mysql.h>\n");
    put("tests/platform/qt/host_test.cpp", "#include <QApplication>\n");
    put("desktop/forms/ok.cpp", "#include \"common/sqlite/quote.h\"\n#include \"desktop/exchange/x.h\"\n#include <queue>\n");
    put("desktop/forms/a.cpp", "#include <QString>\n  #  include \"handheld/sales/fvorka2.h\"\n");
    put("handheld/b.cpp", "#include <mysql.h>\n#include \"desktop/forms/fvund1.h\"\n");
    put("platform/ui/c.h", "#include \"uploader/u.h\"\n#include <QtCore/qglobal.h>\n");
    put("common/sqlite/d.cpp", "#include \"handheld/x.h\"\n");
    put("tests/desktop/e_test.cpp", "#include \"handheld/shell/fvorka1.h\"\n");
    put("tools/f.cpp", "#include <mariadb/errmsg.h>\n#include <mysqld_error.h>\n#include <mariadb_version.h>\n");
    put("desktop/g.cpp", "// #include <QWidget> mentioned in a comment\n");
    put("bench/limit.cpp", "#include <mysql.h>\n#include <QString>\n");
    EXPECT_EQ(Violations(tmp.path()), (std::vector<std::string>{
                                          "bench/limit.cpp: QString",
                                          "common/sqlite/d.cpp: handheld/x.h",
                                          "desktop/forms/a.cpp: QString",
                                          "desktop/forms/a.cpp: handheld/sales/fvorka2.h",
                                          "handheld/b.cpp: desktop/forms/fvund1.h",
                                          "handheld/b.cpp: mysql.h",
                                          "platform/ui/c.h: QtCore/qglobal.h",
                                          "platform/ui/c.h: uploader/u.h",
                                          "tests/desktop/e_test.cpp: handheld/shell/fvorka1.h",
                                          "tools/f.cpp: mariadb/errmsg.h",
                                          "tools/f.cpp: mariadb_version.h",
                                          "tools/f.cpp: mysqld_error.h",
                                      }));
}

TEST(Rooms, SourceTreeKeepsItsRooms) {
    const char* src = std::getenv("VORKA_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "VORKA_SOURCE_DIR is not set";
    ASSERT_TRUE(fs::is_directory(fs::path(src) / "platform"));
    std::vector<std::string> v = Violations(src);
    std::string all;
    for (const std::string& s : v) all += "\n  " + s;
    EXPECT_TRUE(v.empty()) << "includes outside their room:" << all;
}
