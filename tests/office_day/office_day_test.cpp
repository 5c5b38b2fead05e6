// A salesman's day from the office and back: the desktop exports the sample firm, the terminal starts the
// day on what arrived and sells, and the desktop copies the day back and posts it. What the terminal shows
// of a customer is then set against what the business database holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/forms/fvund2.h"
#include "handheld/shell/fvorka1.h"
#include "handheld/shell/program.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "tests/desktop/import/import_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class OfficeDay : public ImportTest {
protected:
    ~OfficeDay() override {
        delete Fvorka1;
        Fvorka1 = nullptr;
        ui::Application::Reset();
    }

    // " İŞLEM" of the export window for the first salesman: his files, copied to the terminal.
    void Export() {
        TFvund2 w(main.get());
        w.COPY_TOOL_DIR = VORKA_COPY_TOOL_DIR;  // the window waits for each copy
        w.Show();
        d.Click(*w.BUT_ISLEM);
        w.Close();
    }

    // The terminal's program started and its day begun on the delivered files.
    void StartTerminal() {
        sides.Use(files::Side::Terminal);
        PreparePvorka();
        NewFvorka1(Fvorka1, nullptr);
        Fvorka1->Form->Show();
        d.Choose(*Fvorka1->CPLAS, "01 - AHMET YILMAZ");
        d.Click(*Fvorka1->BUT_OK);
        ASSERT_TRUE(Fvorka1->PAN_MENU->IsShowing());
    }

    // Works in the sales screen the menu opens, then leaves it from the customer list.
    void OnSalesScreen(const std::function<void(ui::Form&)>& work) {
        d.OnModal([&](ui::Form& form) {
            work(form);
            d.Click(form.Find<ui::Button>("BUT_MGERI"));
            d.ProcessMessages();
        });
        d.Click(*Fvorka1->BUT_SATIS);
    }

    // On the customer list: a new document for the customer with this code.
    void NewDocument(ui::Form& form, const std::string& code) {
        auto& list = form.Find<ui::ListView>("LV_MUSTERI");
        int row = -1;
        for (int r = 0; r < list.ItemCount(); ++r)
            if (list.Cell(r, 0) == code) row = r;
        ASSERT_GE(row, 0) << code;
        d.ClickRow(list, row);
        d.Click(form.Find<ui::Button>("BUT_YENI"));
        ASSERT_TRUE(form.Find<ui::Panel>("PAN_SATIS").IsShowing());
    }

    // A line typed and committed; kindClicks turns the kind button from "F" first ("A" is three).
    void Document(ui::Form& form, const std::string& code, int kindClicks, const std::string& number,
                  const std::string& item, const std::string& qty) {
        NewDocument(form, code);
        for (int k = 0; k < kindClicks; ++k) d.Click(form.Find<ui::Button>("BUT_TUR"));
        if (!number.empty()) d.Retype(form.Find<ui::Edit>("ef1"), number);
        d.Type(form.Find<ui::Edit>("eu1"), item);
        d.PressKey(ui::VK_RETURN);
        d.Retype(form.Find<ui::Edit>("eu5"), qty);
        d.PressKey(ui::VK_F5);
    }

    void Store(ui::Form& form) {
        d.Click(form.Find<ui::Button>("BUT_KAYIT"));
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
        ASSERT_TRUE(form.Find<ui::Panel>("PAN_MUSTERI").IsShowing());
    }
};

