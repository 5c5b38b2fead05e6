// The export window's side of a run: its controls read into the export's choices, the run's progress on
// the window (the level, the two lines, the copy's line, the routes, the messages) and what the run wrote
// and copied in LSONUC.
#include "desktop/forms/export_screen.h"
#include "desktop/forms/window_parts.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/message.h"

using text::W;

namespace {

std::vector<desktop::TickedRow> ReadTicked(const ui::StringGrid& g, int rows) {
    std::vector<desktop::TickedRow> out;
    for (int r = 1; r <= rows; ++r) out.push_back({g.Cell(0, r), g.Cell(1, r), g.Cell(2, r) == "X"});
    return out;
}

}  // namespace

desktop::ExportChoices TFvund2::Choices() {
    desktop::ExportChoices c;
    c.ANA = MainState();
    c.places = PLACES;
    c.BIRIM_SART = BIRIM_SART;
    c.BIRIM_SART_HP = BIRIM_SART_HP;
    c.BIRIM_SART_FHAR = BIRIM_SART_FHAR;
    if (text::Trim(Cyuk->Text()).empty()) Cyuk->SetText("1");
    c.YUK_NO = static_cast<int>(text::StrToIntDef(text::Trim(Cyuk->Text()), 1));
    if (Cdep->ItemIndex() <= 0 && CaDep->Text() == "E") window_parts::ChooseSalesmansDepot(*Cdep, CPLAS->Text());
    // The depot is the number its entry shows, whatever its place in the list.
    long long depot = 0;
    if (Cdep->ItemIndex() > 0 && window_parts::DepotOfEntry(Cdep->Text(), depot)) c.DEPO_NO = static_cast<int>(depot);
    c.DEPO_SECILI = Cdep->ItemIndex() > 0;
    c.DEVIR = Cdep->ItemIndex() <= 1;
    c.PLAS_NO = SalesmanNumber();
    c.PLAS_KODU = SalesmanCode();
    c.MUSTERI_TIPI = CTIP->ItemIndex();
    c.EKSI_YOK = CaEksi->Text() == "E";
    c.TARIH = Me1->Text();
    c.RUTLAR = ReadTicked(*Srut, RUT_SAYISI);
    c.GRUPLAR = ReadTicked(*Sgur, GRUP_SAYISI);
    ui::CheckBox* days[] = {nullptr, BX1, BX2, BX3, BX4, BX5, BX6, BX7};
    c.KARMA = BX9->Checked();
    for (int d = 1; d <= 7; ++d) c.GUNLER[d] = days[d]->Checked();
    c.Normalize();
    BX9->SetChecked(c.KARMA);
    for (int d = 1; d <= 7; ++d) days[d]->SetChecked(c.GUNLER[d]);
    for (int r = 1; r <= GRUP_SAYISI; ++r) Sgur->SetCell(2, r, c.GRUPLAR[r - 1].ticked ? "X" : "");
    c.PLASGEN = PLASGEN;
    c.DIREKT = DIREKT;
    c.ALSAT = ALSAT;
    c.BILSW = BILSW;
    c.KONTROL = KONTROL;
    c.copyTool = {StartTool, COPY_TOOL_DIR, COPY_LIMIT};
    return c;
}

void TFvund2::BUT_ISLEMClick() {
    // The waits keep the window responsive: a second click or F5 must not start a run inside the run.
    if (running_) return;
    if (CPLAS->ItemIndex() < 0) {
        ui::ShowMessage(W("PLASİYER SEÇİLMEDİ ......."));
        return;
    }
    // The choices stay as they were at the start: during the wait for the device a changed salesman would
    // name the device files and fill them for someone else.
    window_parts::RunGuard guard(running_, {BUT_ISLEM, BUT_DBHAR, BUT_ARADOSYA_SIL, PCIKIS, CPLAS, Cdep, EGUR, CTIP,
                                            ERUT, EUGUN, Cyuk, GBILSW, CaDep, CaEksi, GDIRE, GKON, GALSAT, Prut, PanGur,
                                            PANGUN, LxPlgen});
    LSONUC->SetText("");
    desktop::ExportChoices c = Choices();
    PENSIL();
    run_.reset();
    screen_ = std::make_unique<Screen>(*this);
    run_ = std::make_unique<desktop::ExportRun>(Mcn1(), std::move(c), *screen_);
    std::string stopped;
    try {
        stopped = run_->ISLEM();
    } catch (...) {
        LEVEL->SetText("");
        E1->Hide();
        E2->Hide();
        throw;
    }
    LEVEL->SetText("");
    if (!stopped.empty()) {
        E1->Hide();
        E2->Hide();
        ui::ShowMessage(stopped);
        return;
    }
    LSONUC->SetText(run_->ResultText());
}

void TFvund2::BUT_DBHARClick() {
    if (running_) return;
    Screen screen(*this);
    desktop::ExportChoices c;
    c.places = PLACES;
    c.PLAS_NO = SalesmanNumber();
    desktop::ExportRun dbhar(Mcn1(), std::move(c), screen);
    ui::ShowMessage(dbhar.BUT_DBHAR());
}
