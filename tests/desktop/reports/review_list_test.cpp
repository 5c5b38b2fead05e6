// The printed review list of salesman 2's day: the list rows, the pages the preview gets, the choice of
// the report by the main window's printer offset, and when the list is built.
#include <algorithm>

#include "common/sqlite/sqlite_database.h"
#include "platform/qt/testing/report_check.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/report/host.h"
#include "platform/text/encoding.h"
#include "tests/desktop/import/import_fixture.h"

using report::Item;
using text::W;

namespace {

// Records what the preview is given and whether the report was visible while it was open.
struct PreviewHost : report::RecordingHost {
    std::function<bool()> visible;
    std::vector<bool> seenVisible;
    bool Preview(const report::Document& doc) override {
        if (visible) seenVisible.push_back(visible());
        return RecordingHost::Preview(doc);
    }
};

class ReviewListTest : public ImportTest {
public:
    ReviewListTest() { report::SetHost(&host); }
    ~ReviewListTest() override { report::SetHost(nullptr); }

    // The day with a net amount on every line and one more sale (number 10) that has no lines.
    void LoadListDay() {
        std::vector<std::string> day = Day();
        day.push_back("update FHAR set FNET=FTUT+1");
        day.push_back(
            "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINOTP,FINTUT,FINNET,FINEFAT) values "
            "(6,10,'01.001',1,'SAHIN GIDA','04.02.2025',0,5,5,0)");
        MakeTerminalFile(Gelen("dbvorka2"), day);
        Open();
        ChooseSalesman(2);
        d.Click(*win->RCK1);  // no copy, no backup
        Run();
        ASSERT_TRUE(win->PanKon->Visible());
        host.visible = [this] { return win->LISTE.QR1->Visible || win->LISTE.QR2->Visible; };
    }

    static std::vector<const Item*> Named(const report::Document& doc, const std::string& name) {
        std::vector<const Item*> v;
        for (const auto& p : doc.Pages)
            for (const Item& i : p.Items)
                if (i.Name == name) v.push_back(&i);
        return v;
    }
    static std::vector<std::string> Texts(const report::Document& doc, const std::string& name) {
        std::vector<std::string> v;
        for (const Item* i : Named(doc, name)) v.push_back(i->Text);
        return v;
    }
    static const Item& One(const report::Document& doc, const std::string& name) {
        const auto v = Named(doc, name);
        if (v.size() != 1) throw std::runtime_error(name + ": " + std::to_string(v.size()) + " items");
        return *v[0];
    }

