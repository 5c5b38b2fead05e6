// The terminal's confirmations on the Qt host, keys given as a person gives them: the key that answered,
// held down or pressed again at once, reaches nothing; what the salesman types next, at a person's pace,
// reaches the control the screen now shows for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "platform/qt/testing/person.h"
#include "platform/ui/application.h"
#include "tests/handheld/qt_host/terminal_on_qt.h"

namespace {

using terminal_on_qt::OpenSales;
using terminal_on_qt::TerminalOnQt;
namespace person = qt::testing;
using Texts = std::vector<std::string>;

constexpr int kPace = 120;  // ms from one key to the next, as a salesman types
constexpr int kHeld = 1200;

// Rows of a table in each of the day's two files.
std::vector<int> Rows(const std::string& table) {
    std::vector<int> n;
    for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
        TSqliteDatabase db(file);
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select count(*) from " + table));
        n.push_back(static_cast<int>(q->FieldAsInteger(0)));
    }
    return n;
}

std::unique_ptr<TFvorka4> OpenCollections() {
    TFvorka4* raw = nullptr;
    NewFvorka4(raw, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    std::unique_ptr<TFvorka4> f(raw);
    f->Form->Show();
    return f;
}

// Enter on the list's chosen row, as the salesman picks a customer with the arrows.
void EnterOnRow(ui::ListView& list, int row) {
    list.SetFocus();
    list.SetItemIndex(row);
    person::KeyAtFocus(ui::VK_RETURN);
}

// The collections form: Enter on a customer opens his collection and the amount typed at once arrives
// whole; "EVET" answered by Enter held down stores it once and leaves the search focused on a list with no
// customer chosen, where later Enters start nothing and typing narrows the list.
TEST_F(TerminalOnQt, ACollectionIsStoredOnceWhateverEnterDoesAfterEvet) {
    auto f = OpenCollections();
    EnterOnRow(*f->LV_MUSTERI, 0);
    ASSERT_TRUE(f->TAH.Tey[4]->Focused());
    person::TypeAtPace("1250", kPace);
    EXPECT_EQ(f->TAH.Tey[4]->Text(), "1250");
    person::KeyAtFocus(ui::VK_F5);
    ASSERT_TRUE(f->TAH.TBUT_EVET->Focused());
    person::HoldAtFocus(ui::VK_RETURN, kHeld);
    EXPECT_EQ(Rows("FDEKONT"), (std::vector<int>{1, 1}));
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_TRUE(f->e1->Focused());
    EXPECT_EQ(f->LV_MUSTERI->ItemIndex(), -1);
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();

    for (int wait : {600, 2000}) {
        person::Pause(wait);
        person::KeyAtFocus(ui::VK_RETURN);
    }
    EXPECT_EQ(screen.Messages(), (Texts{"MUSTERI SECILMEDI", "MUSTERI SECILMEDI"}));
    EXPECT_EQ(Rows("FDEKONT"), (std::vector<int>{1, 1}));

    // A name typed down to one customer: Enter takes him.
    person::TypeAtPace("YIL", kPace);
    EXPECT_EQ(f->e1->Text(), "YIL");
    ASSERT_EQ(f->LV_MUSTERI->ItemCount(), 1);
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_TRUE(f->PAN_TAH->IsShowing());
    EXPECT_EQ(f->TAH.Tey[2]->Text(), "YILDIZ MARKET");
    EXPECT_EQ(screen.Messages().size(), 2u);
}

// Every other answer of the collections form, each answered by Enter held down: the screen it leaves
// takes the next keys typed at a person's pace.
TEST_F(TerminalOnQt, EveryAnswerOfTheCollectionsFormLeavesTheNextKeysToWhatItShows) {
    struct Case {
        const char* what;
        std::function<void(TFvorka4&)> ask;  // from the customer list to the question, EVET focused
        std::function<ui::Edit*(TFvorka4&)> next;  // what the keys then reach
        const char* typed;
        std::vector<int> stored;  // FDEKONT rows after
    };
    const Case cases[] = {
        {"cancel a new collection",
         [](TFvorka4& f) {
             EnterOnRow(*f.LV_MUSTERI, 0);
             person::TypeAtPace("40", kPace);
             person::KeyAtFocus(ui::VK_F9);
         },
         [](TFvorka4& f) { return f.e1; }, "KEM", {0, 0}},
        {"leave without saving",
         [](TFvorka4& f) {
             EnterOnRow(*f.LV_MUSTERI, 0);
             person::TypeAtPace("40", kPace);
             person::Click(*f.TAH.TBUT_GERI);
         },
         [](TFvorka4& f) { return f.e1; }, "KEM", {0, 0}},
        {"save a stored one again from the collection list",
         [](TFvorka4& f) {
             EnterOnRow(*f.LV_MUSTERI, 0);
             person::TypeAtPace("40", kPace);
             person::KeyAtFocus(ui::VK_F5);
             person::KeyAtFocus(ui::VK_RETURN);
             person::WaitPastDoubleTap();
             person::Click(*f.BUT_ESKI);
             EnterOnRow(*f.LV_TAHLISTE, 0);
             person::TypeAtPace("300", kPace);
             person::KeyAtFocus(ui::VK_F5);
         },
         [](TFvorka4& f) { return f.e33; }, "KEM", {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) TSqliteDatabase(file).Execute("delete from FDEKONT");
            auto f = OpenCollections();
            c.ask(*f);
            ASSERT_TRUE(f->TAH.TBUT_EVET->Focused());
            person::HoldAtFocus(ui::VK_RETURN, kHeld);
            ui::Edit* next = c.next(*f);
            EXPECT_TRUE(next->Focused());
            person::TypeAtPace(c.typed, kPace);
            EXPECT_EQ(next->Text(), c.typed);
            EXPECT_EQ(Rows("FDEKONT"), c.stored);
            person::WaitPastDoubleTap();
        }
        EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
    }

    // "HAYIR" by a tap goes back to the amount, which takes what is typed.
    auto f = OpenCollections();
    EnterOnRow(*f->LV_MUSTERI, 1);
    person::TypeAtPace("40", kPace);
    person::KeyAtFocus(ui::VK_F5);
    person::Click(*f->TAH.TBUT_HAYIR);
    EXPECT_TRUE(f->TAH.Tey[4]->Focused());
    person::TypeAtPace("75", kPace);
    EXPECT_EQ(f->TAH.Tey[4]->Text(), "75");
}

// The sales screen: Enter on a customer starts his document and the item code typed at once arrives
// whole; "EVET" of "KAYIT" answered by Enter held down stores the document once and leaves the customer
// list focused with no customer chosen.
TEST_F(TerminalOnQt, ADocumentIsStoredOnceAndTheItemCodeTypedAfterEnterArrivesWhole) {
    auto f = OpenSales();
    EnterOnRow(*f->LV_MUSTERI, 0);
    ASSERT_TRUE(f->eu1->Focused());
    person::TypeAtPace("01.100", kPace);
    EXPECT_EQ(f->eu1->Text(), "01.100");
    person::KeyAtFocus(ui::VK_RETURN);
    person::KeyAtFocus(ui::VK_RETURN);
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(f->eu5->Focused());
    person::TypeAtPace("2", kPace);
    person::KeyAtFocus(ui::VK_F5);
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 1);
    person::KeyAtFocus(ui::VK_F5);
    ASSERT_TRUE(f->BUT_ONAY_EVET->Focused());
    person::HoldAtFocus(ui::VK_RETURN, kHeld);
    EXPECT_EQ(Rows("FHARIN"), (std::vector<int>{1, 1}));
    EXPECT_TRUE(f->PAN_MUSTERI->IsShowing());
    EXPECT_TRUE(f->LV_MUSTERI->Focused());
    EXPECT_EQ(f->LV_MUSTERI->ItemIndex(), -1);
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
    person::Pause(600);
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_EQ(screen.Messages(), Texts{"MUSTERI SECILMEDI"});
    EXPECT_EQ(Rows("FHARIN"), (std::vector<int>{1, 1}));
}