TEST_F(OfficeDay, TheTerminalShowsTheBalanceTheOfficeHoldsAfterThePosting) {
    // 01.001 owes 2400 and has paid 1450.50 at the office: 949.50.
    Export();
    StartTerminal();

    // The day: a sale with a collection of 100 on it, a return and a waybill.
    OnSalesScreen([&](ui::Form& form) {
        Document(form, "01.001", 0, "", "P002", "10");
        d.Click(form.Find<ui::Button>("BUT_TAH"));
        d.Type(form.Find<ui::Edit>("Tey4"), "100");
        d.Click(form.Find<ui::Button>("TBUT_KAYDET"));
        d.Click(form.Find<ui::Button>("TBUT_EVET"));
        Store(form);
        Document(form, "01.001", 3, "701", "P001", "4");
        Store(form);
        Document(form, "01.001", 2, "702", "P003", "5");
        Store(form);
    });

    // What the terminal shows of the customer afterwards: the new document's balance and the balance list.
    std::string shown;
    OnSalesScreen([&](ui::Form& form) {
        NewDocument(form, "01.001");
        shown = form.Find<ui::Edit>("Eftut").Text();
        d.Click(form.Find<ui::Button>("BUT_GERI"));
        d.Click(form.Find<ui::Button>("BUT_ONAY_EVET"));
    });
    d.Click(*Fvorka1->BUT_BAKIYE);
    std::string listed;
    for (int r = 0; r < Fvorka1->LV_BAKIYE->ItemCount(); ++r)
        if (Fvorka1->LV_BAKIYE->Cell(r, 0) == "01.001") listed = Fvorka1->LV_BAKIYE->Cell(r, 2);

    // The office copies the transaction file back and posts the day.
    sides.Use(files::Side::Desktop);
    Open();
    ChooseSalesman(1);
    d.Click(*win->Rdb1);  // the transaction file
    // The send file the day wrote comes back beside the two files without a message.
    d.ExpectMessageContaining(text::W("Bilgiler  Kopyalandı"));
    Run();
    ASSERT_TRUE(win->PanKon->Visible());
    d.ExpectMessageContaining("AKTARILACAK", ui::Answer::Yes);
    d.ExpectMessageContaining("VERiLER  AKTARILDI");
    d.Click(*win->KONAKTAR);

    // The office books the sale of 335.00 as debit, the return of 28.50 and the collection as credit, and
    // the waybill not at all: 949.50 + 335.00 - 28.50 - 100 = 1156.00. The terminal showed the same.
    EXPECT_EQ(db.Scalar("Select sum(HBORC) - sum(HALCK) from HAR where HESREF=1 and HCARI<2"), "1156.00");
    EXPECT_EQ(db.Scalar("Select sum(HBORC) from HAR where HESREF=1 and HIS='FT' and HNM3>0"), "335.00");
    EXPECT_EQ(shown, "1,156.00 B");
    EXPECT_EQ(listed, "1156");
}


// The request's stock on the vehicle is the stock now, as the terminal's stock list shows it: "MEV" on the
// request screen and "MEVCUT" on the office's TALEP page, where loaded plus sold (228 + 10) misled the salesman
// and the office alike.
TEST_F(OfficeDay, TheRequestsStockIsTheStockListsOnTheTerminalAndOnTheOfficesTalepPage) {
    Export();
    StartTerminal();
    OnSalesScreen([&](ui::Form& form) {
        Document(form, "01.001", 0, "", "P002", "10");
        Store(form);
    });
    std::string listed;
    d.OnModal([&](ui::Form& form) {
        auto& list = form.Find<ui::ListView>("LV_STOK1");
        for (int r = 0; r < list.ItemCount(); ++r)
            if (list.Cell(r, 0) == "KOLA 1 LT") listed = list.Cell(r, 1);
        form.Close();
    });
    d.Click(*Fvorka1->BUT_ENVANTER);
    ASSERT_EQ(listed, "218");  // 228 loaded, 10 sold

    std::string shown;
    d.OnModal([&](ui::Form& form) {
        d.Type(form.Find<ui::Edit>("eu51"), "P002");
        d.PressKey(ui::VK_RETURN);
        shown = form.Find<ui::Edit>("eu56").Text();
        d.Retype(form.Find<ui::Edit>("eu55"), "30");
        d.PressKey(ui::VK_F5);
        d.Click(form.Find<ui::Button>("BUT_TKAYIT"));
        d.Click(form.Find<ui::Button>("BUT_TONAY_EVET"));
        d.ProcessMessages();
    });
    d.Click(*Fvorka1->BUT_TALEP);
    EXPECT_EQ(shown, listed);

    sides.Use(files::Side::Desktop);
    Open();
    ChooseSalesman(1);
    d.Click(*win->Rdb1);
    d.ExpectMessageContaining(text::W("Bilgiler  Kopyalandı"));
    Run();
    ASSERT_TRUE(win->PanKon->Visible());
    d.Click(*win->BUT_HAZ3);
    EXPECT_EQ(Column(*win->DG1T, "FSTKKOD"), std::vector<std::string>{"P002"});
    EXPECT_EQ(Column(*win->DG1T, "FISK4"), std::vector<std::string>{"218"});
    EXPECT_EQ(Column(*win->DG1T, "FMIK2"), std::vector<std::string>{"248,00"});
    EXPECT_EQ(win->EMIK2->Text(), "218,00");
}

}  // namespace
