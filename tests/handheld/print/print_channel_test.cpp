// The print channel: port and file give the same bytes, the pause after each paced line goes through the
// clock, failures show the message and set YAZ_HATA; and the header data BASLIK_HAZIRLA prepares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "handheld/print/print_frame.h"
#include "tests/handheld/print/document_fixture.h"

namespace print_test {
namespace {

const std::string kNoPrinter = "EInOutError\r\n================\r\n\r\nYAZICI BAGLANTISI YOK\r\n\r\n";

struct PaceCase {
    const char* name;
    Document (*doc)();
    int fistip;
    const char* kind;
    int unpaced;  // lines written without a pause
    int doubled;  // rows 11 onward with a second pause
};

const PaceCase kPace[] = {
    {"layout2_rows_from_11_twice", ManyDocument, 2, "F", 0, 14},
    {"layout3_phone_unpaced", PlainDocument, 3, "F", 1, 0},
    {"layout4_phone_unpaced", PlainDocument, 4, "F", 1, 0},
    {"layout29_rows_from_11_twice", ManyDocument, 29, "F", 0, 14},
    {"layout1_single_pauses", ManyDocument, 1, "F", 0, 0},
    {"short_receipt_single_pauses", ManyDocument, 30, "P", 0, 0},
};

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, PortGetsTheFileBytesWithAPauseAfterEachPacedLine) {
    const PaceCase& c = GetParam();
    std::string fileBytes;
    {
        Terminal t;
        auto f = MakeForm(c.doc(), c.fistip, c.kind);
        f->BASLIK_HAZIRLA();
        t.driver.ExpectMessageContaining(">>  OLUSTURULDU");
        f->BELGE_YAZ();
        fileBytes = t.ReadFile(f->BELGE.FISTIP() == 30 ? "\\Vorka\\FIS11.txt" : "\\Vorka\\" + std::to_string(c.fistip) + ".txt");
    }
    Terminal t;
    auto f = MakeForm(c.doc(), c.fistip, c.kind);
    f->BELGE.AYAR.DOSYAYA = 0;
    f->BASLIK_HAZIRLA();
    f->BELGE_YAZ();
    EXPECT_TRUE(t.driver.Messages().empty()) << "no confirmation on the port";
    EXPECT_EQ(f->BELGE.YAZ_HATA, 0);
    const std::string portBytes = t.ReadFile("\\COM6");
    ASSERT_FALSE(portBytes.empty());
    EXPECT_EQ(portBytes, fileBytes);
    const auto& sleeps = t.clock->sleeps;
    EXPECT_EQ(sleeps.size(), LineCount(portBytes) - c.unpaced + c.doubled);
    EXPECT_TRUE(std::all_of(sleeps.begin(), sleeps.end(), [](uint32_t ms) { return ms == 100u; }));
    EXPECT_EQ(t.driver.Repaints(), static_cast<int>(sleeps.size())) << "the screen is drawn at every pause";
}

INSTANTIATE_TEST_SUITE_P(Port, Pacing, ::testing::ValuesIn(kPace), [](const auto& i) { return std::string(i.param.name); });

TEST(YazBekle, PauseByModeAndLayout) {
    testsupport::ScopedInstantClock clock;
    TFvorka2 f;
    const struct { int dosyaya, fistip; std::vector<uint32_t> sleeps; } cases[] = {
        {0, 2, {100}}, {0, 10, {50}}, {2, 30, {100}}, {1, 2, {}}, {1, 10, {}},
    };
    for (const auto& c : cases) {
        clock->sleeps.clear();
        f.BELGE.AYAR.DOSYAYA = c.dosyaya;
        f.BELGE.AYAR.FISTIP = std::to_string(c.fistip);
        f.YAZ_BEKLE();
        EXPECT_EQ(clock->sleeps, c.sleeps) << c.dosyaya << " " << c.fistip;
    }
}

class Failure : public ::testing::Test {
protected:
    void PrintOnPort(const std::string& port) {
        f = MakeForm(ManyDocument(), 2, "F");
        f->BELGE.AYAR.DOSYAYA = 0;
        f->BELGE.AYAR.BELGE_YAZPORT = port;
        f->BASLIK_HAZIRLA();
        f->BELGE_YAZ();
    }
    Terminal t;
    std::unique_ptr<TFvorka2> f;
};

TEST_F(Failure, PortThatCannotBeOpened) {
    setenv("VORKA_PORT_COM6", (t.dir / "no-such-folder" / "printer").c_str(), 1);
    t.driver.ExpectMessage(kNoPrinter + "File not found");
    PrintOnPort("COM6:");
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "no-such-folder"));
    EXPECT_TRUE(t.clock->sleeps.empty());
}