// Every other answer of the sales screen, each by Enter held down, and the keys typed after it.
TEST_F(TerminalOnQt, EveryAnswerOfTheSalesScreenLeavesTheNextKeysToWhatItShows) {
    struct Case {
        const char* what;
        std::function<void(TFvorka2&)> ask;  // from a document just started to the question, EVET focused
        std::function<ui::Control*(TFvorka2&)> next;
        std::vector<int> documents, collections;  // FHARIN and FDEKONT rows after
    };
    const Case cases[] = {
        // Escape in the document asks as "İptal" does.
        {"cancel by Escape", [](TFvorka2&) { person::KeyAtFocus(ui::VK_ESCAPE); },
         [](TFvorka2& f) { return f.LV_MUSTERI; }, {0, 0}, {0, 0}},
        {"leave without saving", [](TFvorka2& f) { person::Click(*f.BUT_GERI); },
         [](TFvorka2& f) { return f.LV_MUSTERI; }, {0, 0}, {0, 0}},
        {"a collection on the sales screen",
         [](TFvorka2& f) {
             person::Click(*f.BUT_TAH);
             person::TypeAtPace("150", kPace);
             person::Click(*f.TAH->TBUT_KAYDET);
         },
         [](TFvorka2& f) { return f.eu1; }, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
            TSqliteDatabase db(file);
            db.Execute("delete from FDEKONT");
            db.Execute("delete from HSTOK");
        }
        auto f = OpenSales();
        EnterOnRow(*f->LV_MUSTERI, 0);
        ASSERT_TRUE(f->eu1->Focused());
        c.ask(*f);
        ASSERT_TRUE(f->BUT_ONAY_EVET->Focused() || f->TAH->TBUT_EVET->Focused());
        person::HoldAtFocus(ui::VK_RETURN, kHeld);
        ui::Control* next = c.next(*f);
        EXPECT_TRUE(next->Focused());
        if (next == f->eu1) {
            person::TypeAtPace("01.100", kPace);
            EXPECT_EQ(f->eu1->Text(), "01.100");
        } else {
            EXPECT_EQ(f->LV_MUSTERI->ItemIndex(), -1);
        }
        EXPECT_EQ(Rows("FHARIN"), c.documents);
        EXPECT_EQ(Rows("FDEKONT"), c.collections);
        EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
        person::WaitPastDoubleTap();
    }

    // "HAYIR" by a tap goes back to the item code.
    auto f = OpenSales();
    EnterOnRow(*f->LV_MUSTERI, 0);
    person::KeyAtFocus(ui::VK_ESCAPE);
    person::Click(*f->BUT_ONAY_HAYIR);
    EXPECT_TRUE(f->eu1->Focused());
    person::TypeAtPace("01.100", kPace);
    EXPECT_EQ(f->eu1->Text(), "01.100");
}

