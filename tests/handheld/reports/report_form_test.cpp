// The report form as the menu opens it: the panel of each mode, the day summary, moving between the
// panels, and the print frame's target, pauses and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "handheld/print/print_frame.h"
#include "handheld/reports/fvorka3.h"
#include "platform/text/encoding.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "tests/handheld/reports/report_fixture.h"

using text::W;

namespace reports_test {
namespace {

const std::string kNoPrinter = "EInOutError\r\n================\r\n\r\nYAZICI BAGLANTISI YOK\r\n\r\n";

bool Showing(ui::Form& form, const char* name) { return form.Find<ui::Control>(name).IsShowing(); }

class ReportForm : public ReportTest {};

TEST_F(ReportForm, EachMenuButtonOpensThePanelOfItsMode) {
    struct Case {
        ui::Button* button;
        const char* panel;
        const char* checked;  // radio button selected when the panel opens
    };
    const Case cases[] = {
        {f->BUT_SATLISTE, "PAN_OZET", nullptr},
        {f->BUT_TAHLISTE, "PAN_TAHSILAT", "RB_K"},
        {f->BUT_ENVANTER, "PAN_STOK", "RB_MEVCUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Open(*c.button, [&](ui::Form& form) {
            for (const char* p : {"PAN_OZET", "PAN_SATIS", "PAN_URUN", "PAN_DETAY", "PAN_TAHSILAT", "PAN_STOK"}) {
                EXPECT_EQ(Showing(form, p), std::string(p) == c.panel) << p;
                EXPECT_EQ(form.Find<ui::Panel>(p).Left(), 0);
                EXPECT_EQ(form.Find<ui::Panel>(p).Top(), 0);
            }
            if (c.checked) {
                EXPECT_TRUE(form.Find<ui::RadioButton>(c.checked).Checked());
            }
            // The one-letter type choice of the collection list is spelled out under it.
            EXPECT_EQ(Showing(form, "LTAHTIP"), std::string(c.panel) == "PAN_TAHSILAT");
            if (std::string(c.panel) == "PAN_TAHSILAT") {
                EXPECT_EQ(form.Find<ui::Label>("LTAHTIP").Caption(), W("K: Tümü  N: Nakit  S: Senet  C: Çek  V: Kart"));
            }
            if (std::string(c.panel) == "PAN_STOK") {
                EXPECT_TRUE(Showing(form, "LV_STOK1"));
                EXPECT_FALSE(Showing(form, "LV_STOK2"));
            }
        });
    }
    EXPECT_EQ(f->AYAR.MODSW, 34);
    EXPECT_EQ(d.ModalsShown().size(), 3u);
}

TEST_F(ReportForm, ModeOtherThan33And34OpensTheDaySummary) {
    // What a menu button set earlier does not matter: the summary button sets 0; any other mode but 33
    // and 34 (the collections form's 52 left over) also gives the summary.
    f->AYAR.MODSW = 52;
    TFvorka3* r = nullptr;
    NewFvorka3(r, f->Form, f->SettingsForForm());
    std::unique_ptr<TFvorka3> owned(r);
    d.OnModal([&](ui::Form& form) {
        EXPECT_TRUE(Showing(form, "PAN_OZET"));
        form.Close();
    });
    r->Form->ShowModal();
}

TEST_F(ReportForm, DaySummaryTotalsByDocumentTypeAndNumberedCollections) {
    Doc(1, 1, "120.01", "A", "100.5", 0, 0);
    Doc(2, 2, "120.02", "B", "1000", 0, 10);
    Doc(3, 3, "120.03", "C", "20", 0, 50);
    Doc(4, 4, "120.04", "D", "7.25", 0, 60);
    Collection(1, 1, "0", "30", "120.01", "A");
    Collection(2, 0, "0", "99", "120.01", "A");  // no receipt number: not in the summary
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        EXPECT_EQ(form.Find<ui::Edit>("EE1").Text(), "1,120.50");
        EXPECT_EQ(form.Find<ui::Edit>("EE2").Text(), "1,100.50");
        EXPECT_EQ(form.Find<ui::Edit>("EE3").Text(), "20.00");
        EXPECT_EQ(form.Find<ui::Edit>("EE4").Text(), "7.25");
        EXPECT_EQ(form.Find<ui::Edit>("EETH").Text(), "30.00");
        EXPECT_EQ(form.Find<ui::Edit>("EE6").Text(), "");
    });
}

TEST_F(ReportForm, DayWithoutDocumentsLeavesTheSummaryEmpty) {
    Doc(1, 1, "120.01", "A", "0", 0, 0);  // a zero total shows nothing either
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        for (const char* e : {"EE1", "EE2", "EE3", "EE4", "EETH", "EE6"}) EXPECT_EQ(form.Find<ui::Edit>(e).Text(), "") << e;
    });
}

