// The sales form's panels and their controls, made at their places, sizes and colours.
#include <string>
#include <vector>

#include "common/terminal/payment_kinds.h"
#include "handheld/document/terminal_format.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/screen/form_builder.h"
#include "handheld/screen/screen.h"
#include "platform/text/encoding.h"
#include "platform/ui/form.h"

using handheld_screen::FormBuilder;
using text::W;

namespace {

constexpr ui::Color kMusteri = ui::Rgb(224, 240, 255);
constexpr ui::Color kSatis = ui::Rgb(234, 253, 217);
constexpr ui::Color kOnay = ui::Rgb(255, 255, 210);
constexpr ui::Color kToplam = ui::Rgb(255, 240, 225);
constexpr ui::Color kDetay = ui::Rgb(240, 240, 240);
constexpr ui::Color kStok = ui::Rgb(230, 230, 250);
constexpr ui::Color kTalep = ui::Rgb(255, 228, 225);
constexpr ui::Color kBelge = ui::Rgb(220, 245, 245);
constexpr ui::Color kButon = ui::clBtnFace;

// The labels of a customer-detail panel, and its eleven read-only edits named after the panel's number.
void BuildDetail(FormBuilder& b, ui::Panel& pan, TFvorka2::MusteriDetay& d, int n, int textOf) {
    const std::string sn = std::to_string(n);
    const std::string st = std::to_string(textOf);
    struct Row {
        const char* label;
        ui::Edit* TFvorka2::MusteriDetay::*edit;
        std::string name, text;
        int x, y, w;
    };
    // Names as the screen spells them: Artek2/Artek3 and artek1 differ in case only.
    const std::string tek = n == 1 ? "artek" : "Artek";
    const Row rows[] = {
        {"Kod", &TFvorka2::MusteriDetay::kod, "arkod" + sn, "arkod" + st, 40, 2, 110},
        {"E-fat", &TFvorka2::MusteriDetay::efat, "Arefat" + sn, "Arefat" + st, 190, 2, 20},
        {"Fiy", &TFvorka2::MusteriDetay::fiy, "Arfiy" + sn, "Arfiy" + st, 218, 24, 20},
        {"AD", &TFvorka2::MusteriDetay::ad, "arad" + sn, "arad" + st, 40, 24, 150},
        {"Adres", &TFvorka2::MusteriDetay::adr1, "aradr" + sn + "1", "aradr" + st + "1", 40, 46, 198},
        {"", &TFvorka2::MusteriDetay::adr2, "aradr" + sn + "2", "aradr" + st + "2", 40, 68, 198},
        {"İlçe", &TFvorka2::MusteriDetay::ilce, "arilce" + sn, "arilce" + st, 40, 90, 198},
        {"İL", &TFvorka2::MusteriDetay::il, "aril" + sn, "aril" + st, 40, 112, 198},
        {"Vd.No", &TFvorka2::MusteriDetay::vdn, "arvdn" + sn, "arvdn" + st, 40, 134, 198},
        {"Tapdk", &TFvorka2::MusteriDetay::tek, tek + sn, tek + st, 40, 156, 198},
        {"Tel ", &TFvorka2::MusteriDetay::tel, "artel" + sn, "artel" + st, 40, 178, 198},
    };
    int k = 0;
    for (const Row& r : rows) {
        ++k;
        if (*r.label) b.Lbl(pan, pan.Name() + "_L" + std::to_string(k), W(r.label), 2, r.y + 2, 36);
        ui::Edit* e = b.ReadOnlyEd(pan, r.name, r.x, r.y, r.w);
        e->SetText(r.text);
        d.*r.edit = e;
    }
    // "E-fat" and "Fiy" stand beside their edits.
    pan.ParentForm()->Find<ui::Label>(pan.Name() + "_L2").SetBounds(154, 4, 34, 16);
    pan.ParentForm()->Find<ui::Label>(pan.Name() + "_L3").SetBounds(192, 26, 24, 16);
}

}  // namespace

