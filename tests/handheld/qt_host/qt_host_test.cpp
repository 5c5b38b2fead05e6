// The terminal's forms on the Qt host as a person works them: keys and clicks on the widgets, and
// a receipt printed on the port while the window must stay drawn and input waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "platform/qt/testing/person.h"
#include "tests/handheld/qt_host/terminal_on_qt.h"
#include "tests/support/temp_dir.h"

namespace {

using terminal_on_qt::OpenSales;
using terminal_on_qt::TerminalOnQt;
namespace person = qt::testing;

TEST_F(TerminalOnQt, ShiftHeldTypesTheCapitalAndShiftAloneStepsBackInTheNewCustomerForm) {
    Fvorka1->OpenNewCustomerPanel();
    person::Type(*Fvorka1->ey1, "ZZ");
    person::KeyDown(*Fvorka1->ey1, ui::VK_RETURN);
    person::KeyUp(*Fvorka1->ey2, ui::VK_RETURN);
    ASSERT_TRUE(Fvorka1->ey2->Focused());
    person::Type(*Fvorka1->ey2, "Ali");  // Shift down, A, A up, Shift up, then l and i
    EXPECT_EQ(Fvorka1->ey1->Text(), "ZZ");
    EXPECT_EQ(Fvorka1->ey2->Text(), "Ali");
    EXPECT_EQ(person::WidgetText(*Fvorka1->ey2), "Ali");
    EXPECT_TRUE(Fvorka1->ey2->Focused());

    person::KeyDown(*Fvorka1->ey2, ui::VK_SHIFT);
    person::KeyUp(*Fvorka1->ey2, ui::VK_SHIFT);
    EXPECT_TRUE(Fvorka1->ey1->Focused());
    EXPECT_TRUE(screen.Messages().empty());
}

// A second tap on "YAZ" while the receipt prints reaches nothing; a tap elsewhere waits for the print.
TEST_F(TerminalOnQt, ReceiptOnThePortKeepsTheWindowDrawnShowsTheSignAndHoldsAClickForAfter) {
    testsupport::TempDir port;
    testsupport::WriteBytes(port / "printer", "");  // a printer the port names is there: nothing makes it
    setenv("VORKA_PORT_COM6", (port / "printer").c_str(), 1);
    TFvorka4* raw = nullptr;
    NewFvorka4(raw, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    std::unique_ptr<TFvorka4> f(raw);
    f->Form->Show();
    f->LV_MUSTERI->SetItemIndex(0);
    f->SECSATIR = 0;
    f->MUSTERI_SEC();
    f->YENIClick();
    f->TAH.Tey[4]->SetText("150");
    ASSERT_TRUE(f->TAH.TBUT_YAZ->IsShowing());

    // What the event loop sees while the receipt prints: the window uncovered, a second click on "YAZ"
    // and one on "Temizle", and the sign over the window.
    person::PaintCount paints(*f->Form);
    int turns = 0, paintsSeen = 0;
    std::string sign;
    {
        person::EveryTurn probe([&] {
            if (turns++ == 0) {
                person::Uncover(*f->Form);
                person::Click(*f->TAH.TBUT_YAZ);
                person::Click(*f->TAH.TBUT_TEMIZLE);
            }
            paintsSeen = paints.Paints();
            if (std::string s = person::BusySignShown(); !s.empty()) sign = s;
        });
        person::Click(*f->TAH.TBUT_YAZ);
    }
    EXPECT_GT(turns, 1) << "the window system is served during the pauses";
    EXPECT_GT(paintsSeen, 0) << "the window is drawn while the receipt prints";
    EXPECT_EQ(sign, "YAZDIRILIYOR...");
    EXPECT_EQ(person::BusySignShown(), "") << "the sign goes with the print";
    EXPECT_EQ(clock->sleeps.size(), 31u) << "the click during the print did not start a printout inside it";
    const std::string first = testsupport::ReadBytes(port / "printer");
    EXPECT_NE(first.find("T A H S i L A T"), std::string::npos);

    // The click on "YAZ" is gone; the one on "Temizle" waited for the print and is handled after it.
    EXPECT_EQ(f->TAH.Tey[4]->Text(), "150");
    person::ProcessEvents();
    EXPECT_EQ(clock->sleeps.size(), 31u) << "no second receipt";
    EXPECT_EQ(testsupport::ReadBytes(port / "printer"), first);
    EXPECT_EQ(f->TAH.Tey[4]->Text(), "");
    EXPECT_TRUE(screen.Messages().empty());

    // Tapped again once the print is over, "YAZ" prints again.
    f->TAH.Tey[4]->SetText("150");
    person::Click(*f->TAH.TBUT_YAZ);
    EXPECT_EQ(clock->sleeps.size(), 62u);
}

// Under the leave-without-saving question the keyboard reaches only its answers: what is typed goes
// nowhere, Enter answers; an Enter right after it reaches nothing. Back on the list no row is chosen,
// so a later Enter starts no document.
TEST_F(TerminalOnQt, UnderAQuestionTypingReachesNothingAndEnterAnswers) {
    auto f = OpenSales();
    f->LV_MUSTERI->SetItemIndex(0);
    person::Click(*f->BUT_YENI);
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    person::Click(*f->BUT_GERI);
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());
    EXPECT_EQ(f->LONAY2->Caption(), "CIKILACAK ?");
    EXPECT_TRUE(f->BUT_ONAY_EVET->Focused());
    person::TypeAtFocus("12");
    EXPECT_EQ(f->eu1->Text(), "");
    EXPECT_TRUE(f->PAN_SATIS_ONAY->IsShowing());

    person::KeyDownAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_EQ(f->LV_MUSTERI->ItemIndex(), -1);
    EXPECT_TRUE(f->LV_MUSTERI->Focused());
    person::KeyDownAtFocus(ui::VK_RETURN);
    EXPECT_TRUE(screen.Messages().empty()) << "a second Enter as the question closes reaches nothing";
    person::WaitPastDoubleTap();
    person::KeyDownAtFocus(ui::VK_RETURN);
    EXPECT_FALSE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(screen.Messages(), std::vector<std::string>{"MUSTERI SECILMEDI"});
}

// A double tap on "EVET" stores the document once; the second tap does not reach "YENi", which the
// customer list brings under the finger, and no document starts for a customer nobody chose.
TEST_F(TerminalOnQt, DoubleTapOnEvetStoresOnceAndStartsNothingUnderIt) {
    auto f = OpenSales();
    f->LV_MUSTERI->SetItemIndex(1);
    person::Click(*f->BUT_YENI);
    ASSERT_TRUE(f->eu1->Focused());
    f->eu1->PersonType("01.100");
    f->eu1->PersonKeyDown(ui::VK_RETURN);
    f->eu5->SelectAll();
    f->eu5->PersonType("2");
    f->eu5->PersonKeyDown(ui::VK_F5);
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 1);
    person::Click(*f->BUT_KAYIT);
    ASSERT_TRUE(f->PAN_SATIS_ONAY->IsShowing());

    person::DoubleTap(*f->BUT_ONAY_EVET);
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_FALSE(f->PAN_SATIS->IsShowing()) << "the second tap started a document";
    TSqliteDatabase db("\\Vorka\\dbhar5");
    std::unique_ptr<TSqliteQueryResults> q(new TSqliteQueryResults(db, "select count(*), max(FINMUSKOD) from FHARIN"));
    EXPECT_EQ(q->FieldAsText(0), "1");
    EXPECT_EQ(q->FieldAsText(1), "120.02");
    q.reset();
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

}  // namespace
