#include "platform/files/text_file.h"

#include <sys/stat.h>

#include "tests/platform/files/files_fixture.h"
#include "tests/support/kill_walk.h"
#include "tests/support/temp_dir.h"

using testsupport::ReadBytes;
using testsupport::WriteBytes;

TEST_F(FilesTest, LinesAreWrittenWithCrLfAndReadWithEither) {
    files::WriteLines("Plas.txt", {"01 - AL\xDD", "", "02 - VEL\xDD"});
    EXPECT_EQ(ReadBytes(Start() + "/Plas.txt"), "01 - AL\xDD\r\n\r\n02 - VEL\xDD\r\n");
    EXPECT_EQ(files::ReadLines("PLAS.TXT"), (std::vector<std::string>{"01 - AL\xDD", "", "02 - VEL\xDD"}));

    WriteBytes(Start() + "/mixed.txt", "a\r\nb\nc");  // LF alone, and a last line without end
    EXPECT_EQ(files::ReadLines("mixed.txt"), (std::vector<std::string>{"a", "b", "c"}));
    WriteBytes(Start() + "/empty.txt", "");
    EXPECT_TRUE(files::ReadLines("empty.txt").empty());

    files::AppendLines("mixed2.txt", {"x"});
    files::AppendLines("mixed2.txt", {"y"});
    EXPECT_EQ(ReadBytes(Start() + "/mixed2.txt"), "x\r\ny\r\n");
}

TEST_F(FilesTest, FailuresRaiseIoErrorsWithTheProgramsTexts) {
    auto errorOf = [](auto action) -> std::string {
        try {
            action();
        } catch (const files::EInOutError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(errorOf([] { files::ReadLines("har.txt"); }), "File not found");
    // A missing folder on the way is told as an invalid name.
    EXPECT_EQ(errorOf([] { files::ReadLines("\\Vorka\\har.txt"); }), "Invalid filename");
    EXPECT_EQ(errorOf([] { files::WriteLines("\\NoFolder\\x.txt", {"a"}); }), "Invalid filename");
    EXPECT_THROW(files::WriteLines("Y:\\x.txt", {"a"}), files::EInOutError);  // a missing drive

    files::TextFile f("x.txt");
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(errorOf([&] { f.WriteLn("a"); }), "I/O error 103");
    EXPECT_NO_THROW(f.Close());
}

TEST_F(FilesTest, TextFileWritesAppendsAndReads) {
    files::TextFile f;
    f.AssignFile("\\P.txt");
    f.Rewrite();
    EXPECT_TRUE(f.IsOpen());
    f.Write("AB");
    f.WriteLn("C");
    f.WriteLn();
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    f.Append();
    f.WriteLn("D");
    f.Close();
    EXPECT_EQ(ReadBytes(Start() + "/P.txt"), "ABC\r\n\r\nD\r\n");

    f.Reset();
    std::vector<std::string> lines;
    while (!f.Eof()) lines.push_back(f.ReadLn());
    EXPECT_EQ(lines, (std::vector<std::string>{"ABC", "", "D"}));
    EXPECT_EQ(f.ReadLn(), "");  // past the end: empty
    f.Close();

    f.AssignFile("none.txt");
    EXPECT_THROW(f.Reset(), files::EInOutError);
    EXPECT_FALSE(f.IsOpen());
}

TEST_F(FilesTest, OwnerOnlyFilesAreNotReadableByOthers) {
    WriteBytes(Start() + "/Rfirma.txt", "old");
    chmod((Start() + "/Rfirma.txt").c_str(), 0644);
    files::WriteLines("Rfirma.txt", {"secret"}, files::Permissions::OwnerOnly);
    struct stat st;
    ASSERT_EQ(stat((Start() + "/Rfirma.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    files::TextFile f("new.txt");
    f.Rewrite(files::Permissions::OwnerOnly);
    f.Close();
    ASSERT_EQ(stat((Start() + "/new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A whole file rewritten and the program killed, or the power cut, at each change of it: the file is the
// old one or the new one, never one cut short or empty, and the file keeps its mode through a kill. Once
// the write has returned, a power cut keeps the new file.
TEST_F(FilesTest, RewrittenFileIsOldOrNewThroughAKillOrAPowerCut) {
    const std::string old = "03 0 0 062 10.02.2025 COM6:\r\n127.0.0.1\r\n";
    const std::string now = "03 0 0 062 11.02.2025 COM6:\r\n.\r\n";
    const std::string path = Start() + "/har.txt";
    for (const testsupport::Cut cut : {testsupport::Cut::Kill, testsupport::Cut::LoseAll, testsupport::Cut::LoseSome}) {
        int kills = 0;
        testsupport::WalkKillPoints(
            [&] {
                std::filesystem::remove(path + ".tmp~");
                WriteBytes(path, old);
                ::chmod(path.c_str(), 0640);
            },
            [&] { files::WriteLines("HAR.TXT", {"03 0 0 062 11.02.2025 COM6:", "."}); },
            [&](const testsupport::KillPointInfo& k) {
                SCOPED_TRACE(std::to_string(int(cut)) + " " + k.name);
                kills += k.killed;
                const std::string bytes = ReadBytes(path);
                EXPECT_TRUE(bytes == old || bytes == now) << bytes;
                if (!k.killed) {
                    EXPECT_EQ(bytes, now);
                }
                EXPECT_FALSE(std::filesystem::exists(path + ".tmp~") && !k.killed);
                if (cut != testsupport::Cut::Kill) return;
                struct stat st;
                ASSERT_EQ(::stat(path.c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 0777, 0640u);
            },
            {}, cut);
        EXPECT_GE(kills, 3);  // the write, the close and the rename
    }
}