void TFvorka2::BuildScreen() {
    ui::Form& f = *Form;
    f.SetBounds(0, 0, 240, 294);
    f.SetColor(kSatis);
    f.SetVisible(false);

    // Built outside the visible area; FormShow puts every panel in its place.
    BuildCustomerPanel();
    BuildSalePanel();
    BuildStockPanel();
    BuildRequestPanel();
    BuildDocumentPanel();
    BuildInfoSlipPanel();
    BuildFreeGoodsPanel();
    BuildCollectionsPanel();  // PAN_TAHSILAT, the collections side's

    FormBuilder b{*Form, kButon};
    PAN_MUSDETAY4 = b.Pan(f, "PAN_MUSDETAY4", 1008, 288, 242, 221, kDetay);
    BuildDetail(b, *PAN_MUSDETAY4, MUSDETAY[4], 4, 2);

    Eu1K = b.Ed(f, "Eu1K", 520, 144, 40);
    Eu1K->Hide();

    // The number edits take only what makes a number, and no more than it can hold; the quantities may
    // be negative.
    using handheld_screen::NumberField;
    using handheld_screen::NumberKind;
    NumberField(*eu6, NumberKind::Price);
    for (ui::Edit* e : {eu7, euy4}) NumberField(*e, NumberKind::Amount);
    for (ui::Edit* e : {euy1, euy2, euy3}) NumberField(*e, NumberKind::Percent);
    for (ui::Edit* e : {eu5, eu55, eu56, eu57}) NumberField(*e, NumberKind::Quantity, true);
    for (ui::Edit* e : {ef1, ef51}) NumberField(*e, NumberKind::Whole);

    BindScreen();
    BindDocumentHeader();
    BindLineEntry();
    BindLists();
    Form->OnShow = [this](ui::Form&) { FormShow(); };
}


// The customer panel: the search edits, the filters, the list and its customer detail.
void TFvorka2::BuildCustomerPanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_MUSTERI = b.Pan(f, "PAN_MUSTERI", 248, 1, 242, 272, kMusteri);
    auto& pm = *PAN_MUSTERI;
    LMAD = b.Lbl(pm, "LMAD", "Ad", 2, 3, 20);
    e1 = b.Ed(pm, "e1", 22, 1, 110);
    LMAKM = b.Lbl(pm, "LMAKM", "Akm", 2, 27, 24);
    e1bar = b.Ed(pm, "e1bar", 26, 25, 90);
    e1tel = b.Ed(pm, "e1tel", 118, 25, 90);
    BUT_ESKI = b.Btn(pm, "BUT_ESKI", "ESKi", 134, 1, 36);
    BUT_YENI = b.Btn(pm, "BUT_YENI", "YENi", 172, 1, 36);
    BUT_MGERI = b.Btn(pm, "BUT_MGERI", W("GERİ"), 210, 1, 28);
    BUT_FILTRE_R = b.Btn(pm, "BUT_FILTRE_R", "R", 210, 25, 14);
    BUT_FILTRE_D = b.Btn(pm, "BUT_FILTRE_D", "D", 226, 25, 12);
    BUT_FILTRE_T = b.Btn(pm, "BUT_FILTRE_T", "T", 2, 48, 20);
    BUT_MDETAY = b.Btn(pm, "BUT_MDETAY", "?", 24, 48, 20);
    CBX1 = b.Make<ui::CheckBox>(pm, "CBX1", 48, 48, 60, 18, kMusteri);
    CBX1->SetCaption("");  // a bare box, as the collections form's CBX2
    LV_MUSTERI = b.List(pm, "LV_MUSTERI", 0, 70, 240, 202, ui::clWindow);
    LV_MUSTERI->AddColumn("KOD", 45);
    LV_MUSTERI->AddColumn("AD", 177);
    for (const char* c : {"REF", "MYENES", "MTEL1", "EFAT", "EFIYSW"}) LV_MUSTERI->AddColumn(c, -1);
    PAN_MUSDETAY1 = b.Pan(pm, "PAN_MUSDETAY1", 493, 288, 242, 221, kDetay);
    BuildDetail(b, *PAN_MUSDETAY1, MUSDETAY[1], 1, 1);
}