TEST_F(Failure, PortNameThatIsNoPort) {
    t.driver.ExpectMessage(kNoPrinter + "File not found");
    PrintOnPort("../Vorka/2.txt");
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_FALSE(std::filesystem::exists(t.dir / "Vorka" / "2.txt"));
}

TEST_F(Failure, PrinterThatStopsTakingBytes) {
    // /dev/full opens like a printer and refuses every byte written to it.
    setenv("VORKA_PORT_COM6", "/dev/full", 1);
    t.driver.ExpectMessageContaining("YAZICI BAGLANTISI YOK");
    PrintOnPort("COM6:");
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_TRUE(t.clock->sleeps.empty()) << "no pauses for a printer that takes nothing";
}

TEST_F(Failure, PrintFileThatCannotBeCreated) {
    std::filesystem::remove_all(t.dir / "Vorka");
    t.driver.ExpectMessageContaining(kNoPrinter);
    f = MakeForm(PlainDocument(), 29, "F");
    f->BELGE.YAZ_HATA = 0;
    f->BELGE_YAZ();
    EXPECT_EQ(f->BELGE.YAZ_HATA, 1);
    EXPECT_EQ(t.driver.Messages().size(), 1u) << "no confirmation after a failure";
}

TEST(PrintFile, AnOldFileIsReplaced) {
    Terminal t;
    testsupport::WriteBytes(t.dir / "Vorka" / "2.txt", std::string(20000, 'x'));
    auto f = MakeForm(PlainDocument(), 2, "F");
    f->BASLIK_HAZIRLA();
    t.driver.ExpectMessage("\\Vorka\\2.txt\r\n\r\n>>  OLUSTURULDU");
    f->BELGE_YAZ();
    const std::string bytes = t.ReadFile("\\Vorka\\2.txt");
    EXPECT_EQ(bytes.find('x'), std::string::npos);
    EXPECT_TRUE(bytes.starts_with("\x0F\x20\r\n"));
}

TEST(BaslikHazirla, TimeOfPrinting) {
    Terminal t;
    auto f = MakeForm(PlainDocument(), 2, "F");
    const struct { int h, m, s; const char* hsaat; } cases[] = {
        {9, 5, 33, "09:05"}, {14, 30, 0, "14:30"}, {0, 0, 7, "00:00"}, {23, 59, 59, "23:59"},
    };
    for (const auto& c : cases) {
        t.clock->now = {2016, 5, 4, c.h, c.m, c.s, 0};
        f->BASLIK_HAZIRLA();
        EXPECT_EQ(f->BELGE.HSAAT, c.hsaat);
    }
}

TEST(BaslikHazirla, PaymentWordSectorsVatTableAndCustomer) {
    Terminal t;
    auto f = MakeForm(PlainDocument(), 2, "F");
    const struct { const char* odeme; const char* word; } payments[] = {
        {"N", ""}, {"S", "Sen"}, {"C", "Cek"}, {"V", "Kr"}, {"A", "Acik"},
    };
    for (const auto& p : payments) {
        f->CB_ODEME->PersonChoose(p.odeme);
        f->BASLIK_HAZIRLA();
        EXPECT_EQ(f->BELGE.HODEME, p.word) << p.odeme;
    }

    auto sector = [&](int k, int32_t s) { ChangeLine(f->BELGE, k, [s](DocumentLine& l) { l.SSEKTOR = s; }); };
    sector(2, 40);
    f->BASLIK_HAZIRLA();
    EXPECT_EQ(f->BELGE.SEKTORSW, 0);
    sector(3, 41);
    f->BASLIK_HAZIRLA();
    EXPECT_EQ(f->BELGE.SEKTORSW, 1);
    sector(4, 99);  // past SATSAY: not a line of the document
    sector(3, 0);
    f->BASLIK_HAZIRLA();
    EXPECT_EQ(f->BELGE.SEKTORSW, 0);

    f->BELGE.KDVMAT[1] = f->BELGE.KDVTUT[10] = f->BELGE.KDVORAN[5] = 7;
    f->BASLIK_HAZIRLA();
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(f->BELGE.KDVMAT[k] + f->BELGE.KDVTUT[k] + f->BELGE.KDVORAN[k], 0) << k;

    EXPECT_EQ(f->BELGE.HKOD, "120");
    EXPECT_EQ(f->BELGE.HAD, "KEMAL OZ - BAKKAL");
    EXPECT_EQ(f->BELGE.YAZI, "YALNIZ= UCYUZOTUZSEKiZ TL= DORT Kurus");
}

}  // namespace
}  // namespace print_test