// A name typed into the sales screen's search down to one customer: Enter starts his document.
TEST_F(TerminalOnQt, ANameFilteredDownToOneCustomerIsTakenByEnter) {
    auto f = OpenSales();
    person::Click(*f->e1);
    person::TypeAtPace("YIL", kPace);
    ASSERT_EQ(f->LV_MUSTERI->ItemCount(), 1);
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
    EXPECT_TRUE(f->PAN_SATIS->IsShowing());
    EXPECT_EQ(f->BELGE.AMKOD, "120.02");
    EXPECT_TRUE(f->eu1->Focused());
}

// The main form: "O. K." answered by Enter held down opens the day once and leaves the menu's first
// button focused; "HAYIR" of the exit question goes back to "ÇIKIŞ"; the window closed by the window
// manager (Alt+F4) asks as "ÇIKIŞ" does, and its "EVET" makes the exit backup.
TEST_F(TerminalOnQt, TheMainFormsAnswersAndItsWindowClosedAskAsCikisDoes) {
    Fvorka1->PAN_MENU->Hide();
    Fvorka1->PAN_BASLA->Show();
    Fvorka1->CPLAS->SetText("05");
    Fvorka1->BUT_OK->SetFocus();
    person::HoldAtFocus(ui::VK_RETURN, kHeld);
    ASSERT_TRUE(Fvorka1->PAN_MENU->IsShowing()) << (screen.Messages().empty() ? "" : screen.Messages().front());
    EXPECT_TRUE(Fvorka1->BUT_SATIS->Focused());
    const auto messages = screen.Messages().size();

    Fvorka1->BUT_MCIKIS->SetFocus();
    person::WaitPastDoubleTap();
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(Fvorka1->PAN_CIKIS->IsShowing());
    person::Click(*Fvorka1->BUT_CK_HAYIR);
    EXPECT_TRUE(Fvorka1->BUT_MCIKIS->Focused());

    person::CloseWindow(*Fvorka1->Form);
    EXPECT_TRUE(Fvorka1->Form->Visible());
    ASSERT_TRUE(Fvorka1->PAN_CIKIS->IsShowing());
    EXPECT_TRUE(Fvorka1->BUT_CK_EVET->Focused());
    person::WaitPastDoubleTap();
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_FALSE(Fvorka1->Form->Visible());
    bool backup = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(sides.Terminal() / "Yedek"))
        backup = backup || e.path().filename().string().rfind("DBHAR5_", 0) == 0;
    EXPECT_TRUE(backup) << "the exit backup";
    EXPECT_EQ(screen.Messages().size(), messages) << screen.Messages().back();
}

}  // namespace