// The sale panel: the buttons, the header and entry edits, the line list, and the discount, confirmation,
// totals, detail and plain-paper panels over it.
void TFvorka2::BuildSalePanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_SATIS = b.Pan(f, "PAN_SATIS", 493, 1, 242, 272, kSatis);
    auto& ps = *PAN_SATIS;
    BUT_IPTAL = b.Btn(ps, "BUT_IPTAL", "Iptal", 1, 1, 32);
    BUT_YAZ = b.Btn(ps, "BUT_YAZ", "YAZ", 34, 1, 28);
    BUT_TUR = b.Btn(ps, "BUT_TUR", "F", 63, 1, 18);
    BUT_TOPLM = b.Btn(ps, "BUT_TOPLM", "Toplm", 82, 1, 36);
    BUT_GERI = b.Btn(ps, "BUT_GERI", W("GERİ"), 119, 1, 30);
    BUT_TAH = b.Btn(ps, "BUT_TAH", "Tah", 150, 1, 26);
    BUT_KAYIT = b.Btn(ps, "BUT_KAYIT", W("Kayıt"), 177, 1, 34);
    BUT_SYENI = b.Btn(ps, "BUT_SYENI", "Yeni", 212, 1, 26);
    LNO = b.Lbl(ps, "LNO", "No", 2, 24, 22);
    // The number gives the balance 8 of its 50 pixels (it keeps room for six digits): a balance of
    // six figures shows whole.
    ef1 = b.Ed(ps, "ef1", 24, 22, 42);
    ef2 = b.ReadOnlyEd(ps, "ef2", 67, 22, 66);
    CB_ODEME = b.Combo(ps, "CB_ODEME", 134, 22, 33, 20, terminal::PaymentLetters(), ui::clWindow,
                       ui::ComboStyle::DropDownList);  // 32 hides the letter
    Eftut = b.ReadOnlyEd(ps, "Eftut", 167, 22, 71);
    ef3 = b.ReadOnlyEd(ps, "ef3", 1, 44, 237);
    BUT_STOK = b.Btn(ps, "BUT_STOK", "?", 3, 66, 22);
    eu1 = b.Ed(ps, "eu1", 26, 66, 48);
    eu2 = b.ReadOnlyEd(ps, "eu2", 75, 66, 163);
    eu3 = b.Ed(ps, "eu3", 1, 89, 30);
    eu4 = b.ReadOnlyEd(ps, "eu4", 32, 89, 22);
    eu5 = b.Ed(ps, "eu5", 55, 89, 50);
    eu5->SetFontSize(10);
    eu6 = b.Ed(ps, "eu6", 106, 89, 50);
    ISK_ISARET = b.Ed(ps, "ISK_ISARET", 157, 89, 14);
    ISK_ISARET->SetText("eu4");
    eu7 = b.Ed(ps, "eu7", 172, 89, 66);
    euref = b.Ed(ps, "euref", 200, 110, 40);
    LMIK = b.Lbl(ps, "LMIK", "Mik", 60, 110, 30);
    LFIY = b.Lbl(ps, "LFIY", "Fiy", 110, 110, 30);
    LISK = b.Lbl(ps, "LISK", W("İsk"), 154, 110, 18);
    LTUT = b.Lbl(ps, "LTUT", "Tut", 176, 110, 30);
    ef4 = b.Ed(ps, "ef4", 2, 140, 30);  // behind the line list
    SAT_CIZGI = b.Make<ui::Shape>(ps, "SAT_CIZGI", 0, 126, 242, 2, ui::clNavy);
    SAT_CIZGI->SetType(ui::ShapeType::HorizontalLine);
    LV_SATIR = b.List(ps, "LV_SATIR", 0, 128, 240, 144, ui::clWindow);
    LV_SATIR->ClearColumns();
    LV_SATIR->AddColumn("Kod", 40);
    // The name column gives up 36 of its 90 pixels and "Mik" 4 of its 40: "Tutar" must stay in view
    // beside a scroll bar on the 240-pixel screen, "Mik" holds the most a line takes (99999) and
    // "Tutar" an amount of six figures.
    LV_SATIR->AddColumn(" C i N S i", 54);
    LV_SATIR->AddColumn("Mik", 36);
    LV_SATIR->AddColumn("Fiyat", 40);
    LV_SATIR->AddColumn("Tutar", -56);

    PAN_ISKONTO = b.Pan(ps, "PAN_ISKONTO", 504, 288, 72, 92, kOnay);
    auto& pi = *PAN_ISKONTO;
    LIS1 = b.Lbl(pi, "LIS1", "Is-1", 2, 3, 28);
    euy1 = b.Ed(pi, "euy1", 30, 1, 40);
    LIS2 = b.Lbl(pi, "LIS2", "Is-2", 2, 25, 28);
    euy2 = b.Ed(pi, "euy2", 30, 23, 40);
    LIS3 = b.Lbl(pi, "LIS3", "Is-3", 2, 47, 28);
    euy3 = b.Ed(pi, "euy3", 30, 45, 40);
    LISTU = b.Lbl(pi, "LISTU", "IsTu", 2, 69, 28);
    euy4 = b.Ed(pi, "euy4", 30, 67, 40);

    PAN_SATIS_ONAY = b.Pan(ps, "PAN_SATIS_ONAY", 744, 288, 242, 64, kOnay);
    LONAY1 = b.Lbl(*PAN_SATIS_ONAY, "LONAY1", W("SATIŞ  KOMPLE"), 10, 4, 150, 18);
    LONAY2 = b.Lbl(*PAN_SATIS_ONAY, "LONAY2", W("İPTAL  ?"), 10, 24, 84, 18);
    LONAY1->SetFontBold(true);
    LONAY2->SetFontBold(true);
    // "HAYIR" at the left and "EVET" at the right of one row, as on every question of the terminal.
    BUT_ONAY_HAYIR = b.Btn(*PAN_SATIS_ONAY, "BUT_ONAY_HAYIR", "HAYIR", 98, 34, 66, 26);
    BUT_ONAY_EVET = b.Btn(*PAN_SATIS_ONAY, "BUT_ONAY_EVET", "EVET", 170, 34, 66, 26);

    PAN_TOPLAM = b.Pan(ps, "PAN_TOPLAM", 752, 289, 242, 206, kToplam);
    auto& pt = *PAN_TOPLAM;
    LTOPLAM = b.Lbl(pt, "LTOPLAM", "TOPLAM", 4, 4, 80);
    etp1 = b.ReadOnlyEd(pt, "etp1", 110, 2, 128);
    LISKONTO = b.Lbl(pt, "LISKONTO", "iSKonto", 4, 26, 80);
    etp2 = b.ReadOnlyEd(pt, "etp2", 110, 24, 128);
    LMATRAH = b.Lbl(pt, "LMATRAH", "MATRAH", 4, 48, 80);
    etp3 = b.ReadOnlyEd(pt, "etp3", 110, 46, 128);
    LKDVTUT = b.Lbl(pt, "LKDVTUT", "KDV.TUT", 4, 70, 80);
    etp4 = b.ReadOnlyEd(pt, "etp4", 110, 68, 128);
    LNETTUT = b.Lbl(pt, "LNETTUT", "NET TUT", 4, 92, 80);
    etp5 = b.ReadOnlyEd(pt, "etp5", 110, 90, 128);
    LSATIR = b.Lbl(pt, "LSATIR", "SATIR", 4, 114, 40);
    et1 = b.ReadOnlyEd(pt, "et1", 44, 112, 40);
    LPARCA = b.Lbl(pt, "LPARCA", "Parca", 110, 114, 40);
    et2 = b.ReadOnlyEd(pt, "et2", 150, 112, 56);
    LOK = b.Lbl(pt, "LOK", "<<==", 206, 114, 32);  // at 212, 28 wide, the arrow was cut
    LONCEKI = b.Lbl(pt, "LONCEKI", W("Ö N C E K İ"), 4, 140, 100);
    EONC = b.ReadOnlyEd(pt, "EONC", 110, 138, 128);
    LTAHSILAT = b.Lbl(pt, "LTAHSILAT", "TAHSiLAT", 4, 162, 100);
    ETAHT = b.ReadOnlyEd(pt, "ETAHT", 110, 160, 128);
    LSONBAK = b.Lbl(pt, "LSONBAK", W("SON BAKİYE"), 4, 184, 100);
    ESON = b.ReadOnlyEd(pt, "ESON", 110, 182, 128);

    PAN_MUSDETAY3 = b.Pan(ps, "PAN_MUSDETAY3", 1008, 288, 242, 201, kDetay);
    BuildDetail(b, *PAN_MUSDETAY3, MUSDETAY[3], 3, 3);

    PAN_DUZKAGIT = b.Pan(ps, "PAN_DUZKAGIT", 1008, 1, 242, 90, kOnay);
    LDUZ1 = b.Lbl(*PAN_DUZKAGIT, "LDUZ1", W("DÜZ  KAGIDA  BASIM  ?"), 10, 6, 200, 18);
    LDUZ2 = b.Lbl(*PAN_DUZKAGIT, "LDUZ2", W("E-FATURA   ya  TABİ"), 10, 28, 200, 18);
    BUT_DUZ_HAYIR = b.Btn(*PAN_DUZKAGIT, "BUT_DUZ_HAYIR", "HAYIR", 20, 56, 80, 26);
    BUT_DUZ_EVET = b.Btn(*PAN_DUZKAGIT, "BUT_DUZ_EVET", "EVET", 140, 56, 80, 26);
}

