// The code speaks of this system alone: no comment, name or file name of the shared rooms, the three
// programs and the tests explains itself by another program or points at a document outside the code
// (its numbered sections or steps). A comment says what the code does and why. The words looked for are
// named once, in Foreign() and the fixture below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/rooms/source_tree.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// This file names the words it looks for.
const char* const kSelf = "tests/rooms/voice_test.cpp";

// Names are read as words: "InvoiceSpec", "Spec59" and "layout_pieces" speak as "invoice spec", "spec 59"
// and "layout pieces" do.
bool Foreign(const std::string& s) {
    static const std::regex camel("([a-z])([A-Z])"), digits("([A-Za-z])([0-9])"), underscore("_");
    static const std::regex words(R"(\b(original|spec|specs|specification|pieces?)\b)", std::regex::icase);
    static const std::regex parts(R"(\bthe Parts?\b|\bParts? [0-9])");
    std::string w = std::regex_replace(s, camel, "$1 $2");
    w = std::regex_replace(w, digits, "$1 $2");
    w = std::regex_replace(w, underscore, " ");
    return std::regex_search(w, words) || std::regex_search(w, parts);
}

// "file:line: the line" for each line that speaks of something outside the system, and "file: name"
// for a file named so.
std::vector<std::string> ForeignLines(const fs::path& root) {
    std::vector<std::string> out;
    // The shared rooms, the three programs and the tests.
    for (const std::string& file : rooms::FilesOf(
             root, {"platform", "common", "tools", "bench", "tests", "handheld", "desktop", "uploader"})) {
        if (file == kSelf) continue;
        if (Foreign(fs::path(file).stem().string())) out.push_back(file + ": file name");
        if (!rooms::IsSource(file) && fs::path(file).filename() != "CMakeLists.txt") continue;
        rooms::ForEachLine(root / file, [&](size_t n, const std::string& line) {
            if (Foreign(line)) out.push_back(file + ":" + std::to_string(n) + ": " + line);
        });
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(Voice, TheScanFindsWordsThatPointOutsideAndPassesPlainEnglish) {
    testsupport::TempDir tmp;
    testsupport::WriteBytes(tmp / "platform/ui/a.h",
                            "// Caption and Text are one string, as in the original libraries.\n"
                            "int x;  // as Part 3.106 says\n"
                            "// the parts it is built of; TestPartResult; AF_UNSPEC; timespec ts; special\n"
                            "struct InvoiceSpec {};\nint Spec59;\nvoid FieldsConvertAsTheOriginalDoes();\n");
    testsupport::WriteBytes(tmp / "tests/b_test.cpp", "// the Parts' order\nenum class Piece { A };\n");
    testsupport::WriteBytes(tmp / "common/layout_pieces.cpp", "int y;\n");
    testsupport::WriteBytes(tmp / "tools/CMakeLists.txt", "# built from the specification\n");
    testsupport::WriteBytes(tmp / "handheld/print/c.cpp", "// as the original does\n");
    testsupport::WriteBytes(tmp / "desktop/forms/d.h", "// the grid as the original window lays it out\nstruct LayoutSpec;\n");
    testsupport::WriteBytes(tmp / "uploader/upload/piece.cpp", "int z;\n");
    testsupport::WriteBytes(tmp / "run/e.cpp", "// as the original does (the sandbox, no room of the code)\n");
    EXPECT_EQ(ForeignLines(tmp.path()), (std::vector<std::string>{
                                            "common/layout_pieces.cpp: file name",
                                            "desktop/forms/d.h:1: // the grid as the original window lays it out",
                                            "desktop/forms/d.h:2: struct LayoutSpec;",
                                            "handheld/print/c.cpp:1: // as the original does",
                                            "platform/ui/a.h:1: // Caption and Text are one string, as in the original libraries.",
                                            "platform/ui/a.h:2: int x;  // as Part 3.106 says",
                                            "platform/ui/a.h:4: struct InvoiceSpec {};",
                                            "platform/ui/a.h:5: int Spec59;",
                                            "platform/ui/a.h:6: void FieldsConvertAsTheOriginalDoes();",
                                            "tests/b_test.cpp:1: // the Parts' order",
                                            "tests/b_test.cpp:2: enum class Piece { A };",
                                            "tools/CMakeLists.txt:1: # built from the specification",
                                            "uploader/upload/piece.cpp: file name",
                                        }));
}

TEST(Voice, SharedRoomsAndTestsSpeakOfThisSystemAlone) {
    const char* src = std::getenv("VORKA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::string all;
    for (const std::string& s : ForeignLines(src)) all += "\n  " + s;
    EXPECT_TRUE(all.empty()) << "lines that speak of something outside the system:" << all;
}
