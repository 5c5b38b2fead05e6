// The customer panel, the document-list panel and the free-goods panel: their edits, buttons and list
// keys, the customer search by barcode or code, and the customer-detail toggles.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/format.h"
#include "platform/text/strings.h"
#include "platform/ui/form.h"

using text::Trim;

// The document's customer when no list row names one: a new document must not start for the customer
// taken before, who may no longer be on the screen.
static void NoDocumentCustomer(TBelge& b) {
    LastCustomer none;
    none.REF = "0";
    b.TakeCustomer(none);
}

void TFvorka2::MUSTERI_SEC() {
    if (LISTSATIR < 0 || LISTSATIR >= LV_MUSTERI->ItemCount()) {
        NoDocumentCustomer(BELGE);
        return;
    }
    auto cell = [&](int c) { return LV_MUSTERI->Cell(LISTSATIR, c); };
    // A row brings no balance text: only a stored document of this customer makes one.
    BELGE.TakeCustomer({cell(0), cell(1), cell(2), cell(3), cell(4), "", cell(5), cell(6)});
    e1tel->SetText(BELGE.AMTEL);
    BAKIYE_OKU();
}

void TFvorka2::BARKOD_MUSTERI_BUL() {
    MUS_BULUNDU = 0;
    e1bar->SetText(Trim(e1bar->Text()));
    const std::string wanted = e1bar->Text();
    if (wanted.empty()) return;
    // First as a barcode, then, when nothing was found, as a customer code.
    for (const char* column : {" mbarkod=", " m1key="}) {
        {
            TSqliteDatabase db(BELGE.AYAR.epdb);
            std::unique_ptr<TSqliteQueryResults> q(
                db.Query(std::string(" select  m1key, mhes1, mref, myenes, mbarkod, mtel1, mefat, mfiysw   from Hplan where ") +
                         column + SqlQuote(wanted) + " "));
            for (; !q->Eof(); q->Next()) {
                MUS_BULUNDU = 1;
                // The e-invoice flag and price switch come with the customer found, so that the number range,
                // the stored type code and the prices follow this customer, not the one chosen before.
                auto field = [&](int c) { return Trim(q->FieldAsText(c)); };
                BELGE.TakeCustomer({field(0), field(1), field(2), field(3), field(5), "", field(6), field(7)});
                e1tel->SetText(BELGE.AMTEL);
                BAKIYE_OKU();
            }
        }
        if (MUS_BULUNDU) return;
    }
}

namespace {

// "GERİ" of a list panel: closes its detail panel, or else leaves the sales screen.
void CloseDetailOrLeave(TFvorka2& f, ui::Panel* detail, ui::ListView* list) {
    if (detail->Visible()) {
        detail->Hide();
        list->Show();
        return;
    }
    f.MUSTUS.clear();
    f.SIP_AC();
    f.Form->PostClose();
}

// "?" of a list panel: hides its detail panel, or shows the selected row's customer there, reading it
// only when another customer was shown last. The row's customer is taken whole, as a tap on the row
// takes it: its code alone beside the name and flags of the customer before would reach the main form.
void ToggleDetail(TFvorka2& f, ui::Panel* detail, ui::ListView* list, void (TFvorka2::*take)()) {
    if (detail->Visible()) {
        detail->Hide();
        list->Show();
        return;
    }
    f.LISTSATIR = list->ItemIndex();
    if (f.LISTSATIR < 0) return;  // no row chosen: nothing to show
    (f.*take)();
    if (f.BELGE.AMKOD.empty()) return;  // a total row names no customer
    if (f.BELGE.DETAYKOD2 != f.BELGE.AMKOD) {
        f.BELGE.DETAYKOD = f.BELGE.AMKOD;
        f.MUSTERI_DETAY();
    }
    list->Hide();
    detail->Show();
}

}  // namespace

void TFvorka2::MUSTERI_GERIClick() { CloseDetailOrLeave(*this, PAN_MUSDETAY1, LV_MUSTERI); }

void TFvorka2::BELGE_GERIClick() { CloseDetailOrLeave(*this, PAN_MUSDETAY2, LV_BELGE); }

void TFvorka2::FilterCustomerList(int filtre) {
    if (MUSGOSTER == filtre) return;
    OLAY_SW = 0;
    MUSTAM = 0;
    e1->SetText("");
    e1tel->SetText("");
    e1bar->SetText("");
    MUSTUS.clear();
    MUSFILTRE = filtre;
    MUSGOSTER = 0;
    MUSTERI_LISTELE(e1->Text());
    OLAY_SW = 1;
}

void TFvorka2::MALFAZLASI_LISTELE() {
    LV_MALFAZLASI->Clear();
    MFSAYI = 0;
    // The free-goods group of tab ALTGRUP: no group table is kept for this panel, so the tab number
    // stands for the group.
    TSqliteDatabase db(BELGE.AYAR.epdb);
    std::unique_ptr<TSqliteQueryResults> q(db.Query("Select MREF,M1KEY,MHES1 from HSTOK where S3SUGRUP3=" +
                                                    SqlInt(ALTGRUP) + " order by M1KEY  "));
    for (; !q->Eof(); q->Next()) {
        LV_MALFAZLASI->AddRow({Trim(q->FieldAsText(1)), Trim(q->FieldAsText(2)), ""});
        ++MFSAYI;
    }
}