// The stock list panel and its keypad.
void TFvorka2::BuildStockPanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_STOK = b.Pan(f, "PAN_STOK", 744, 1, 242, 272, kStok);
    auto& pk = *PAN_STOK;
    e33 = b.Ed(pk, "e33", 1, 1, 86);
    e33M = b.ReadOnlyEd(pk, "e33M", 88, 1, 50);
    BUT_STOKTUM = b.Btn(pk, "BUT_STOKTUM", "T", 139, 1, 18);
    CB_YUZDE = b.Combo(pk, "CB_YUZDE", 158, 1, 36, 20, {}, ui::clWindow, ui::ComboStyle::DropDownList);
    {
        std::vector<std::string> items{""};
        for (int k = 2; k <= 12; ++k) items.push_back(handheld_document::FF("0.#", k / 2.0));
        CB_YUZDE->SetItems(items);  // "", "1", "1.5", "2" ... "6"
        CB_YUZDE->SetItemIndex(0);
    }
    CB_GRUP = b.Combo(pk, "CB_GRUP", 158, 1, 36, 20, {}, ui::clWindow, ui::ComboStyle::DropDownList);
    {
        std::vector<std::string> items{""};
        for (int k = 1; k <= 30; ++k) items.push_back(std::to_string(k));
        CB_GRUP->SetItems(items);
        CB_GRUP->SetItemIndex(0);
    }
    BUT_STOKOK = b.Btn(pk, "BUT_STOKOK", "O.K", 195, 1, 26);
    BUT_STOKX = b.Btn(pk, "BUT_STOKX", "X", 222, 1, 16);
    LV_STOK = b.List(pk, "LV_STOK", 248, 23, 240, 249, ui::clWindow);
    LV_STOK->ClearColumns();
    LV_STOK->AddColumn("KOD", 40);
    LV_STOK->AddColumn(W("     C  İ   N  S   İ"), 180);
    for (const char* c : {"Bir", "Kdv", "mref"}) LV_STOK->AddColumn(c, -1);
    LV_STOK62 = b.List(pk, "LV_STOK62", 248, 23, 240, 249, ui::clWindow);
    LV_STOK62->ClearColumns();
    LV_STOK62->AddColumn(W("     C  İ   N  S   İ"), 175);
    LV_STOK62->AddColumn("MEVCUT", 55, ui::Alignment::Right);
    PAN_TUS = b.Pan(pk, "PAN_TUS", -3, 218, 246, 54, kOnay);
    for (int k = 1; k <= 9; ++k)
        BUT_TUS[k] = b.Btn(*PAN_TUS, "BUT_TUS" + std::to_string(k), std::to_string(k), 3 + ((k - 1) % 6) * 40,
                           k <= 6 ? 2 : 28, 38, 24);
    BUT_10 = b.Btn(*PAN_TUS, "BUT_10", "10", 123, 28, 38, 24);
    BUT_YARIM = b.Btn(*PAN_TUS, "BUT_YARIM", "1/2", 163, 28, 38, 24);
    BUT_TUSX = b.Btn(*PAN_TUS, "BUT_TUSX", "X", 203, 28, 38, 24);
}

