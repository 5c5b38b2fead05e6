// A routine that runs on for pages, or a file of them, hides its steps: no production function is longer
// than kFunctionLines and no production file than kFileLines; a longer one is split into named steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/rooms/source_tree.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kFunctionLines = 150;
constexpr size_t kFileLines = 800;

// The source with comments and the insides of string and character literals blanked, line ends kept, so
// that braces count only where they are code.
std::string CodeOnly(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            for (; i < s.size() && s[i] != '\n'; ++i) out[i] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(s.find("*/", i + 2), s.size() - 2) + 2;
            for (; i < end; ++i)
                if (s[i] != '\n') out[i] = ' ';
            --i;
        } else if (s[i] == '"' && i > 0 && s[i - 1] == 'R') {
            // R"delimiter( ... )delimiter"
            const size_t paren = s.find('(', i);
            const std::string close = ")" + s.substr(i + 1, paren - i - 1) + "\"";
            const size_t end = std::min(s.find(close, paren), s.size() - close.size()) + close.size();
            for (++i; i < end - 1; ++i)
                if (s[i] != '\n') out[i] = ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            for (++i; i < s.size() && s[i] != q && s[i] != '\n'; ++i) {
                if (s[i] == '\\') out[i++] = ' ';
                out[i] = ' ';
            }
        }
    }
    return out;
}

// Whether the text before a brace assigns (a table or a lambda held in a variable), as against a parameter
// list's default values and the comparisons in it.
bool Assigns(const std::string& head) {
    int depth = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        const char c = head[i];
        if (c == '(' || c == '[' || c == '<') ++depth;
        if (c == ')' || c == ']' || c == '>') --depth;
        if (c != '=' || depth > 0) continue;
        const char before = i > 0 ? head[i - 1] : ' ', after = i + 1 < head.size() ? head[i + 1] : ' ';
        const bool operatorName = i >= 8 && head.compare(i - 8, 8, "operator") == 0;
        if (!operatorName && before != '=' && before != '!' && after != '=') return true;
    }
    return false;
}

// "file:line: N lines" for each function body (a brace block at namespace or class scope that follows a
// parameter list) longer than kFunctionLines, and "file: N lines" for a file longer than kFileLines.
std::vector<std::string> LongPlaces(const fs::path& root, std::initializer_list<const char*> rooms) {
    std::vector<std::string> out;
    for (const std::string& file : rooms::FilesOf(root, rooms)) {
        if (!rooms::IsSource(file)) continue;
        const std::string code = CodeOnly(testsupport::ReadBytes(root / file));
        size_t line = 1, lines = code.empty() || code.back() == '\n' ? 0 : 1;
        for (char c : code) lines += c == '\n';
        if (lines > kFileLines) out.push_back(file + ": " + std::to_string(lines) + " lines");
        struct Block {
            bool scope;     // holds declarations: a namespace or a class
            bool function;  // a function body, opened on `first`
            size_t first;
        };
        std::vector<Block> open;
        size_t from = 0;  // where the text before the next brace began
        for (size_t i = 0; i < code.size(); ++i) {
            const char c = code[i];
            if (c == '\n') ++line;
            if (c == ';') from = i + 1;
            if (c != '{' && c != '}') continue;
            if (c == '{') {
                const bool atScope = open.empty() || open.back().scope;
                const std::string head = code.substr(from, i - from);
                const bool data = Assigns(head), function = atScope && !data && head.find(')') != std::string::npos;
                open.push_back({atScope && !data && !function, function, line});
            } else if (!open.empty()) {
                const Block b = open.back();
                open.pop_back();
                if (b.function && line - b.first + 1 > kFunctionLines)
                    out.push_back(file + ":" + std::to_string(b.first) + ": " + std::to_string(line - b.first + 1) +
                                  " lines");
            }
            from = i + 1;
        }
    }
    return out;
}

}  // namespace

TEST(Length, TheScanFindsLongFunctionsAndFilesAndPassesTablesAndShortOnes) {
    testsupport::TempDir tmp;
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // 151 lines from the brace to the brace; the braces of its literals and comments do not close it.
    testsupport::WriteBytes(tmp / "handheld/a.cpp", "namespace x {\nvoid Long(int a,\n          int b) {\n" +
                                                         repeat("    f(\"}\", '}');  // }\n", 149) + "}\n}\n");
    // A class with a short inline member, a table of 200 rows, a raw literal and a 150-line function pass.
    testsupport::WriteBytes(tmp / "handheld/b.h", "struct S {\n    int F(int a = 0) const { return a; }\n};\n"
                                                  "const char* kSql = R\"x(a \" } )\" )x\";\n"
                                                  "const int kTable[] = {\n" + repeat("    1,\n", 200) + "};\n"
                                                  "/* { */ void Fits() {\n" + repeat("    g();\n", 148) + "}\n");
    testsupport::WriteBytes(tmp / "handheld/c.cpp", repeat("int v;\n", 801));
    testsupport::WriteBytes(tmp / "desktop/d.cpp", "void Elsewhere() {\n" + repeat("    g();\n", 200) + "}\n");
    EXPECT_EQ(LongPlaces(tmp.path(), {"handheld"}),
              (std::vector<std::string>{"handheld/a.cpp:3: 151 lines", "handheld/c.cpp: 801 lines"}));
}

TEST(Length, NoProgramOrSharedRoomHasALongFunctionOrFile) {
    const char* src = std::getenv("VORKA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::string all;
    for (const std::string& s : LongPlaces(src, {"handheld", "desktop", "uploader", "platform", "common", "tools"}))
        all += "\n  " + s;
    EXPECT_TRUE(all.empty()) << "longer than " << kFunctionLines << " lines a function or " << kFileLines
                             << " a file; split them into named steps:" << all;
}