void TFvorka2::MALFAZLASI_ADET(int yon) {
    const int row = LV_MALFAZLASI->ItemIndex();
    if (row < 0 || Trim(LV_MALFAZLASI->Cell(row, 0)).empty()) return;
    const std::string cell = Trim(LV_MALFAZLASI->Cell(row, 2));
    long long n = text::StrToIntDef(cell.empty() ? "0" : cell, 0) + yon;
    if (n > 5 || n < 0) n = 0;
    LV_MALFAZLASI->SetCell(row, 2, n == 0 ? "" : std::to_string(n));
}

namespace {

// Escape is the panel's "GERİ", Enter and F5 its opening action; true when the key was one of them, which
// is then spent.
bool BackOrOpen(int& key, const std::function<void()>& back, const std::function<void()>& open) {
    if (key == ui::VK_ESCAPE) {
        key = 0;
        back();
        return true;
    }
    if (key == ui::VK_RETURN || key == ui::VK_F5) {
        key = 0;
        open();
        return true;
    }
    return false;
}

// Up, Down and Enter take the list's row under the cursor.
void SelectOnMove(int key, TFvorka2& f, ui::ListView* list, void (TFvorka2::*select)()) {
    if (key != ui::VK_UP && key != ui::VK_DOWN && key != ui::VK_RETURN) return;
    f.LISTSATIR = list->ItemIndex();
    (f.*select)();
}

// A customer code scanned or typed: the document starts when it names a customer; otherwise the code
// edit is emptied for another try.
void StartForCode(TFvorka2& f, const std::string& code) {
    f.e1bar->SetText(Trim(code));
    if (!f.e1bar->Text().empty()) f.BARKOD_MUSTERI_BUL();
    if (f.MUS_BULUNDU > 0 && !Trim(f.BELGE.AMKOD).empty()) {
        f.YENIClick();
        return;
    }
    f.e1bar->SetText("");
    f.e1bar->SetFocus();
    f.e1bar->SelectAll();
}

}  // namespace

void TFvorka2::BindLists() {
    BindCustomerPanel();
    BindDocumentPanel();
    BindFreeGoodsPanel();
}

// The customer panel: the name and telephone search, the code edit, the filters and the list, whose digits
// gather a code. Enter, F5, a found code and "YENi" start a new document (YENIClick of the completion side).
void TFvorka2::BindCustomerPanel() {
    auto nameSearch = [this](ui::Control&) {
        if (OLAY_SW <= 0) return;
        MUSFILTRE = MUSGOSTER;
        MUSGOSTER = 50;  // anything but the filter in force makes the fill run
        MUSTERI_LISTELE(e1->Text());
    };
    e1->OnChange = nameSearch;
    e1tel->OnChange = nameSearch;
    e1->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        BackOrOpen(key, [this] { MUSTERI_GERIClick(); }, [this] { YENIClick(); });
    };
    e1bar->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_RETURN || key == ui::VK_F5) {
            key = 0;
            StartForCode(*this, e1bar->Text());
        }
    };
    e1bar->OnEnter = [this](ui::Control&) { SIP_KAPAT(); };
    e1tel->OnEnter = [this](ui::Control&) { StartForCode(*this, e1bar->Text()); };
    BUT_FILTRE_R->OnClick = [this](ui::Control&) { FilterCustomerList(1); };
    BUT_FILTRE_D->OnClick = [this](ui::Control&) { FilterCustomerList(2); };
    BUT_FILTRE_T->OnClick = [this](ui::Control&) { FilterCustomerList(3); };
    BUT_MGERI->OnClick = [this](ui::Control&) { MUSTERI_GERIClick(); };
    BUT_YENI->OnClick = [this](ui::Control&) { YENIClick(); };
    BUT_ESKI->OnClick = [this](ui::Control&) { ESKIClick(); };
    BUT_MDETAY->OnClick = [this](ui::Control&) { ToggleDetail(*this, PAN_MUSDETAY1, LV_MUSTERI, &TFvorka2::MUSTERI_SEC); };
    LV_MUSTERI->OnEnter = [this](ui::Control&) { SIP_AC(); };
    LV_MUSTERI->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        if (key >= '0' && key <= '9') {
            MUSTUS += static_cast<char>(key);
            key = 0;
            return;
        }
        if (key == ui::VK_UP || key == ui::VK_DOWN) MUSTUS.clear();
        SelectOnMove(key, *this, LV_MUSTERI, &TFvorka2::MUSTERI_SEC);
        BackOrOpen(key, [this] { MUSTERI_GERIClick(); }, [this] {
            const std::string typed = Trim(MUSTUS);
            MUSTUS.clear();
            if (typed.empty()) YENIClick();
            else StartForCode(*this, typed);
        });
    };
}