// The request panel and its confirmation.
void TFvorka2::BuildRequestPanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_TALEP = b.Pan(f, "PAN_TALEP", 1008, 289, 242, 272, kTalep);
    auto& pr = *PAN_TALEP;
    BUT_TIPTAL = b.Btn(pr, "BUT_TIPTAL", "Iptal", 1, 1, 34);
    BUT_TYAZ = b.Btn(pr, "BUT_TYAZ", "YAZ", 36, 1, 30);
    BUT_TGERI = b.Btn(pr, "BUT_TGERI", W("GERİ"), 67, 1, 36);
    BUT_TKAYIT = b.Btn(pr, "BUT_TKAYIT", "KAYIT", 104, 1, 44);
    BUT_TTOPLAM = b.Btn(pr, "BUT_TTOPLAM", "Toplm", 149, 1, 40);
    LTNO = b.Lbl(pr, "LTNO", "No", 2, 24, 20);
    ef51 = b.Ed(pr, "ef51", 22, 22, 40);
    LTTAR = b.Lbl(pr, "LTTAR", "Tar", 64, 24, 20);
    ef52 = b.ReadOnlyEd(pr, "ef52", 84, 22, 70);
    ef53 = b.ReadOnlyEd(pr, "ef53", 155, 22, 83);
    LTMIK = b.Lbl(pr, "LTMIK", "MiK", 2, 46, 24);
    et51 = b.ReadOnlyEd(pr, "et51", 26, 44, 50);
    LTMEV = b.Lbl(pr, "LTMEV", "MEV", 80, 46, 26);
    et52 = b.ReadOnlyEd(pr, "et52", 106, 44, 50);
    LTTOP = b.Lbl(pr, "LTTOP", "TOP", 160, 46, 26);
    et53 = b.ReadOnlyEd(pr, "et53", 186, 44, 52);
    BUT_TSTOK = b.Btn(pr, "BUT_TSTOK", "?", 3, 66, 22);
    eu51 = b.Ed(pr, "eu51", 26, 66, 48);
    eu52 = b.ReadOnlyEd(pr, "eu52", 75, 66, 163);
    eu53 = b.Ed(pr, "eu53", 1, 89, 40);
    LT55 = b.Lbl(pr, "LT55", "MiK", 44, 91, 22);
    eu55 = b.Ed(pr, "eu55", 66, 89, 50);
    LT56 = b.Lbl(pr, "LT56", "MEV", 118, 91, 24);
    eu56 = b.Ed(pr, "eu56", 142, 89, 40);
    LT57 = b.Lbl(pr, "LT57", "TOP", 184, 91, 20);
    eu57 = b.Ed(pr, "eu57", 204, 89, 34);
    LV_TALEP = b.List(pr, "LV_TALEP", 0, 112, 240, 160, ui::clWindow);
    LV_TALEP->ClearColumns();
    LV_TALEP->AddColumn("Kod", 40);
    LV_TALEP->AddColumn(" C i N S i", 75);  // not 100: "Top" stays in view beside a scroll bar
    LV_TALEP->AddColumn("MiK", 37);
    LV_TALEP->AddColumn("Mev", 37);
    LV_TALEP->AddColumn("Top", -37);
    PAN_TALEP_ONAY = b.Pan(pr, "PAN_TALEP_ONAY", 744, 288, 242, 64, kOnay);
    LTONAY1 = b.Lbl(*PAN_TALEP_ONAY, "LTONAY1", "TALEP  KOMPLE", 10, 4, 150, 18);
    LTONAY2 = b.Lbl(*PAN_TALEP_ONAY, "LTONAY2", W("İPTAL  ?"), 10, 24, 84, 18);
    LTONAY1->SetFontBold(true);
    LTONAY2->SetFontBold(true);
    BUT_TONAY_HAYIR = b.Btn(*PAN_TALEP_ONAY, "BUT_TONAY_HAYIR", "HAYIR", 98, 34, 66, 26);
    BUT_TONAY_EVET = b.Btn(*PAN_TALEP_ONAY, "BUT_TONAY_EVET", "EVET", 170, 34, 66, 26);
}

