// The rooms of the tree: Qt only in platform/qt, MariaDB only in platform/mysql and bench/ (a benchmark's
// limit reads the server with the client library alone, without the programs' wrapper), the programs
// never include each other, and platform/ and common/ know nothing of the programs. Tests follow the
// rule of the room they mirror (tests/platform/qt may include Qt).
//
// Inside a program the rooms are layered: each program's rooms are declared once below (kProgramRooms),
// bottom first, with the rooms each may use; the program's own files are checked against them, and its
// library graph (read from the rooms' CMakeLists.txt) must have no cycle and must link platform_ui only
// from its screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/rooms/source_tree.h"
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
        for (const std::string& file : rooms::FilesOf(root, {room})) {
            if (!rooms::IsSource(file)) continue;
            std::string home = StartsWith(file, "tests/") ? file.substr(6) : file;  // the room it belongs to
            rooms::ForEachLine(root / file, [&](size_t, const std::string& line) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) return;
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
            });
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// ---- the layers inside a program ------------------------------------------------------------------------

struct Room {
    std::string folder;              // "desktop/exchange": its files and its library
    std::vector<std::string> below;  // the rooms of its program it may include and link
    bool screen = false;             // it may include platform/ui (and platform/qt) and link platform_ui
};

struct ProgramRooms {
    std::string folder;      // "desktop"
    std::string executable;  // "Qesp": the program's target, whose libraries must form no cycle
    std::vector<Room> rooms;
};

// Bottom first. A room uses itself, the rooms it names and the shared rooms (platform/, common/).
const std::vector<ProgramRooms> kProgramRooms = {
    {"handheld",
     "pvorka",
     {
         {"handheld/day", {}},                          // the day's settings and the last customer: records
         {"handheld/document", {"handheld/day"}},       // the sales document and its money
         {"handheld/storage", {"handheld/document", "handheld/day"}},  // what the day's files store
         {"handheld/print", {"handheld/storage", "handheld/document", "handheld/day"}},  // the printouts
         {"handheld/lists", {"handheld/print", "handheld/storage", "handheld/document", "handheld/day"}},  // rows
         {"handheld/screen", {"handheld/print", "handheld/day"}, true},  // what every form shares on screen
         {"handheld/reports", {"handheld/screen", "handheld/lists", "handheld/print", "handheld/storage",
                               "handheld/document", "handheld/day"}, true},
         {"handheld/collections",
          {"handheld/reports", "handheld/screen", "handheld/lists", "handheld/print", "handheld/storage",
           "handheld/document", "handheld/day"},
          true},
         {"handheld/sales",
          {"handheld/collections", "handheld/screen", "handheld/lists", "handheld/print", "handheld/storage",
           "handheld/document", "handheld/day"},
          true},
         {"handheld/shell",  // the main form and menu, which opens every other form
          {"handheld/sales", "handheld/collections", "handheld/reports", "handheld/screen", "handheld/lists",
           "handheld/print", "handheld/storage", "handheld/document", "handheld/day"},
          true},
         {"handheld", {"handheld/shell"}, true},  // main.cpp
     }},
    {"uploader",
     "vorkaterm",
     {
         {"uploader/upload", {}},                          // the upload and its settings: plain values in and out
         {"uploader/forms", {"uploader/upload"}, true},   // the form
         {"uploader", {"uploader/forms"}, true},          // main.cpp
     }},
    {"desktop",
     "Qesp",
     {
         {"desktop/settings", {}},                     // the settings files of the start folder
         {"desktop/exchange", {"desktop/settings"}},  // the export, the review load, the posting
         {"desktop/reports", {"desktop/exchange"}},   // the printed review list
         {"desktop/forms", {"desktop/reports", "desktop/exchange", "desktop/settings"}, true},  // the windows
         {"desktop", {"desktop/forms"}, true},        // main.cpp
     }},
};

const Room* RoomOf(const ProgramRooms& program, const std::string& folder) {
    for (const Room& r : program.rooms)
        if (r.folder == folder) return &r;
    return nullptr;
}

