// The programs' texts are written in UTF-8 and turned into 1254 by text::W: a literal that was already
// turned once ("KayÄ±t" for "Kayıt") reads wrong on every screen that shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/encoding.h"
#include "platform/ui/testing/driver.h"
#include "tests/rooms/source_tree.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// "file:line: the line" for each line of a source whose text, as the program holds it, is double-encoded.
std::vector<std::string> DoubleEncodedLines(const fs::path& root) {
    std::vector<std::string> out;
    for (const std::string& file : rooms::FilesOf(root, {"platform", "common", "desktop", "handheld", "uploader", "tools"})) {
        if (!rooms::IsSource(file)) continue;
        rooms::ForEachLine(root / file, [&](size_t n, const std::string& line) {
            if (ui::testing::DoubleEncoded(text::W(line)) != std::string::npos)
                out.push_back(file + ":" + std::to_string(n) + ": " + line);
        });
    }
    return out;
}

}  // namespace

TEST(SourceText, TheScanFindsATextTurnedTwiceAndPassesTurkish) {
    testsupport::TempDir tmp;
    testsupport::WriteBytes(tmp / "handheld/a.cpp", "Mesaj(W(\"Kay\xC3\x84\xC2\xB1t\"));\nMesaj(W(\"Kay\xC4\xB1t \xC5\x9F\xC3\xBC\"));\n");
    testsupport::WriteBytes(tmp / "desktop/b.h", "// \xC3\x83\xC2\xA7 in a comment counts too\n");
    EXPECT_EQ(DoubleEncodedLines(tmp.path()),
              (std::vector<std::string>{"desktop/b.h:1: // \xC3\x83\xC2\xA7 in a comment counts too",
                                        "handheld/a.cpp:1: Mesaj(W(\"Kay\xC3\x84\xC2\xB1t\"));"}));
}

TEST(SourceText, NoProgramTextIsTurnedTwice) {
    const char* src = std::getenv("VORKA_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    std::string all;
    for (const std::string& s : DoubleEncodedLines(src)) all += "\n  " + s;
    EXPECT_TRUE(all.empty()) << "texts in the wrong encoding:" << all;
}
