// The collection receipt of the collections form: its print file against golden files, the titles and
// due dates per type, the port with its pause, and the failures.
#include <cstdlib>
#include <string>

#include "handheld/print/print_frame.h"
#include "platform/text/text.h"
#include "tests/handheld/collections/collections_fixture.h"
#include "tests/support/temp_dir.h"

using text::W;

namespace collections_test {
namespace {

class Receipt : public CollectionsTest {
protected:
    void SetUp() override {
        CollectionsTest::SetUp();
        f->AYAR.FISTIP = "30";
        f->AYAR.DOSYAYA = 1;
        f->AYAR.YAZPORT = "COM6:";
    }
    void TearDown() override { unsetenv("VORKA_PORT_COM6"); }
    // A new collection of KEMAL OZ BAKKAL with this type and amount, then "YAZ".
    void PrintNew(const std::string& type, const std::string& amount, const std::string& day = "",
                  const std::string& month = "") {
        InForm([&](ui::Form&) {
            ChooseCustomer("120.01");
            d.Click(C<ui::Button>("BUT_YENI"));
            d.Type(Tey(4), amount);
            d.Choose(C<ui::ComboBox>("CTIP"), type);
            if (!day.empty()) d.Retype(C<ui::ComboBox>("CVADE1"), day);
            if (!month.empty()) d.Retype(C<ui::ComboBox>("CVADE2"), month);
            d.Click(C<ui::Button>("TBUT_YAZ"));
            EXPECT_EQ(Tey(4).Text().empty(), amount.empty());  // the panel stays as it was
        });
    }
    std::string Golden(const std::string& name) {
        const auto path = testsupport::SourceDir() / "tests/fixtures/handheld/collections" / name;
        if (const char* u = std::getenv("VORKA_UPDATE_GOLDEN"); u && std::string(u) == "1")
            testsupport::WriteBytes(path, Read("Vorka/TAHFIS30.txt"));
        return testsupport::ReadBytes(path);
    }
};

TEST_F(Receipt, CashReceiptInFileModeMatchesItsGoldenFileAndIsConfirmed) {
    d.ExpectMessage("\\Vorka\\TAHFIS30.txt  Olusturuldu");
    PrintNew("Nakit", "1250.50");
    EXPECT_EQ(d.PendingMessages(), 0);
    const std::string printed = Read("Vorka/TAHFIS30.txt");
    EXPECT_EQ(Lines("Vorka/TAHFIS30.txt").size(), 31u);
    EXPECT_EQ(printed, Golden("tahfis30_nakit.txt"));
    EXPECT_EQ(Rows(kMaster), 0);  // printing does not save
    EXPECT_TRUE(clock->sleeps.empty());  // no pause in file mode
}

TEST_F(Receipt, ChequeReceiptPrintsTheDueDateAsTheBoxesShowIt) {
    d.ExpectMessageContaining("Olusturuldu");
    PrintNew(W("Çek"), "75", "15", "07");
    EXPECT_EQ(Read("Vorka/TAHFIS30.txt"), Golden("tahfis30_cek.txt"));
}

TEST_F(Receipt, EachTypePrintsItsTitleAndOnlyNotesAndChequesTheirDueDate) {
    struct Case {
        std::string type, row;
    };
    const Case cases[] = {
        {"Senet", "SENET TAHSiLAT                   7.3.2026          10.00 "},
        {"Viza", "KREDi KARTI iLE TAHSiLAT                           10.00 "},
        {"BosKap", "BOS.KAP TAHSiLAT                                   10.00 "},
    };
    for (const Case& c : cases) {
        d.ExpectMessageContaining("Olusturuldu");
        PrintNew(c.type, "10");
        const auto lines = Lines("Vorka/TAHFIS30.txt");
        ASSERT_EQ(lines.size(), 31u);
        EXPECT_EQ(lines[11], c.row) << c.type;
    }
}

TEST_F(Receipt, OnThePortEveryLineIsFollowedByThePauseAndNothingIsConfirmed) {
    f->AYAR.DOSYAYA = 0;
    testsupport::TempDir port;
    testsupport::WriteBytes(port / "printer", "");  // a printer the port names is there: nothing makes it
    setenv("VORKA_PORT_COM6", (port / "printer").c_str(), 1);
    PrintNew("Nakit", "1250.50");
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(testsupport::ReadBytes(port / "printer"), Golden("tahfis30_nakit.txt"));
    EXPECT_EQ(clock->sleeps, std::vector<uint32_t>(31, 100u));
    EXPECT_EQ(d.BusySigns(), (std::vector<std::string>{"YAZDIRILIYOR...", ""})) << "shown for the print, then gone";
}

TEST_F(Receipt, APrinterThatCannotBeReachedOrStopsIsReportedAndNeverConfirmed) {
    f->AYAR.DOSYAYA = 0;
    setenv("VORKA_PORT_COM6", (sides.Terminal() / "no-such-folder" / "printer").c_str(), 1);
    d.ExpectMessageContaining("YAZICI BAGLANTISI YOK");
    PrintNew("Nakit", "5");
    EXPECT_EQ(d.Messages().size(), 1u);
    EXPECT_TRUE(clock->sleeps.empty());

    d.ClearMessages();
    setenv("VORKA_PORT_COM6", "/dev/full", 1);
    d.ExpectMessageContaining("YAZICI BAGLANTISI YOK");
    PrintNew("Nakit", "5");
    EXPECT_EQ(d.Messages().size(), 1u);
}

}  // namespace
}  // namespace collections_test
