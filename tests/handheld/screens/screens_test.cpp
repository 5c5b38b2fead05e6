// The terminal's main form and its service panel as the salesman sees them, photographed on the Qt
// host under the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/collections/fvorka4.h"
#include "handheld/reports/fvorka3.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/qt/host.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

std::filesystem::path ShotPath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(std::getenv("VORKA_BUILD_DIR")) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(HandheldScreens, MainFormAndServicePanel) {
    qt::ScreenSession screen;
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    PreparePvorka();

    NewFvorka1(Fvorka1, nullptr);
    Fvorka1->Form->Show();
    auto mainShot = ShotPath("pvorka_main_form.png");
    ASSERT_TRUE(qt::SaveScreenshot(*Fvorka1->Form, mainShot.string()));
    EXPECT_GT(std::filesystem::file_size(mainShot), 1000u);

    Fvorka1->SERVIS_GIRIS();  // the panel the service code opens
    ASSERT_TRUE(Fvorka1->PAN_SERVIS->IsShowing());
    auto serviceShot = ShotPath("pvorka_service_panel.png");
    ASSERT_TRUE(qt::SaveScreenshot(*Fvorka1->Form, serviceShot.string()));
    EXPECT_GT(std::filesystem::file_size(serviceShot), 1000u);

    delete Fvorka1;
    Fvorka1 = nullptr;
    ui::Application::Reset();
}

TEST(HandheldScreens, SalesScreenCustomerListAndDocument) {
    qt::ScreenSession screen;
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    PreparePvorka();
    std::filesystem::create_directories(sides.Terminal() / "Vorka");
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5");
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
        db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, S3BR, S3KOR, S3FIYAT1, S3MEVCUT) values "
                   "(1, '01.100', 'SUT 1 LT', 'ADET', 18, 11.8, 10)");
        db.Execute("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values "
                   "(10, '120.01', 'KEMAL OZ - BAKKAL', 10, 250, 100), (11, '120.02', 'YILDIZ MARKET', 10, 0, 0)");
    }

    NewFvorka1(Fvorka1, nullptr);
    for (auto [e, v] : {std::pair{Fvorka1->epdb, "\\Vorka\\dbvorka5"}, {Fvorka1->epdb2, "\\Vorka\\dbvorka5"},
                        {Fvorka1->etar, "07.03.2026"}, {Fvorka1->Ptalep, "0"}, {Fvorka1->Efrno, "1"},
                        {Fvorka1->Pltxt, "1"}, {Fvorka1->Efatn, ""}, {Fvorka1->Eirsno, "0"}, {Fvorka1->PlotTXT, ""},
                        {Fvorka1->PfatTxt, "1"}, {Fvorka1->PfiyTxt, "1"}, {Fvorka1->atkod, ""}})
        e->SetText(v);
    Fvorka1->CPLAS->SetText("05");
    TFvorka2* f = nullptr;
    NewFvorka2(f, Fvorka1->Form);
    f->Form->Show();
    ASSERT_TRUE(f->LV_MUSTERI->IsShowing());
    auto listShot = ShotPath("pvorka_sales_customers.png");
    ASSERT_TRUE(qt::SaveScreenshot(*f->Form, listShot.string()));
    EXPECT_GT(std::filesystem::file_size(listShot), 1000u);

    f->LV_MUSTERI->SetItemIndex(0);
    f->YENIClick();  // "YENi"
    ASSERT_TRUE(f->PAN_SATIS->IsShowing());
    auto docShot = ShotPath("pvorka_sales_document.png");
    ASSERT_TRUE(qt::SaveScreenshot(*f->Form, docShot.string()));
    EXPECT_GT(std::filesystem::file_size(docShot), 1000u);

    delete f;
    delete Fvorka1;
    Fvorka1 = nullptr;
    ui::Application::Reset();
}