// The document-list panel and its customer detail.
void TFvorka2::BuildDocumentPanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_BELGE = b.Pan(f, "PAN_BELGE", 248, 288, 242, 272, kBelge);
    auto& pb = *PAN_BELGE;
    LBAD = b.Lbl(pb, "LBAD", "Ad", 2, 3, 20);
    e88 = b.Ed(pb, "e88", 22, 1, 90);
    BUT_ESKISATIS = b.Btn(pb, "BUT_ESKISATIS", W("ESKi SATIŞ"), 2, 24, 76, 24);
    BUT_YENISATIS = b.Btn(pb, "BUT_YENISATIS", W("YENi SATIŞ"), 80, 24, 76, 24);
    BUT_BGERI = b.Btn(pb, "BUT_BGERI", W("GERİ"), 114, 1, 40);
    BUT_BDETAY = b.Btn(pb, "BUT_BDETAY", "?", 158, 24, 24, 24);
    LV_BELGE = b.List(pb, "LV_BELGE", 0, 51, 240, 221, ui::clWindow);
    // "AD" not 133: "Tutar" stays in view beside a scroll bar.
    LV_BELGE->AddColumn("AD", 118);
    LV_BELGE->AddColumn("KayNo", 48);
    LV_BELGE->AddColumn("Tutar", 58, ui::Alignment::Right);
    for (const char* c : {"Kod", "Ref", "YENES", "fininc", "MTEL8", "MFIYSW", "MEFAT"}) LV_BELGE->AddColumn(c, -1);
    PAN_MUSDETAY2 = b.Pan(pb, "PAN_MUSDETAY2", 493, 289, 242, 221, kDetay);
    BuildDetail(b, *PAN_MUSDETAY2, MUSDETAY[2], 2, 2);
}