// The room folder an include names ("desktop/forms" of "desktop/forms/fvund3.h").
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Every include of a program's files that runs against its layers, as "file: header (why)".
std::vector<std::string> LayerViolations(const fs::path& root, const std::vector<ProgramRooms>& programs) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    for (const ProgramRooms& program : programs) {
        for (const std::string& file : rooms::FilesOf(root, program.folder)) {
            if (!rooms::IsSource(file)) continue;
            const Room* room = RoomOf(program, FolderOf(file));
            if (!room) {
                out.push_back(file + ": in no declared room");
                continue;
            }
            rooms::ForEachLine(root / file, [&](size_t, const std::string& line) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) return;
                const std::string h = m[1];
                const std::string to = FolderOf(h);
                if ((StartsWith(h, "platform/ui/") || StartsWith(h, "platform/qt/")) && !room->screen)
                    out.push_back(file + ": " + h + " (" + room->folder + " is no screen)");
                if (!StartsWith(h, program.folder + "/") || to == room->folder) return;
                if (!RoomOf(program, to)) {
                    out.push_back(file + ": " + h + " (no declared room " + to + ")");
                } else if (std::find(room->below.begin(), room->below.end(), to) == room->below.end()) {
                    out.push_back(file + ": " + h + " (" + room->folder + " may not use " + to + ")");
                }
            });
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The targets of the tree's CMakeLists.txt files and what each links, as the house's commands name them:
// vorka_library(name DEPS ...), add_library, add_executable and target_link_libraries. Variables and
// generator expressions are passed over.
struct Targets {
    std::map<std::string, std::vector<std::string>> deps;  // target -> the targets it links
    std::map<std::string, std::string> folder;             // target -> the folder that defines it
};

Targets ReadTargets(const fs::path& root) {
    Targets t;
    static const std::regex command(R"re(([A-Za-z_]+)\s*\(([^()]*)\))re");
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().filename() != "CMakeLists.txt") continue;
        const std::string folder = FolderOf(e.path().lexically_relative(root).generic_string() );
        if (StartsWith(folder, "build")) continue;
        std::ifstream in(e.path());
        std::string text, line;
        while (std::getline(in, line)) text += line.substr(0, line.find('#')) + "\n";
        for (std::sregex_iterator it(text.begin(), text.end(), command), end; it != end; ++it) {
            const std::string name = (*it)[1];
            std::istringstream words((*it)[2].str());
            std::vector<std::string> args;
            for (std::string w; words >> w;)
                if (w.find('$') == std::string::npos) args.push_back(w);
            if (args.empty()) continue;
            std::vector<std::string>* into = nullptr;
            if (name == "vorka_library" || name == "add_library" || name == "add_executable") {
                t.folder[args[0]] = folder;
                into = &t.deps[args[0]];
                if (name != "vorka_library") continue;
            } else if (name == "target_link_libraries") {
                into = &t.deps[args[0]];
            } else {
                continue;
            }
            for (std::size_t i = 1; i < args.size(); ++i) {
                const std::string& a = args[i];
                if (a == "DEPS" || a == "PUBLIC" || a == "PRIVATE" || a == "INTERFACE") continue;
                into->push_back(a);
            }
        }
    }
    return t;
}

// Each cycle among the libraries the target reaches, as "a -> b -> a"; each cycle once.
std::vector<std::string> Cycles(const Targets& t, const std::string& from) {
    std::vector<std::string> out;
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& n) {
        const auto on = std::find(path.begin(), path.end(), n);
        if (on != path.end()) {
            std::string c;
            for (auto it = on; it != path.end(); ++it) c += *it + " -> ";
            out.push_back(c + n);
            return;
        }
        if (done.count(n)) return;
        path.push_back(n);
        const auto d = t.deps.find(n);
        if (d != t.deps.end())
            for (const std::string& next : d->second) visit(next);
        path.pop_back();
        done.insert(n);
    };
    visit(from);
    return out;
}

// Everything the target links, through every library between (the target itself only through a cycle).
std::set<std::string> Reached(const Targets& t, const std::string& target) {
    std::set<std::string> reached;
    const auto first = t.deps.find(target);
    std::vector<std::string> todo = first == t.deps.end() ? std::vector<std::string>() : first->second;
    while (!todo.empty()) {
        const std::string n = todo.back();
        todo.pop_back();
        if (!reached.insert(n).second) continue;
        const auto d = t.deps.find(n);
        if (d != t.deps.end()) todo.insert(todo.end(), d->second.begin(), d->second.end());
    }
    return reached;
}