TEST(HandheldScreens, CollectionsFormCustomersAndEntry) {
    qt::ScreenSession screen;
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    PreparePvorka();
    std::filesystem::create_directories(sides.Terminal() / "Vorka");
    for (const char* file : {"\\Vorka\\dbvorka5", "\\Vorka\\dbhar5"}) {
        TSqliteDatabase db(file);
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
        db.Execute("insert into HPLAN (MREF, M1KEY, MHES1, MSERVIS, MBORC, MALCK) values "
                   "(10, '120.01', 'KEMAL OZ - BAKKAL', 10, 250, 100), (11, '120.02', 'YILDIZ MARKET', 10, 0, 0)");
    }

    NewFvorka1(Fvorka1, nullptr);
    for (auto [e, v] : {std::pair{Fvorka1->epdb, "\\Vorka\\dbvorka5"}, {Fvorka1->epdb2, "\\Vorka\\dbhar5"},
                        {Fvorka1->etar, "07.03.2026"}, {Fvorka1->Efrno, "1"}, {Fvorka1->Pltxt, "1"},
                        {Fvorka1->Ecom, "COM6:"}, {Fvorka1->PlotTXT, ""}})
        e->SetText(v);
    Fvorka1->CPLAS->SetText("05");
    TFvorka4* f = nullptr;
    NewFvorka4(f, Fvorka1->Form);
    f->Form->Show();
    ASSERT_TRUE(f->LV_MUSTERI->IsShowing());
    auto listShot = ShotPath("pvorka_collections_customers.png");
    ASSERT_TRUE(qt::SaveScreenshot(*f->Form, listShot.string()));
    EXPECT_GT(std::filesystem::file_size(listShot), 1000u);

    f->LV_MUSTERI->SetItemIndex(0);
    f->SECSATIR = 0;
    f->MUSTERI_SEC();
    f->YENIClick();  // "YENi"
    f->Tey[4]->SetText("150");
    f->Tey[6]->SetText("Nakit tahsilat");
    ASSERT_TRUE(f->PAN_TAH->IsShowing());
    auto entryShot = ShotPath("pvorka_collections_entry.png");
    ASSERT_TRUE(qt::SaveScreenshot(*f->Form, entryShot.string()));
    EXPECT_GT(std::filesystem::file_size(entryShot), 1000u);

    delete f;
    delete Fvorka1;
    Fvorka1 = nullptr;
    ui::Application::Reset();
}

TEST(HandheldScreens, ReportFormDaySummaryAndSalesList) {
    qt::ScreenSession screen;
    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    PreparePvorka();
    std::filesystem::create_directories(sides.Terminal() / "Vorka");
    {
        TSqliteDatabase db("\\Vorka\\dbvorka5");
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
        db.Execute("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSAD, FINNET, FINOTP, FINEFAT) values "
                   "(1, 11, '120.01', 'KEMAL OZ - BAKKAL', 1250.4, 0, 0), (2, 12, '120.02', 'YILDIZ MARKET', 310, 1, 0), "
                   "(3, 13, '120.03', 'CINAR GIDA', 95.5, 0, 50), (4, 14, '120.01', 'KEMAL OZ - BAKKAL', 42, 0, 60)");
        db.Execute("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMAD) values "
                   "(1, 1, 0, 500, '120.01', 'KEMAL OZ - BAKKAL')");
    }

    NewFvorka1(Fvorka1, nullptr);
    for (auto [e, v] : {std::pair{Fvorka1->epdb, "\\Vorka\\dbvorka5"}, {Fvorka1->etar, "07.03.2026"},
                        {Fvorka1->Efrno, "1"}, {Fvorka1->Pltxt, "1"}, {Fvorka1->Ecom, "COM6:"}, {Fvorka1->epsw, "0"}})
        e->SetText(v);
    Fvorka1->CPLAS->SetText("05");
    TFvorka3* f = nullptr;
    NewFvorka3(f, Fvorka1->Form);
    f->Form->Show();
    ASSERT_TRUE(f->PAN_OZET->IsShowing());
    auto summaryShot = ShotPath("pvorka_report_day_summary.png");
    ASSERT_TRUE(qt::SaveScreenshot(*f->Form, summaryShot.string()));
    EXPECT_GT(std::filesystem::file_size(summaryShot), 1000u);

    f->AYRINTI_AC();  // "AYRINTILI LiSTE"
    ASSERT_TRUE(f->LV_SATIS->IsShowing());
    auto listShot = ShotPath("pvorka_report_sales_list.png");
    ASSERT_TRUE(qt::SaveScreenshot(*f->Form, listShot.string()));
    EXPECT_GT(std::filesystem::file_size(listShot), 1000u);

    delete f;
    delete Fvorka1;
    Fvorka1 = nullptr;
    ui::Application::Reset();
}

}  // namespace