// The question of the information slip of an e-invoice customer.
void TFvorka2::BuildInfoSlipPanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_BILGIFIS = b.Pan(f, "PAN_BILGIFIS", 744, 289, 242, 272, kOnay);
    auto& pf = *PAN_BILGIFIS;
    EBF_BASLIK = b.Ed(pf, "EBF_BASLIK", 2, 10, 236, 22);
    EBF_BASLIK->SetText(W("       E - FATURA  ya   TABİ"));
    LBF_KOD = b.Lbl(pf, "LBF_KOD", "KOD", 4, 46, 30);
    AAE1 = b.ReadOnlyEd(pf, "AAE1", 36, 44, 100);
    AAE2 = b.ReadOnlyEd(pf, "AAE2", 4, 68, 234);
    LBF1 = b.Lbl(pf, "LBF1", "DUZ  KAGIDA  BILGI  FiSi", 10, 104, 220, 18);
    LBF2 = b.Lbl(pf, "LBF2", "ALMAK  ISTERMISINIZ ... ?", 10, 126, 220, 18);
    BUT_BF_HAYIR = b.Btn(pf, "BUT_BF_HAYIR", "HAYIR", 20, 170, 90, 34);
    BUT_BF_EVET = b.Btn(pf, "BUT_BF_EVET", "EVET", 130, 170, 90, 34);
}

// The free-goods panel.
void TFvorka2::BuildFreeGoodsPanel() {
    FormBuilder b{*Form, kButon};
    ui::Form& f = *Form;
    PAN_MALFAZLASI = b.Pan(f, "PAN_MALFAZLASI", 1008, 1, 242, 272, kStok);
    auto& mf = *PAN_MALFAZLASI;
    LMALFAZLASI = b.Lbl(mf, "LMALFAZLASI", "MAL FAZLASI ", 2, 3, 90);
    LMALFAZLASI->SetFontBold(true);
    BUT_MF_GERI = b.Btn(mf, "BUT_MF_GERI", W("GERİ"), 94, 1, 36);
    BUT_MF_OK = b.Btn(mf, "BUT_MF_OK", "O.K", 131, 1, 30);
    BUT_MF_SIL = b.Btn(mf, "BUT_MF_SIL", "SIL", 162, 1, 26);
    BUT_MF_ARTI = b.Btn(mf, "BUT_MF_ARTI", "+", 189, 1, 25);
    BUT_MF_EKSI = b.Btn(mf, "BUT_MF_EKSI", "-", 215, 1, 23);
    for (int k = 1; k <= 6; ++k)
        BUT_MF_GRUP[k] = b.Btn(mf, "BUT_MF_GRUP" + std::to_string(k), "--", 1 + (k - 1) * 40, 23, k < 6 ? 39 : 37);
    LV_MALFAZLASI = b.List(mf, "LV_MALFAZLASI", 0, 45, 240, 227, ui::clWindow);
    LV_MALFAZLASI->AddColumn("KOD", 40);
    LV_MALFAZLASI->AddColumn(W("     C  İ   N  S   İ"), 150);
    LV_MALFAZLASI->AddColumn("ADT", 40, ui::Alignment::Right);
}