// What the programs' libraries link against their layers: a cycle, a room's link to a room it may not
// use, platform_ui reached from a room that is no screen.
std::vector<std::string> LinkViolations(const fs::path& root, const std::vector<ProgramRooms>& programs) {
    const Targets t = ReadTargets(root);
    std::vector<std::string> out;
    auto roomOfTarget = [&](const ProgramRooms& p, const std::string& target) -> const Room* {
        const auto f = t.folder.find(target);
        return f == t.folder.end() ? nullptr : RoomOf(p, f->second);
    };
    for (const ProgramRooms& p : programs) {
        if (!t.folder.count(p.executable)) continue;
        for (const std::string& c : Cycles(t, p.executable)) out.push_back(p.executable + ": cycle " + c);
        for (const auto& [target, folder] : t.folder) {
            const Room* room = RoomOf(p, folder);
            if (!room) continue;
            for (const std::string& dep : t.deps.at(target)) {
                const Room* to = roomOfTarget(p, dep);
                if (to && to != room && std::find(room->below.begin(), room->below.end(), to->folder) == room->below.end())
                    out.push_back(target + ": links " + dep + " (" + room->folder + " may not use " + to->folder + ")");
            }
            if (room->screen) continue;
            const std::set<std::string> reached = Reached(t, target);
            for (const char* ui : {"platform_ui", "platform_qt"})
                if (reached.count(ui)) out.push_back(target + ": reaches " + ui + " (" + room->folder + " is no screen)");
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// ---- the shared rooms ------------------------------------------------------------------------------------

// The rooms below every program: they serve all three and know none of them. bench/ and tests/ stand above
// the programs they measure and drive.
const char* const kSharedRooms[] = {"platform/", "common/", "tools", "tests/support"};
const char* const kExecutables[] = {"Qesp", "pvorka", "vorkaterm"};

bool InFolder(const std::string& folder, const std::string& room) {
    return room.back() == '/' ? StartsWith(folder, room) : folder == room || StartsWith(folder, room + "/");
}

// What the libraries of the shared rooms and the three programs link against the rooms: a cycle among the
// shared rooms' libraries, a shared room reaching a program's library, a program reaching a library made
// for the tests (a testing room's, the tests' own, GoogleTest, Qt's test library).
std::vector<std::string> SharedRoomViolations(const fs::path& root) {
    Targets t = ReadTargets(root);
    auto folderOf = [&](const std::string& target) {
        const auto f = t.folder.find(target);
        return f == t.folder.end() ? std::string() : f->second;
    };
    std::vector<std::string> out;
    std::vector<std::string> shared;
    for (const auto& [target, folder] : t.folder)
        for (const char* room : kSharedRooms)
            if (InFolder(folder, room)) shared.push_back(target);
    for (const std::string& target : shared)
        for (const std::string& n : Reached(t, target))
            for (const char* program : kPrograms)
                if (InFolder(folderOf(n), program))
                    out.push_back(target + ": reaches " + n + " (" + folderOf(n) + " is a program's room)");
    // From one root over them all, each cycle is named once.
    const std::string all = "(the shared rooms)";
    t.deps[all] = shared;
    for (const std::string& c : Cycles(t, all)) out.push_back("cycle " + c);
    for (const char* program : kExecutables) {
        if (!t.folder.count(program)) {
            out.push_back(std::string(program) + ": no such program");
            continue;
        }
        for (const std::string& n : Reached(t, program)) {
            const std::string folder = folderOf(n);
            const bool forTests = StartsWith(folder, "tests/") || fs::path(folder).filename() == "testing" ||
                                  StartsWith(n, "GTest::") || n == "Qt6::Test";
            if (forTests) out.push_back(std::string(program) + ": reaches " + n + " (made for the tests)");
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Lines(const std::vector<std::string>& v) {
    std::string all;
    for (const std::string& s : v) all += "\n  " + s;
    return all;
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
    EXPECT_TRUE(v.empty()) << "includes outside their room:" << Lines(v);
    const std::vector<std::string> includes = LayerViolations(src, kProgramRooms);
    EXPECT_TRUE(includes.empty()) << "includes against the layers:" << Lines(includes);
    const std::vector<std::string> links = LinkViolations(src, kProgramRooms);
    EXPECT_TRUE(links.empty()) << "libraries against the layers:" << Lines(links);
}

// A small program of three rooms with every kind of breach of its layers, in its files and its libraries.
TEST(Rooms, LayerCheckFindsIncludesAndLinksAgainstTheLayers) {
    testsupport::TempDir tmp;
    auto put = [&](const std::string& file, const std::string& text) { testsupport::WriteBytes(tmp / file, text); };
    const std::vector<ProgramRooms> rules = {
        {"prog", "Prog", {{"prog/records", {}}, {"prog/engine", {"prog/records"}}, {"prog/screens", {"prog/engine", "prog/records"}, true}}}};
    put("prog/records/r.h", "#include \"platform/text/text.h\"\n#include \"prog/engine/e.h\"\n");
    put("prog/engine/e.cpp", "#include \"prog/records/r.h\"\n#include \"platform/ui/form.h\"\n#include \"prog/odd/x.h\"\n");
    put("prog/screens/s.cpp", "#include \"prog/engine/e.h\"\n#include \"platform/ui/form.h\"\n");
    put("prog/stray/t.cpp", "\n");
    put("prog/records/CMakeLists.txt", "vorka_library(prog_records DEPS platform_text)\n");
    put("prog/engine/CMakeLists.txt", "vorka_library(prog_engine DEPS prog_records\n  prog_screens) # a cycle\n");
    put("prog/screens/CMakeLists.txt", "vorka_library(prog_screens DEPS prog_engine platform_ui)\n"
                                       "add_executable(Prog main.cpp)\ntarget_link_libraries(Prog PRIVATE prog_screens)\n");
    put("platform/ui/CMakeLists.txt", "vorka_library(platform_ui DEPS platform_text)\n");
    EXPECT_EQ(LayerViolations(tmp.path(), rules), (std::vector<std::string>{
                                                      "prog/engine/e.cpp: platform/ui/form.h (prog/engine is no screen)",
                                                      "prog/engine/e.cpp: prog/odd/x.h (no declared room prog/odd)",
                                                      "prog/records/r.h: prog/engine/e.h (prog/records may not use prog/engine)",
                                                      "prog/stray/t.cpp: in no declared room",
                                                  }));
    EXPECT_EQ(LinkViolations(tmp.path(), rules), (std::vector<std::string>{
                                                     "Prog: cycle prog_screens -> prog_engine -> prog_screens",
                                                     "prog_engine: links prog_screens (prog/engine may not use prog/screens)",
                                                     "prog_engine: reaches platform_ui (prog/engine is no screen)",
                                                 }));
}

// Shared rooms in a cycle and reaching a program's room; the programs reaching what the tests link.
TEST(Rooms, SharedRoomCheckFindsCyclesProgramLinksAndTestLibraries) {
    testsupport::TempDir tmp;
    auto put = [&](const std::string& file, const std::string& text) { testsupport::WriteBytes(tmp / file, text); };
    put("platform/text/CMakeLists.txt", "vorka_library(platform_text)\n");
    put("platform/files/CMakeLists.txt", "vorka_library(platform_files DEPS platform_text platform_system)\n");
    put("platform/system/CMakeLists.txt", "vorka_library(platform_system DEPS platform_text\n  platform_files)\n");
    put("platform/ui/CMakeLists.txt", "vorka_library(platform_ui DEPS platform_text)\n");
    put("platform/ui/testing/CMakeLists.txt", "vorka_library(platform_ui_testing DEPS platform_ui GTest::gtest)\n");
    put("common/sqlite/CMakeLists.txt", "vorka_library(common_sqlite DEPS platform_text desktop_settings)\n");
    put("tools/CMakeLists.txt", "add_library(tools_copy STATIC copy_tool.cpp)\ntarget_link_libraries(tools_copy PUBLIC common_sqlite)\n");
    put("tests/support/CMakeLists.txt", "add_library(testsupport STATIC a.cpp)\ntarget_link_libraries(testsupport PUBLIC GTest::gtest)\n");
    put("desktop/settings/CMakeLists.txt", "vorka_library(desktop_settings DEPS platform_files)\n");
    put("desktop/CMakeLists.txt", "add_executable(Qesp main.cpp)\ntarget_link_libraries(Qesp PRIVATE desktop_settings platform_ui)\n");
    put("handheld/CMakeLists.txt", "vorka_library(handheld_shell DEPS platform_ui_testing)\nadd_executable(pvorka main.cpp)\n"
                                   "target_link_libraries(pvorka PRIVATE handheld_shell)\n");
    put("uploader/CMakeLists.txt", "add_executable(vorkaterm main.cpp)\ntarget_link_libraries(vorkaterm PRIVATE testsupport Qt6::Test)\n");
    EXPECT_EQ(SharedRoomViolations(tmp.path()),
              (std::vector<std::string>{
                  "common_sqlite: reaches desktop_settings (desktop/settings is a program's room)",
                  "cycle platform_files -> platform_system -> platform_files",
                  "pvorka: reaches GTest::gtest (made for the tests)",
                  "pvorka: reaches platform_ui_testing (made for the tests)",
                  "tools_copy: reaches desktop_settings (desktop/settings is a program's room)",
                  "vorkaterm: reaches GTest::gtest (made for the tests)",
                  "vorkaterm: reaches Qt6::Test (made for the tests)",
                  "vorkaterm: reaches testsupport (made for the tests)",
              }));
    put("uploader/CMakeLists.txt", "add_library(uploader_lib STATIC a.cpp)\n");
    EXPECT_EQ(SharedRoomViolations(tmp.path()).back(), "vorkaterm: no such program");
}

TEST(Rooms, SharedRoomsKnowNoProgramAndTheProgramsLinkNothingOfTheTests) {
    const char* src = std::getenv("VORKA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    const std::vector<std::string> v = SharedRoomViolations(src);
    EXPECT_TRUE(v.empty()) << "libraries against the shared rooms:" << Lines(v);
}