    PreviewHost host;
};

TEST_F(ReviewListTest, DocumentsWithTheirLinesTotalsAndTheSummary) {
    LoadListDay();
    TFvund3& f = *win;
    d.Click(*f.KONYAZ);
    ASSERT_EQ(host.Previews.size(), 1u);
    EXPECT_EQ(host.seenVisible, std::vector<bool>{true});
    EXPECT_FALSE(f.LISTE.QR1->Visible || f.LISTE.QR2->Visible);  // hidden again after the preview

    // Sales 7, 8, 10 (no lines: no heading, no blank row), waybill 9, return 3; the unknown customer's
    // sale 5 is not listed.
    EXPECT_EQ(Values(f.LISTE.Yfhar, "FIN5"), (std::vector<std::string>{"50", "0", "0", "52", "40", "50", "0", "52", "52",
                                                                 "40", "50", "0", "52", "40", "50", "0", "0", "52"}));
    EXPECT_EQ(Values(f.LISTE.Yfhar, "FKSIR")[17], "18");
    EXPECT_EQ(Values(f.LISTE.Yfhar, "FSIRA")[17], "18");
    const std::vector<std::string> cins = Values(f.LISTE.Yfhar, "FCINS");
    EXPECT_EQ(cins[0], W("ŞAHİN GIDA LTD.ŞTİ."));  // the name on the server
    EXPECT_EQ(cins[1], "SU 0,5 LT");
    EXPECT_EQ(cins[2], W("BOŞ KASA  >>  Çıkış "));
    EXPECT_EQ(cins[3], "Toplam (2) :");
    EXPECT_EQ(cins[8], "Toplam (0) :");
    EXPECT_EQ(cins[16], W("BOŞ KASA  <<  Dönüş "));
    EXPECT_EQ(Values(f.LISTE.Yfhar, "FTARX")[0], "       No :7");
    EXPECT_EQ(Values(f.LISTE.Yfhar, "FSTKREF")[1], "1001");
    EXPECT_EQ(f.LISTE.LISTE_BELGE_SAYISI, 5);
    EXPECT_DOUBLE_EQ(f.LISTE.LISTE_MIKTAR, 2 + 5 + 1 + 5 + 1 - 3);
    EXPECT_DOUBLE_EQ(f.LISTE.LISTE_TOPLAM, 118 + 54 + 5 + 0 + 11);
    EXPECT_EQ(f.LISTE.LISTE_TARIHI, "03.02.2025");

    const report::Document& doc = host.Previews[0];
    ASSERT_EQ(doc.Pages.size(), 1u);
    EXPECT_EQ(One(doc, "LBASLIK").Text, W("[  Satıl Listesi ]"));
    EXPECT_TRUE(One(doc, "LBASLIK").TextFont.Bold);
    EXPECT_EQ(One(doc, "LTARIH").Text, "03.02.2025");
    EXPECT_EQ(One(doc, "LSAAT").Text, "09:00:00");
    EXPECT_EQ(One(doc, "LPLAS").Text, "Plasiyer : " + f.CPLAS->Text());
    EXPECT_EQ(One(doc, "LDEPO").Text, "Depo No  : " + f.Cdep->Text());
    EXPECT_EQ(Texts(doc, "LMIK"), std::vector<std::string>{"Mik"});
    EXPECT_EQ(Named(doc, "KUTU2")[0]->Style.BrushColor, 15921906u);

    // A heading shows the name and the number, underlined; lines show the four columns; a total row
    // has its rule on top. The blank rows print nothing.
    EXPECT_EQ(Texts(doc, "FTARX"), (std::vector<std::string>{"       No :7", "       No :8", "       No :9", "       No :3"}));
    EXPECT_EQ(Texts(doc, "FMIK"), (std::vector<std::string>{"2", "5", "7", "", "1", "1", "", "", "5", "5", "", "1", "-3",
                                                           "-2"}));
    const auto fiy = Texts(doc, "FFIY");
    EXPECT_EQ(fiy[0], "7,50");
    EXPECT_EQ(fiy[2], "0,00");  // the total row's price is 0
    const auto net = Texts(doc, "FNET");
    EXPECT_EQ(net[0], "16,00");
    EXPECT_EQ(net[2], "17,00");  // sum of the document's line amounts
    EXPECT_EQ(net[3], "");       // a blank row
    EXPECT_EQ(net[6], "0,00");   // the document without lines
    EXPECT_EQ(Texts(doc, "CIZGI").size(), 4u + 5u);

    const double row = report::Pixels(16);
    const double top = 10 + 21.7;  // top margin and page header
    const Item& heading = *Named(doc, "FCINS")[0];
    EXPECT_NEAR(heading.Top, top + 0.3, 1e-9);
    EXPECT_NEAR(heading.Left, 1 + 1.1, 1e-9);  // left margin 1 mm
    EXPECT_NEAR(One(doc, "LBASLIK").Left, 1 + 2.1, 1e-9);
    const Item& number = *Named(doc, "FTARX")[0];
    EXPECT_NEAR(number.Left, 1 + report::Pixels(155), 1e-9);
    EXPECT_NEAR(number.Top, top + 0.3, 1e-9);
    const Item& underline = *Named(doc, "CIZGI")[0];
    EXPECT_NEAR(underline.Top, top + report::Pixels(15), 1e-9);
    EXPECT_NEAR(underline.Left, 1 + report::Pixels(3), 1e-9);
    const Item& totalRule = *Named(doc, "CIZGI")[1];
    EXPECT_NEAR(totalRule.Top, top + 3 * row, 1e-9);  // the fourth row
    EXPECT_NEAR(Named(doc, "FCINS")[5]->Top, top + 5 * row + 0.3, 1e-9);  // after the blank row

    EXPECT_EQ(One(doc, "LGENTOP").Text, "Gen.TOP (5) :");
    EXPECT_EQ(One(doc, "LMIKTAR").Text, "11,00");
    EXPECT_EQ(One(doc, "LTOPLAM").Text, "188,00");
    EXPECT_EQ(One(doc, "LTOPLAM").Align, report::Alignment::Right);
    EXPECT_NEAR(One(doc, "SCIZGI").Top, top + 18 * row, 1e-9);

    // The review goes on with the first document's lines.
    EXPECT_EQ(f.SAYFA_SW, 1);
    EXPECT_EQ(f.batch.Gfharin.RecNo(), 1);
    EXPECT_EQ(Column(*f.DG1, "FSTKKOD"), (std::vector<std::string>{"P001", "P007"}));
}

TEST_F(ReviewListTest, PrinterOffsetOfTheMainWindowChoosesTheWiderLeftEdge) {
    LoadListDay();
    struct Case {
        int sol;
        bool wide;
    };
    std::vector<report::Document> docs;
    for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{0, false}}) {
        main->YAZICI_SOL = c.sol;
        d.Click(*win->KONYAZ);
        docs.push_back(host.Previews.back());
        const double dx = One(docs.back(), "LBASLIK").Left - One(docs[0], "LBASLIK").Left;
        EXPECT_NEAR(dx, c.wide ? 24.9 : 0, 1e-9) << "YAZICI_SOL " << c.sol;
    }
    const report::Document& qr1 = docs[0];
    const report::Document& qr2 = docs[1];
    auto shift = [&](const std::string& name, int k = 0) { return Named(qr2, name)[k]->Left - Named(qr1, name)[k]->Left; };
    for (const char* name : {"CERCEVE", "LTARIH", "LPLAS", "KUTU3", "LNET"}) EXPECT_NEAR(shift(name), 24.9, 1e-9) << name;
    for (const char* name : {"FCINS", "FMIK", "FNET", "FTARX", "CIZGI"}) EXPECT_NEAR(shift(name), report::Pixels(93), 1e-9) << name;
    EXPECT_NEAR(shift("CIZGI", 1), report::Pixels(93), 1e-9);  // a total row's rule too
    EXPECT_NEAR(shift("SCIZGI"), 24.3, 1e-9);
    EXPECT_NEAR(shift("LGENTOP"), 24.3, 1e-9);
    EXPECT_NEAR(shift("LMIKTAR"), 25.1, 1e-9);
    EXPECT_NEAR(shift("LTOPLAM"), 24.3, 1e-9);
    EXPECT_EQ(Texts(qr2, "FNET"), Texts(qr1, "FNET"));
    EXPECT_EQ(One(qr2, "LTOPLAM").Text, One(qr1, "LTOPLAM").Text);
}

