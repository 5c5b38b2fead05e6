// The menu's screens opened and left on the Qt host as a person does it: the second tap of a double tap
// on a menu button reaches nothing in the screen that comes up, the second tap on its "GERİ" nothing on
// the menu under it, and Enter held or pressed again at once on a menu button nothing in the screen it
// opened; a tap or a key once the double-tap time is past works there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/sqlite/sqlite_database.h"
#include "platform/qt/testing/person.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/list_view.h"
#include "tests/handheld/qt_host/terminal_on_qt.h"

namespace {

using terminal_on_qt::TerminalOnQt;
namespace person = qt::testing;

// What the menu's screens need: the milk in stock, a sale's day settings, the salesman chosen.
class MenuOnQt : public TerminalOnQt {
protected:
    MenuOnQt() {
        for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"})
            TSqliteDatabase(file).Execute(
                "insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1, S3MEVCUT) values "
                "(1, '01.100', 'SUT 1 LT', 'ADET', 18, 11.8, 50)");
        Fvorka1->AYAR.FISTIP = "1";
        Fvorka1->AYAR.IRSNO = "0";
        Fvorka1->AYAR.PFAT = Fvorka1->AYAR.PFIY = "1";
        Fvorka1->CPLAS->SetItemIndex(4);
    }

    // Runs check in the screen the menu opens once the input given has come, then closes the screen.
    void InTheScreen(const std::function<void(ui::Form&)>& check) {
        person::AfterInput([check] {
            ui::Form* f = ui::Application::ActiveForm();
            ASSERT_NE(f, nullptr);
            ASSERT_NE(f, Fvorka1->Form) << "no screen opened";
            check(*f);
            if (f->Visible()) f->Close();
        });
    }
};

std::string Focused(const ui::Form& f) { return f.ActiveControl() ? f.ActiveControl()->Name() : ""; }

// Each menu button double-tapped where the screen it opens has a control under the finger: the screen is
// as one tap leaves it; a tap on the spot once the double-tap time is past reaches that control.
TEST_F(MenuOnQt, TheSecondTapOfAMenuButtonReachesNothingInTheScreenItOpens) {
    struct Case {
        const char* what;
        ui::Button* TFvorka1::*button;
        int x, y;  // the spot tapped on the button
        std::function<void(ui::Form&)> first;  // after the double tap
        std::function<void(ui::Form&)> later;  // after a tap on the spot past the double-tap time
    };
    const Case cases[] = {
        {"TAHSİLAT: the collections' customer list under the finger", &TFvorka1::BUT_TAHSILAT, 75, 30,
         [](ui::Form& f) {
             EXPECT_EQ(f.Find<ui::ListView>("LV_MUSTERI").ItemIndex(), -1) << "the second tap chose a customer";
         },
         [](ui::Form& f) { EXPECT_EQ(f.Find<ui::ListView>("LV_MUSTERI").ItemIndex(), 0); }},
        {"TALEP: a field of the request's header under the finger", &TFvorka1::BUT_TALEP, 38, 17,
         [](ui::Form& f) { EXPECT_EQ(Focused(f), "eu51"); },
         [](ui::Form& f) { EXPECT_EQ(Focused(f), "et53"); }},
        {"SATIŞ: the sale's ESKİ under the finger", &TFvorka1::BUT_SATIS, 144, 6,
         [this](ui::Form& f) {
             EXPECT_TRUE(f.Find<ui::Panel>("PAN_MUSTERI").IsShowing());
             EXPECT_TRUE(screen.Messages().empty()) << "the second tap looked for old documents";
         },
         [this](ui::Form&) { EXPECT_EQ(screen.Messages(), std::vector<std::string>{" >>  ESKI  KAYIT  YOK . . . . "}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::Button& button = *(Fvorka1->*c.button);
        bool inside = false;
        InTheScreen([&](ui::Form& f) {
            inside = true;
            c.first(f);
            person::WaitPastDoubleTap();
            person::TapAt(button, c.x, c.y);
            c.later(f);
        });
        person::DoubleTap(button, c.x, c.y);
        EXPECT_TRUE(inside);
        EXPECT_EQ(ui::Application::ActiveForm(), Fvorka1->Form);
        person::WaitPastDoubleTap();
    }
}

// "GERİ" of the sale's customer list double-tapped: the screen closes and the second tap does not reach
// "ÇIKIŞ", which the menu brings under the finger; a later tap on it asks.
TEST_F(MenuOnQt, TheSecondTapOfGeriReachesNothingOnTheMenu) {
    bool inside = false;
    person::AfterInput([&] {
        ui::Form* f = ui::Application::ActiveForm();
        ASSERT_NE(f, Fvorka1->Form);
        inside = true;
        person::WaitPastDoubleTap();
        person::DoubleTap(f->Find<ui::Button>("BUT_MGERI"));
    });
    person::Click(*Fvorka1->BUT_SATIS);
    EXPECT_TRUE(inside);
    EXPECT_EQ(ui::Application::ActiveForm(), Fvorka1->Form);
    EXPECT_TRUE(Fvorka1->BUT_SATIS->IsShowing());
    EXPECT_FALSE(Fvorka1->PAN_CIKIS->IsShowing()) << "the second tap asked to leave the program";
    person::WaitPastDoubleTap();
    person::Click(*Fvorka1->BUT_MCIKIS);
    EXPECT_TRUE(Fvorka1->PAN_CIKIS->IsShowing());
    person::Click(*Fvorka1->BUT_CK_HAYIR);
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().front();
}

// Enter held on a menu button, or pressed again at once, opens its screen once and reaches nothing
// there: no collection or sale starts for a customer nobody chose. Pressed there once the double-tap
// time is past, it acts.
TEST_F(MenuOnQt, EnterHeldOrPressedAgainOnAMenuButtonReachesNothingInTheScreenItOpens) {
    for (ui::Button* button : {Fvorka1->BUT_TAHSILAT, Fvorka1->BUT_SATIS}) {
        for (bool held : {true, false}) {
            SCOPED_TRACE(button->Name() + (held ? ", held" : ", twice"));
            const std::size_t before = screen.Messages().size();
            auto said = [&] { return std::vector<std::string>(screen.Messages().begin() + before, screen.Messages().end()); };
            bool inside = false;
            InTheScreen([&](ui::Form& f) {
                inside = true;
                if (!held) person::KeyAtFocus(ui::VK_RETURN);
                EXPECT_TRUE(f.Find<ui::Panel>("PAN_MUSTERI").IsShowing());
                EXPECT_EQ(f.Find<ui::ListView>("LV_MUSTERI").ItemIndex(), -1);
                EXPECT_EQ(said(), std::vector<std::string>{});
                person::WaitPastDoubleTap();
                person::KeyAtFocus(ui::VK_RETURN);
                EXPECT_EQ(said(), std::vector<std::string>{"MUSTERI SECILMEDI"});
            });
            button->SetFocus();
            if (held)
                person::HoldAtFocus(ui::VK_RETURN, 1500);
            else
                person::KeyAtFocus(ui::VK_RETURN);
            EXPECT_TRUE(inside);
            EXPECT_EQ(ui::Application::ActiveForm(), Fvorka1->Form);
            person::WaitPastDoubleTap();
        }
    }
}

}  // namespace
