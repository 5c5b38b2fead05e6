#include "platform/report/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memdata/table.h"
#include "platform/report/host.h"
#include "platform/text/format.h"

namespace {

using memdata::FieldType;
using report::BandType;
using report::Item;
using report::Page;

// A small list: a header with a title, one row per record (name, amount), a summary line.
struct ListReport : ::testing::Test {
    ListReport() {
        saved_ = text::Settings();
        text::Settings() = text::DesktopSettings();
        t.AddField("AD", FieldType::String, 20);
        t.AddField("TUT", FieldType::Float);
        t.AddField("NO", FieldType::Integer);
        t.Open();

        r.PageMargins = {10, 10, 5, 10};
        r.PageHeader.Height = 20;
        auto& title = r.PageHeader.Add<report::Label>("LTITLE");
        title.SetBounds(2, 3, 0, 0);
        title.Caption = "LISTE";
        title.TextFont.Bold = true;
        auto& page = r.PageHeader.Add<report::PageNumber>("LPAGE");
        page.SetBounds(50, 3, 0, 0);
        page.Prefix = "Sayfa ";

        r.Detail.Height = 5;
        auto& ad = r.Detail.Add<report::DataField>("FAD");
        ad.SetBounds(1, 0.5, 40, 0);
        ad.Field = "AD";
        auto& tut = r.Detail.Add<report::DataField>("FTUT");
        tut.SetBounds(45, 0.5, 20, 0);
        tut.Field = "TUT";
        tut.Mask = "###,##0.00";
        tut.Align = report::Alignment::Right;

        r.Summary.Height = 10;
        auto& rule = r.Summary.Add<report::Shape>("RULE");
        rule.SetBounds(1, 0, 64, 0.3);
        rule.Kind = report::ShapeKind::HorzLine;
        r.Summary.Add<report::Label>("LSUM").SetBounds(1, 1, 30, 0);
        r.SetDataSet(&t);
    }
    ~ListReport() override { text::Settings() = saved_; }

    void Add(const std::string& ad, double tut) {
        t.Append();
        t.FieldByName("AD").SetAsString(ad);
        t.FieldByName("TUT").SetAsFloat(tut);
        t.Post();
    }
    static std::vector<const Item*> Named(const Page& p, const std::string& name) {
        std::vector<const Item*> v;
        for (const Item& i : p.Items)
            if (i.Name == name) v.push_back(&i);
        return v;
    }

    text::FormatSettings saved_;
    memdata::Table t{"T"};
    report::Report r{"QR"};
};

TEST_F(ListReport, BandsFollowEachOtherWithMarginsAndFormats) {
    Add("ELMA", 1234.5);
    Add("ARMUT", 0.125);
    const report::Document doc = r.Prepare();
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.PaperWidth, 210);
    EXPECT_DOUBLE_EQ(doc.PaperHeight, 297);
    const Page& p = doc.Pages[0];

    const auto title = Named(p, "LTITLE");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_DOUBLE_EQ(title[0]->Left, 7);  // left margin 5 + 2
    EXPECT_DOUBLE_EQ(title[0]->Top, 13);  // top margin 10 + 3
    EXPECT_TRUE(title[0]->TextFont.Bold);
    EXPECT_GT(title[0]->Height, 0);  // a label without a height takes its font's line
    EXPECT_EQ(Named(p, "LPAGE")[0]->Text, "Sayfa 1");

    const auto names = Named(p, "FAD");
    const auto sums = Named(p, "FTUT");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]->Text, "ELMA");
    EXPECT_EQ(names[1]->Text, "ARMUT");
    EXPECT_DOUBLE_EQ(names[0]->Top, 30.5);  // 10 + header 20 + 0.5
    EXPECT_DOUBLE_EQ(names[1]->Top, 35.5);
    EXPECT_EQ(sums[0]->Text, "1.234,50");  // the desktop's separators
    EXPECT_EQ(sums[1]->Text, "0,13");
    EXPECT_EQ(sums[0]->Align, report::Alignment::Right);
    EXPECT_EQ(names[0]->Band, BandType::Detail);

    const auto rule = Named(p, "RULE");
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0]->Kind, report::ItemKind::HorzLine);
    EXPECT_DOUBLE_EQ(rule[0]->Top, 40);  // after two rows of 5 mm
    EXPECT_DOUBLE_EQ(rule[0]->Width, 64);
}

TEST_F(ListReport, FieldsWithoutValueNumbersWithoutMaskAndUnknownFields) {
    t.Append();
    t.FieldByName("AD").SetAsString("BOS");
    t.Post();  // TUT stays without a value
    auto& no = r.Detail.Add<report::DataField>("FNO");
    no.Field = "NO";
    t.Edit();
    t.FieldByName("NO").SetAsInteger(42);
    t.Post();
    const Page p = r.Prepare().Pages.at(0);
    EXPECT_EQ(Named(p, "FTUT")[0]->Text, "");  // not "0,00"
    EXPECT_EQ(Named(p, "FNO")[0]->Text, "42");

    no.Field = "NOPE";
    EXPECT_THROW(r.Prepare(), report::Error);
}

