#include "desktop/forms/fvund8.h"
#include "desktop/settings/firm_table.h"
#include "tests/desktop/forms/qesp_fixture.h"

using desktop::FirmRow;
using text::W;

namespace {

// A table whose firm 3 has a blank server and a user and password of its own.
std::string TableWithFirm3() {
    std::vector<FirmRow> rows = desktop::DefaultFirmTable(2016);
    rows[2] = FirmRow{3, "Uc Firma", 2016, "Qal003", "", "satis", "p4ss"};
    std::string bytes;
    for (const FirmRow& r : rows) bytes += desktop::FirmLine(r) + "\r\n";
    return bytes;
}

}  // namespace

TEST_F(QespTest, ChoosingAFirmWritesActiveFileAndState) {
    Write("Rfirma.txt", TableWithFirm3());
    Write("birim003.txt", "2\r\n9\r\nLOT5\r\n0\r\n0\r\n0\r\n0\r\n");
    Start();
    d.Click(*F().BUT_FIRMA);
    ASSERT_TRUE(F().Panfir->IsShowing());
    EXPECT_EQ(F().DgF->CellText(0, 1), "Firma -  1" + std::string(40, ' '));
    EXPECT_TRUE(F().DgF->ReadOnly());
    d.DoubleClickCell(*F().DgF, 1, 2);

    EXPECT_FALSE(F().Panfir->IsShowing());
    EXPECT_EQ(Read("Aktif.txt"), "003 Uc Firma\r\nQal003\r\n127.0.0.1\r\nsatis\r\np4ss\r\n");
    EXPECT_EQ(F().LFIR->Caption(), "003 Uc Firma");
    EXPECT_EQ(F().AKTIF_FIRMA_NO, 3);
    EXPECT_EQ(F().AKTIF_DB, "Qal003");
    EXPECT_EQ(F().AKTIF_SERVER, "127.0.0.1");
    EXPECT_EQ(F().AKTIF_USER, "satis");
    EXPECT_EQ(F().AKTIF_PASSWORD, "p4ss");
    // The unit of the chosen firm, which the export window reads from Ebr2 and Ebr3.
    EXPECT_EQ(F().AKTIF_BIRIM, 2);
    EXPECT_EQ(F().Ebr2->Text(), "9");
    EXPECT_EQ(F().Ebr3->Text(), "LOT5");
    EXPECT_FALSE(F().PanBIRIM->IsShowing());

    // Back to firm 1, which has no unit: the label no longer shows firm 3's.
    d.Click(*F().BUT_FIRMA);
    d.ClickCell(*F().DgF, 0, 0);
    d.Click(*F().BUTFIR_SEC);
    EXPECT_EQ(F().LFIR->Caption(), "001 Firma -  1");
    EXPECT_EQ(F().AKTIF_BIRIM, 0);
    EXPECT_EQ(F().Lbir->Caption(), "[ Birim ]");
    for (const auto& m : d.Messages()) EXPECT_EQ(m.text.find("p4ss"), std::string::npos);
}

TEST_F(QespTest, FirmPanelClosesWithKapatAndExitButton) {
    Start();
    d.DoubleClick(*F().LFIR);
    ASSERT_TRUE(F().Panfir->IsShowing());
    d.Click(*F().BUTFIR_CIK);
    EXPECT_FALSE(F().Panfir->IsShowing());
    EXPECT_TRUE(F().EDUR->Focused());
    d.DoubleClick(*F().LFIR);
    d.Click(*F().PCIKIS);  // closes the panel, does not ask to leave
    EXPECT_FALSE(F().Panfir->IsShowing());
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(Read("Aktif.txt"), Golden("first_start/Aktif.txt"));
}