// The document-list panel, and the customer detail that the header edits of the sale and the request show
// over the lines.
void TFvorka2::BindDocumentPanel() {
    auto detailOverLines = [this](ui::Control&) {
        if (PAN_MUSDETAY3->Visible()) {
            CloseDetailOverLines();
            return;
        }
        if (BELGE.DETAYKOD2 != BELGE.AMKOD) {
            BELGE.DETAYKOD = BELGE.AMKOD;
            MUSTERI_DETAY();
        }
        LV_SATIR->Hide();
        SATIR_GIZLE();
        PAN_MUSDETAY3->Show();
        detailJustOpened = true;
    };
    // The line field to go back to is the one entered last.
    for (ui::Edit* e : {eu1, eu2, eu3, eu4, eu5, eu6, eu7, eu51, eu52, eu53, eu55, eu56, eu57}) {
        auto entered = e->OnEnter;
        e->OnEnter = [this, e, entered](ui::Control& c) {
            lineField = e;
            if (entered) entered(c);
        };
    }
    for (ui::Edit* name : {ef3, ef53}) {
        name->OnEnter = detailOverLines;
        // A second tap on the name line closes the detail; the tap that opened it does not.
        name->OnClick = [this](ui::Control&) {
            if (std::exchange(detailJustOpened, false)) return;
            if (PAN_MUSDETAY3->Visible()) CloseDetailOverLines();
        };
        name->OnExit = [this](ui::Control&) { detailJustOpened = false; };
        // A key typed while the detail is open closes it: Escape and the keys that type nothing reach
        // nothing more, a character goes on to the line field it went back to.
        name->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
            detailJustOpened = false;
            if (!PAN_MUSDETAY3->Visible() || key == ui::VK_SHIFT || key == ui::VK_CONTROL || key == ui::VK_MENU) return;
            CloseDetailOverLines();
            if (key == ui::VK_ESCAPE || key == ui::VK_RETURN || key == ui::VK_TAB) key = 0;
        };
        name->OnKeyPress = [this, name](ui::Control&, char& ch) {
            ui::Control* to = Form->ActiveControl();
            if (!to || to == name) return;
            const char typed = ch;
            ch = 0;
            if (static_cast<unsigned char>(typed) >= 32) to->PersonKeyPress(typed);
        };
    }

    e88->OnChange = [this](ui::Control&) {
        if (OLAY_SW <= 0) return;
        HARFSW = 0;
        BELGE_LISTELE(e88->Text());
    };
    e88->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        BackOrOpen(key, [this] { BELGE_GERIClick(); }, [this] { ESKI_SATIS_AC(); });
    };
    LV_BELGE->OnClick = [this](ui::Control&) {
        LISTSATIR = LV_BELGE->ItemIndex();
        BELGE_SEC();
    };
    LV_BELGE->OnEnter = [this](ui::Control&) { SIP_AC(); };
    LV_BELGE->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
        SelectOnMove(key, *this, LV_BELGE, &TFvorka2::BELGE_SEC);
        if (BackOrOpen(key, [this] { BELGE_GERIClick(); }, [this] { ESKI_SATIS_AC(); })) return;
        if ((key >= 'A' && key <= 'Z') || (key >= '1' && key <= '9')) {
            const std::string ch(1, static_cast<char>(key));
            key = 0;
            HARFSW = 1;
            BELGE_LISTELE(ch);
        }
    };
    BUT_ESKISATIS->OnClick = [this](ui::Control&) { ESKI_SATIS_AC(); };
    BUT_YENISATIS->OnClick = [this](ui::Control&) { YENI_SATISClick(); };
    BUT_BGERI->OnClick = [this](ui::Control&) { BELGE_GERIClick(); };
    BUT_BDETAY->OnClick = [this](ui::Control&) { ToggleDetail(*this, PAN_MUSDETAY2, LV_BELGE, &TFvorka2::BELGE_SEC); };
}

// The free-goods panel (built, never offered).
void TFvorka2::BindFreeGoodsPanel() {
    for (int k = 1; k <= 6; ++k)
        BUT_MF_GRUP[k]->OnClick = [this, k](ui::Control&) {
            for (int j = 1; j <= 6; ++j) BUT_MF_GRUP[j]->SetFontColor(ui::clBlack);
            BUT_MF_GRUP[k]->SetFontColor(ui::Rgb(255, 0, 0));
            ALTGRUP = k;
            MALFAZLASI_LISTELE();
        };
    BUT_MF_ARTI->OnClick = [this](ui::Control&) { MALFAZLASI_ADET(1); };
    BUT_MF_EKSI->OnClick = [this](ui::Control&) { MALFAZLASI_ADET(-1); };
    BUT_MF_SIL->OnClick = [this](ui::Control&) {
        for (int r = 0; r < MFSAYI && r < LV_MALFAZLASI->ItemCount(); ++r) LV_MALFAZLASI->SetCell(r, 2, "");
    };
    BUT_MF_GERI->OnClick = [this](ui::Control&) {
        PAN_MALFAZLASI->Hide();
        PAN_SATIS->Show();
    };
    // "O.K" is the free-goods take-over of the free-goods side, which no action of this screen reaches.
}
