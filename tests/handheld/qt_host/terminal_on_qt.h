#pragma once
// The terminal's main form on the Qt host, for the tests that work its forms as a person does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace terminal_on_qt {

// A fresh terminal folder whose two files hold two customers, the main form built with the day's
// settings and shown, on the Qt host.
class TerminalOnQt : public ::testing::Test {
protected:
    TerminalOnQt() {
        PreparePvorka();
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
            TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
            RunTabloOlustur1(db);
            RunTabloOlus11(db);
            db.Execute("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values "
                       "(10, '120.01', 'KEMAL OZ - BAKKAL', 5, 250, 100), (11, '120.02', 'YILDIZ MARKET', 5, 0, 0)");
        }
        NewFvorka1(Fvorka1, nullptr);
        Fvorka1->AYAR.epdb = "\\Vorka\\dbvorka5";
        Fvorka1->AYAR.epdb2 = "\\Vorka\\dbhar5";
        Fvorka1->AYAR.TARIH = "07.03.2026";
        Fvorka1->AYAR.PLASKOD = "05";
        Fvorka1->AYAR.FISTIP = "30";
        Fvorka1->AYAR.YAZPORT = "COM6:";
        Fvorka1->PlotTXT->SetText("");
        Fvorka1->CPLAS->SetText("05");
        Fvorka1->Form->Show();
        Fvorka1->PAN_BASLA->Hide();
        Fvorka1->PAN_MENU->Show();
    }
    ~TerminalOnQt() override {
        delete Fvorka1;
        Fvorka1 = nullptr;
        ui::Application::Reset();
        unsetenv("VORKA_PORT_COM6");
    }

    qt::ScreenSession screen{qt::Screen::Terminal};
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
};


// The sales form over the main form, on the customer list, with the milk to sell; or the request form.
inline std::unique_ptr<TFvorka2> OpenSales(bool request = false) {
    for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
        TSqliteDatabase db(file);
        db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1, S3MEVCUT) values "
                   "(1, '01.100', 'SUT 1 LT', 'ADET', 18, 11.8, 50)");
    }
    Fvorka1->AYAR.FISTIP = "1";
    Fvorka1->AYAR.IRSNO = "0";
    Fvorka1->AYAR.PFAT = Fvorka1->AYAR.PFIY = "1";
    Fvorka1->AYAR.TALEPSW = request ? 1 : 0;
    TFvorka2* raw = nullptr;
    NewFvorka2(raw, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    std::unique_ptr<TFvorka2> f(raw);
    f->Form->Show();
    return f;
}

// The collections form over the main form, on the customer list.
inline std::unique_ptr<TFvorka4> OpenCollections() {
    TFvorka4* raw = nullptr;
    NewFvorka4(raw, Fvorka1->Form, Fvorka1->SettingsForForm(), Fvorka1->LastCustomerKept());
    std::unique_ptr<TFvorka4> f(raw);
    f->Form->Show();
    return f;
}

// Rows of a table in each of the day's two files.
inline std::vector<int> Rows(const std::string& table) {
    std::vector<int> n;
    for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
        TSqliteDatabase db(file);
        std::unique_ptr<TSqliteQueryResults> q(db.Query("select count(*) from " + table));
        n.push_back(static_cast<int>(q->FieldAsInteger(0)));
    }
    return n;
}

}  // namespace terminal_on_qt