TEST_F(ReportForm, SalesListLeadsToTheProductAndDetailListsAndBack) {
    Product(1, "P1", "VISNE", "0");
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    DocLine(1, 11, "120.01", 1, 1, "2", "5", "10", "10", 0);
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        ASSERT_TRUE(Showing(form, "PAN_SATIS"));
        EXPECT_FALSE(Showing(form, "PAN_OZET"));
        auto& sales = form.Find<ui::ListView>("LV_SATIS");
        const Rows before = RowsOf(sales);
        ASSERT_EQ(before.size(), 1u);

        d.Click(form.Find<ui::Button>("BUT_URUN"));
        ASSERT_TRUE(Showing(form, "PAN_URUN"));
        EXPECT_EQ(RowsOf(form.Find<ui::ListView>("LV_URUN")), (Rows{{"VISNE", "2", "10"}}));
        d.Click(form.Find<ui::Button>("BUT_UGERI"));
        ASSERT_TRUE(Showing(form, "PAN_SATIS"));
        EXPECT_EQ(RowsOf(sales), before);

        d.Click(form.Find<ui::Button>("BUT_DETAY"));
        ASSERT_TRUE(Showing(form, "PAN_DETAY"));
        EXPECT_FALSE(RowsOf(form.Find<ui::ListView>("LV_DETAY")).empty());
        d.Click(form.Find<ui::Button>("BUT_DGERI"));
        ASSERT_TRUE(Showing(form, "PAN_SATIS"));

        d.PressKey(form.Find<ui::Edit>("E1"), 27);
        EXPECT_FALSE(form.Visible()) << "Escape in E1 closes the form";
    });
}

TEST_F(ReportForm, ProductAndDetailListsStayShutWhileTheSalesListIsEmpty) {
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.Type(form.Find<ui::Edit>("E1"), "ZZ");  // matches nothing
        EXPECT_TRUE(RowsOf(form.Find<ui::ListView>("LV_SATIS")).empty());
        d.Click(form.Find<ui::Button>("BUT_URUN"));
        d.Click(form.Find<ui::Button>("BUT_DETAY"));
        EXPECT_TRUE(Showing(form, "PAN_SATIS"));
        d.Click(form.Find<ui::Button>("BUT_SGERI"));
        EXPECT_FALSE(form.Visible());
    });
}

TEST_F(ReportForm, PrintToFileGoesToThePrefixAndLayoutNumberAndIsConfirmed) {
    PrintToFile();
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.ExpectMessage("\\Vorka\\SAT7.txt  Olusturuldu");
        d.Click(form.Find<ui::Button>("BUT_SYAZ"));
    });
    EXPECT_TRUE(Exists("Vorka/SAT7.txt"));
    EXPECT_TRUE(clock->sleeps.empty()) << "no pause in file mode";
}

TEST_F(ReportForm, PortGetsTheSameLinesEachFollowedByTheFullPause) {
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    Doc(2, 12, "120.02", "BEKIR", "20", 0, 0);
    f->AYAR.FISTIP = "10";  // the sales form's layout 10 pauses shorter; the reports never do
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.Click(form.Find<ui::Button>("BUT_SYAZ"));
    });
    EXPECT_TRUE(d.Messages().empty()) << "no confirmation on the port";
    const auto lines = SplitCrLf(Read("COM6"));
    ASSERT_EQ(lines.size(), 8u + 2 + 3 + 10);  // header, rows, rule, total, cash total, blanks
    ASSERT_EQ(clock->sleeps.size(), lines.size());
    EXPECT_TRUE(std::all_of(clock->sleeps.begin(), clock->sleeps.end(),
                            [](uint32_t ms) { return ms == 100u; }));
}

TEST_F(ReportForm, PortThatCannotBeOpenedGivesTheMessageAndTheFormStaysOpen) {
    f->AYAR.YAZPORT = "../COM6";
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.ExpectMessageContaining(kNoPrinter);
        d.Click(form.Find<ui::Button>("BUT_SYAZ"));
        EXPECT_TRUE(Showing(form, "PAN_SATIS"));
    });
    EXPECT_TRUE(clock->sleeps.empty());
}

TEST_F(ReportForm, PrinterThatStopsTakingBytesIsReportedAsAFailure) {
    setenv("VORKA_PORT_COM6", "/dev/full", 1);  // every write fails; Sides clears it afterwards
    Doc(1, 11, "120.01", "AYSE", "10", 0, 0);
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        d.ExpectMessage(handheld_print::WriteFaultText());
        d.Click(form.Find<ui::Button>("BUT_SYAZ"));
    });
    EXPECT_TRUE(clock->sleeps.empty()) << "no pauses once the printer failed";
}

TEST_F(ReportForm, MissingMasterFileIsReportedAndNotCreated) {
    f->AYAR.epdb = "\\Vorka\\dbvorka9";
    d.ExpectMessage("Failed to open database \"\\Vorka\\dbvorka9\"");
    Open(*f->BUT_SATLISTE, [&](ui::Form& form) {
        EXPECT_TRUE(Showing(form, "PAN_OZET"));
        d.ExpectMessageContaining("Failed to open database");
        d.Click(form.Find<ui::Button>("BUT_AYRINTI"));
        EXPECT_TRUE(Showing(form, "LV_SATIS")) << "the list is not left hidden";
    });
    EXPECT_FALSE(Exists("Vorka/dbvorka9"));
}

}  // namespace
}  // namespace reports_test