TEST_F(ReviewListTest, ListIsBuiltOncePerLoad) {
    LoadListDay();
    d.Click(*win->KONYAZ);
    // The terminal file changes under the review: a second press still shows the list of the load.
    {
        TSqliteDatabase base(Gelen("dbvorka2").string());
        base.Execute("delete from FHAR where FIRSNO=7");
    }
    d.Click(*win->KONYAZ);
    ASSERT_EQ(host.Previews.size(), 2u);
    EXPECT_EQ(Texts(host.Previews[1], "FCINS"), Texts(host.Previews[0], "FCINS"));
    EXPECT_EQ(win->LISTE.Yfhar.RecordCount(), 18);

    // A new run loads again, and the next press builds the list anew.
    d.Click(*win->KonCIK);
    Run();
    d.Click(*win->KONYAZ);
    const auto names = Texts(host.Previews[2], "FCINS");
    EXPECT_EQ(names.front(), "Toplam (0) :");  // sale 7 now has no lines
    EXPECT_EQ(win->LISTE.Yfhar.RecordCount(), 15);
    EXPECT_EQ(One(host.Previews[2], "LMIKTAR").Text, "4,00");
}

// A document whose line and total come to thousands: on the pages as Qt draws them (the preview's and
// the PDF's drawing) each amount stays in its column, apart from the price beside it, the total row's
// 0,00 too.
TEST_F(ReviewListTest, AmountsOfThousandsStayInTheirColumns) {
    std::vector<std::string> day = Day();
    day.push_back("update FHAR set FFIY=12.5, FNET=1096.93 where FINC=103");  // sale 8's one line
    MakeTerminalFile(Gelen("dbvorka2"), day);
    Open();
    ChooseSalesman(2);
    d.Click(*win->RCK1);
    Run();
    qt::ScreenSession screen;  // the faces Qt draws the pages with
    report::SetHost(&host);   // the list recorded, not shown in the Qt host's preview
    d.Click(*win->KONYAZ);
    ASSERT_EQ(host.Previews.size(), 1u);
    const report::Document& doc = host.Previews[0];
    const std::vector<std::string> net = Texts(doc, "FNET"), price = Texts(doc, "FFIY");
    ASSERT_EQ(std::count(net.begin(), net.end(), "1.096,93"), 2) << "the line and its document's total";
    EXPECT_NE(std::find(price.begin(), price.end(), "12,50"), price.end());
    for (const std::string& fault : qt::CheckReport(doc)) ADD_FAILURE() << fault;
}

TEST_F(ReviewListTest, NoPrinterShowsTheErrorAndKeepsTheReview) {
    LoadListDay();
    report::SetHost(nullptr);
    d.ExpectMessageContaining("printer");
    d.Click(*win->KONYAZ);
    EXPECT_EQ(d.PendingMessages(), 0);
    EXPECT_FALSE(win->LISTE.QR1->Visible);
    EXPECT_TRUE(win->PanKon->Visible());
    EXPECT_EQ(win->LISTE.LISTE_BELGE_SAYISI, 5);
}

}  // namespace