TEST_F(QespTest, FirmEditorSavesWithGeriAndMasksThePassword) {
    Start();
    d.Click(*F().BUT_FIRMA);
    d.OnModal([&](ui::Form& f) {
        auto& ed = dynamic_cast<TFvund8&>(f);
        EXPECT_TRUE(ed.Maximized());
        EXPECT_EQ(ed.LFIR->Caption(), "001 Firma -  1");
        EXPECT_EQ(ed.LPJAD->Caption(), W("DAĞITIM  PROGRAMI   -   MOBİL  İŞLEM"));
        d.ClickCell(*ed.DgF, 1, 1);
        d.EditCell(*ed.DgF, W("İkinci Şirket"));
        d.ClickCell(*ed.DgF, 6, 1);
        d.EditCell(*ed.DgF, "gizli");
        EXPECT_EQ(ed.DgF->CellText(1, 6), "*****");
        d.Click(*ed.PCIKIS);
    });
    d.Click(*F().BUTFIR_DUZENLE);
    EXPECT_EQ(d.PendingModals(), 0);

    std::vector<FirmRow> rows = desktop::ReadFirmTable((sides.Desktop() / "Rfirma.txt").string());
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[1].TAD, W("İkinci Şirket") + std::string(37, ' '));
    EXPECT_EQ(rows[1].TPASX, "gizli" + std::string(15, ' '));
    EXPECT_EQ(rows[1].TDBADX, "Qal002" + std::string(14, ' '));
    // The main window read the table again; the active firm stays as Aktif.txt says.
    EXPECT_EQ(F().Tfir.RowText(1, 1), W("İkinci Şirket") + std::string(37, ' '));
    EXPECT_EQ(F().LFIR->Caption(), "001 Firma -  1");
}

TEST_F(QespTest, FirmEditorCloseBoxSavesNothing) {
    Start();
    std::string before = Read("Rfirma.txt");
    d.Click(*F().BUT_FIRMA);
    d.OnModal([&](ui::Form& f) {
        auto& ed = dynamic_cast<TFvund8&>(f);
        d.ClickCell(*ed.DgF, 1, 0);
        d.EditCell(*ed.DgF, "Degisti");
        d.ClickNavigator(*ed.DBNavigator1, ui::DBNavigator::Button::Post);
        d.CloseBox(ed);
    });
    d.Click(*F().BUTFIR_DUZENLE);
    EXPECT_EQ(Read("Rfirma.txt"), before);
    EXPECT_EQ(F().Tfir.RowText(0, 1), "Firma -  1" + std::string(40, ' '));
}

TEST_F(QespTest, FirmEditorKeepsRowsTheTableCannotHold) {
    std::string bytes = TableWithFirm3();
    bytes += desktop::FirmLine(FirmRow{31, "Fazla", 2016, "", "", "", ""}) + "\r\n";
    Write("Rfirma.txt", bytes);
    Start();
    EXPECT_EQ(F().Tfir.RecordCount(), 30);
    d.Click(*F().BUT_FIRMA);
    d.OnModal([&](ui::Form& f) {
        auto& ed = dynamic_cast<TFvund8&>(f);
        ASSERT_EQ(ed.Tfir.RecordCount(), 31);  // shown, not dropped
        d.ExpectMessageContaining("30");
        d.Click(*ed.PCIKIS);
        EXPECT_TRUE(ed.Visible());  // refused: the operator deletes a row first
        d.ExpectMessage(ui::kDeleteConfirmation, ui::Answer::OK);
        d.ClickCell(*ed.DgF, 0, 30);
        d.ClickNavigator(*ed.DBNavigator1, ui::DBNavigator::Button::Delete);
        d.ClickCell(*ed.DgF, 0, 29);
        d.EditCell(*ed.DgF, "1000");  // wider than its column
        d.ExpectMessageContaining("999");
        d.Click(*ed.PCIKIS);
        EXPECT_TRUE(ed.Visible());
        d.EditCell(*ed.DgF, "30");
        d.Click(*ed.PCIKIS);
    });
    d.Click(*F().BUTFIR_DUZENLE);
    EXPECT_EQ(d.PendingMessages(), 0);
    EXPECT_EQ(Read("Rfirma.txt").size(), 30u * 145u);
}