TEST_F(ListReport, PageBreaksRepeatTheHeaderAndKeepRowsInsideTheMargins) {
    // Printable height 297 - 20 = 277: header 20 leaves room for 51 rows of 5 mm per page.
    for (int i = 0; i < 120; ++i) Add("R" + std::to_string(i), i);
    r.PageFooter.Height = 6;
    r.PageFooter.Add<report::PageNumber>("LFOOT").SetBounds(90, 1, 0, 0);
    // With the footer 277 - 6 - 20 = 251: 50 rows a page.
    const report::Document doc = r.Prepare();
    ASSERT_EQ(doc.Pages.size(), 3u);
    int rows = 0;
    for (const Page& p : doc.Pages) {
        EXPECT_EQ(Named(p, "LTITLE").size(), 1u) << "page " << p.Number;
        EXPECT_EQ(Named(p, "LPAGE")[0]->Text, "Sayfa " + std::to_string(p.Number));
        const auto foot = Named(p, "LFOOT");
        ASSERT_EQ(foot.size(), 1u) << "page " << p.Number;
        EXPECT_EQ(foot[0]->Text, std::to_string(p.Number));
        EXPECT_DOUBLE_EQ(foot[0]->Top, 297 - 10 - 6 + 1);
        for (const Item* i : Named(p, "FAD")) {
            EXPECT_LE(i->Top - 0.5 + 5, 297 - 10 - 6 + 1e-9) << i->Text;
            EXPECT_EQ(i->Text, "R" + std::to_string(rows));  // in order, none lost or repeated
            ++rows;
        }
    }
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(Named(doc.Pages[0], "FAD").size(), 50u);
    EXPECT_EQ(Named(doc.Pages[2], "LSUM").size(), 1u);
}

TEST_F(ListReport, SummaryThatDoesNotFitGoesToANewPage) {
    for (int i = 0; i < 51; ++i) Add("R", i);  // fills the first page exactly
    const report::Document doc = r.Prepare();
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_EQ(Named(doc.Pages[0], "FAD").size(), 51u);
    EXPECT_TRUE(Named(doc.Pages[0], "RULE").empty());
    EXPECT_DOUBLE_EQ(Named(doc.Pages[1], "RULE")[0]->Top, 30);  // under the repeated header
}

TEST_F(ListReport, FirstPageHeaderOff) {
    for (int i = 0; i < 60; ++i) Add("R", i);
    r.FirstPageHeader = false;
    const report::Document doc = r.Prepare();
    ASSERT_EQ(doc.Pages.size(), 2u);
    EXPECT_TRUE(Named(doc.Pages[0], "LTITLE").empty());
    EXPECT_DOUBLE_EQ(Named(doc.Pages[0], "FAD")[0]->Top, 10.5);
    EXPECT_EQ(Named(doc.Pages[1], "LTITLE").size(), 1u);
}

TEST_F(ListReport, BeforePrintHidesRowsAndChangesElements) {
    Add("A", 1);
    Add("GIZLI", 2);
    Add("C", 3);
    std::vector<std::string> seen;
    r.Detail.BeforePrint = [&](report::Band& b, bool& print) {
        const std::string ad = t.FieldByName("AD").AsString();
        seen.push_back(ad);
        print = ad != "GIZLI";
        b.Find("FTUT")->Enabled = ad != "C";
        b.Height = ad == "A" ? 8 : 5;  // read after the event
    };
    r.Summary.BeforePrint = [&](report::Band& b, bool&) {
        static_cast<report::Label*>(b.Find("LSUM"))->Caption = "Toplam " + std::to_string(seen.size());
    };
    const Page p = r.Prepare().Pages.at(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "GIZLI", "C"}));
    const auto names = Named(p, "FAD");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1]->Text, "C");
    EXPECT_DOUBLE_EQ(names[1]->Top, 30 + 8 + 0.5);  // the hidden row takes no room
    EXPECT_EQ(Named(p, "FTUT").size(), 1u);          // turned off for C
    EXPECT_EQ(Named(p, "LSUM")[0]->Text, "Toplam 3");
}

TEST_F(ListReport, EmptyDataAndACancelledReport) {
    report::Document doc = r.Prepare();
    ASSERT_EQ(doc.Pages.size(), 1u);  // printed also when empty
    EXPECT_EQ(Named(doc.Pages[0], "LTITLE").size(), 1u);
    EXPECT_DOUBLE_EQ(Named(doc.Pages[0], "RULE")[0]->Top, 30);
    EXPECT_TRUE(Named(doc.Pages[0], "FAD").empty());

    r.PrintIfEmpty = false;
    EXPECT_TRUE(r.Prepare().Pages.empty());

    Add("A", 1);
    bool asked = false;
    r.BeforePrint = [&](report::Report&, bool& print) {
        asked = true;
        print = false;
    };
    EXPECT_TRUE(r.Prepare().Pages.empty());
    EXPECT_TRUE(asked);
}

TEST_F(ListReport, PreviewAndPrintGoThroughTheHost) {
    Add("A", 1);
    int previews = 0, prints = 0;
    r.AfterPreview = [&](report::Report&) { ++previews; };
    r.AfterPrint = [&](report::Report&) { ++prints; };

    // No host: an error, as with no printer, and no after-events.
    EXPECT_THROW(r.Preview(), report::Error);
    EXPECT_THROW(r.Print(), report::Error);
    EXPECT_EQ(previews + prints, 0);

    report::RecordingHost host;
    report::SetHost(&host);
    r.Preview();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(prints, 0);  // closed without printing
    host.PrintFromPreview = true;
    r.Preview();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(prints, 1);
    r.Print();
    EXPECT_EQ(prints, 2);
    report::SetHost(nullptr);
    ASSERT_EQ(host.Previews.size(), 2u);
    ASSERT_EQ(host.Printed.size(), 2u);
    EXPECT_EQ(Named(host.Previews[0].Pages.at(0), "FAD")[0]->Text, "A");
}

}  // namespace
