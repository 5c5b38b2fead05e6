// The money of a document: the line being entered from the edits, the compaction of the line slots with
// the line lists, every line's discounts, tax base, VAT and net amount, the totals and their display.
#include <utility>

#include "handheld/document/numbers.h"
#include "handheld/document/terminal_format.h"
#include "handheld/document/balance.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"

using handheld_document::FF;
using handheld_document::SAYI_OKU;
using handheld_document::YUVARLA2;

namespace {

void SetIfNotZero(ui::Edit* e, const char* pattern, double v) {
    if (v != 0) e->SetText(FF(pattern, v));
}

const char* PricePattern(const TBelge& b) { return b.FISTIP() == 42 ? "##0.000" : "##0.00"; }

// The entry's quantity, price, amount and discount edits showing a line's values.
void ShowAmounts(TFvorka2& f, double qty, double price, double amount, const double (&discounts)[4]) {
    f.MIK_FIY_YAZ(qty);
    SetIfNotZero(f.eu6, PricePattern(f.BELGE), price);
    f.eu7->SetText(FF("###.##", amount));
    ui::Edit* const edits[] = {f.euy1, f.euy2, f.euy3, f.euy4};
    for (int k = 0; k < 4; ++k) edits[k]->SetText(FF("###.##", discounts[k]));
}

}  // namespace

void TFvorka2::SATIR_HESAPLA() {
    const double no = SAYI_OKU(text::Trim(BELGE.Number()));
    SetNumber(no != 0 ? FF("#######0", no) : "0");

    if (BELGE.TALEPSW() == 1) {
        for (ui::Edit* e : {eu51, eu52, eu53, eu55, eu56, eu57}) e->SetText(text::Trim(e->Text()));
        BELGE.UKOD = eu51->Text();
        BELGE.UAD = eu52->Text();
        BELGE.UBIR = eu53->Text();
        BELGE.UKDOR = BELGE.UFIY = BELGE.UTUT = BELGE.UPISK = BELGE.UISK = BELGE.UISK3 = BELGE.UMISK = 0;
        BELGE.UMIK = SAYI_OKU(eu55->Text());
        for (ui::Edit* e : {eu55, eu56, eu57}) e->Clear();
        MIK_FIY_YAZ(BELGE.UMIK);
        STOK_MIKTAR_OKU();
        eu55->Clear();
        SetIfNotZero(eu55, "###.##", BELGE.UMIK);
        SetIfNotZero(eu56, "###.##", BELGE.USTOK);
        SetIfNotZero(eu57, "###.##", BELGE.UMIK + BELGE.USTOK);
    } else {
        for (ui::Edit* e : {eu1, eu2, eu3, eu4, eu5, eu6, eu7, euy1, euy2, euy3, euy4})
            e->SetText(text::Trim(e->Text()));
        BELGE.UKOD = eu1->Text();
        BELGE.UAD = eu2->Text();
        BELGE.UBIR = eu3->Text();
        BELGE.UKDOR = BELGE.KDV() == 0 ? 0 : SAYI_OKU(eu4->Text());
        eu4->SetText(FF("##", BELGE.UKDOR));
        BELGE.UMIK = SAYI_OKU(eu5->Text());
        if (BELGE.MIK_NEGATIF == 1 && BELGE.UMIK != 0) BELGE.UMIK = -BELGE.UMIK;
        BELGE.UFIY = SAYI_OKU(eu6->Text());
        BELGE.UTUT = SAYI_OKU(eu7->Text());
        BELGE.UPISK = SAYI_OKU(euy1->Text());
        BELGE.UISK = SAYI_OKU(euy2->Text());
        BELGE.UISK3 = SAYI_OKU(euy3->Text());
        BELGE.UMISK = SAYI_OKU(euy4->Text());
        // Without quantity or price the typed amount stays as typed.
        if (BELGE.UMIK != 0 && BELGE.UFIY != 0) {
            BELGE.UTUT = YUVARLA2(BELGE.UMIK * BELGE.UFIY);
            if (!BELGE.YUZDE_TXT.empty()) {
                // The surcharge raises the amount; the price follows from it.
                const double p = SAYI_OKU(BELGE.YUZDE_TXT);
                BELGE.UTUT = BELGE.UTUT + YUVARLA2(BELGE.UTUT * p / 100);
                BELGE.UFIY = YUVARLA2(BELGE.UTUT / BELGE.UMIK);
                BELGE.YUZDE_TXT.clear();
            }
        }
        eu6->Clear();
        eu5->Clear();
        ShowAmounts(*this, BELGE.UMIK, BELGE.UFIY, BELGE.UTUT, {BELGE.UPISK, BELGE.UISK, BELGE.UISK3, BELGE.UMISK});
    }
    BELGE.SATIR_TAMAM = BELGE.UKOD.empty() || BELGE.UMIK == 0 ? 0 : 1;
    BELGE.MIK_NEGATIF = 0;
}

void TFvorka2::SATIR_GETIR() {
    const int k = BELGE.SATIRNO;
    if (k < 1 || k > TBelge::kMaxLines) return;
    const handheld_document::DocumentLine& l = BELGE.Line(k);
    eu6->Clear();
    eu1->SetText(l.SKOD);
    Eu1K->SetText(l.SBARKOD);
    eu2->SetText(l.SAD);
    eu3->SetText(l.SBIR);
    eu4->SetText(FF("##", l.SKDOR));
    euref->SetText(std::to_string(l.SREF));
    ShowAmounts(*this, l.SMIK, l.SFIY, l.STUT, {l.SPISK, l.SISK, l.SISK3, l.SMISK});
    // Committed again, the picked line keeps its item's free-goods rule (the commit takes the rule of the
    // item in hand, which no lookup has set for a picked line).
    BELGE.UMFZUREF = l.SMFZUREF;
    BELGE.UMFZUADT = l.SMFZUADT;
    BELGE.UMFZGRUP = l.SMFZGRUP;
    BELGE.UMFZCARPAN = l.SMFZCARPAN;
    if (BELGE.TALEPSW() == 1) {
        eu51->SetText(l.SKOD);
        eu52->SetText(l.SAD);
        eu53->SetText(l.SBIR);
        eu56->SetText(FF("###.##", l.SISK4));
        eu57->SetText(FF("###.##", l.SMIK + l.SISK4));
    } else {
        ISKONTO_ISARETI();
    }
}

void TFvorka2::SATIR_TEMIZLE() {
    for (ui::Edit* e : {eu1, eu2, eu3, eu4}) e->Clear();
    euref->SetText("0");
    for (ui::Edit* e : {eu5, eu6, ISK_ISARET, eu7, Eu1K, euy1, euy2, euy3, euy4}) e->Clear();
    BELGE.YUZDE_TXT.clear();
    for (ui::Edit* e : {eu51, eu52, eu53, eu55, eu56, eu57}) e->Clear();
    BELGE.UMFZUREF = BELGE.UMFZUADT = BELGE.UMFZGRUP = BELGE.UMFZCARPAN = 0;
    BELGE.MFZ2REF = BELGE.MFZ2ADT = BELGE.MFZ2CARPAN = 0;
}

void TFvorka2::BELGE_DUZENLE() {
    LV_SATIR->Clear();
    LV_TALEP->Clear();
    BELGE.ADET = 0;
    BELGE.TTUT = BELGE.TISKTOP = BELGE.TMAT = BELGE.TKDTUT = BELGE.TNET = BELGE.ONCBAK = BELGE.TMAT1 = BELGE.TMAT2 = 0;
    const bool request = BELGE.TALEPSW() == 1;
    handheld_document::DocumentLines::FreeGoodsOf freeGoods;
    if (!request && MFZMOD == 1 && KAMPMOD == 0)
        freeGoods = [this](const handheld_document::DocumentLine& l) { return FreeGoodsLinesOf(l); };
    BELGE.Compact(!request, freeGoods);
    for (int k = 1; k <= BELGE.SATSAY(); ++k) {
        const handheld_document::DocumentLine& l = BELGE.Line(k);
        if (request)
            LV_TALEP->AddRow({l.SKOD, l.SAD, FF("###.##", l.SMIK), FF("###.##", l.SISK4), FF("###.##", l.SMIK + l.SISK4)});
        else if (l.SMFZSATIR == 1)
            LV_SATIR->AddRow({l.SKOD, l.SAD, FF("###.##", l.SMIK)});
        else
            LV_SATIR->AddRow({l.SKOD, l.SAD, FF("###.##", l.SMIK), FF("###.##", l.SFIY), FF("###.##", l.STUT)});
    }
    BELGE.BELGE_HESAPLA();
    if (request) {
        for (ui::Edit* e : {et51, et52, et53}) e->Clear();
        SetIfNotZero(et51, "####.#", BELGE.TMAT1);
        SetIfNotZero(et52, "####.#", BELGE.TMAT2);
        SetIfNotZero(et53, "####.#", BELGE.TMAT1 + BELGE.TMAT2);
    } else {
        BUT_TOPLM->SetVisible(BELGE.SATSAY() > 0);
        TOPLAM_GOSTER();
    }
}

void TFvorka2::TOPLAM_GOSTER() {
    for (ui::Edit* e : {et1, et2}) e->Clear();
    for (ui::Edit* e : {Eftut, TEyBak}) e->SetText("0");
    TAH_BAKIYE = 0;
    SetIfNotZero(et1, "####", BELGE.ADET);
    SetIfNotZero(et2, "####", BELGE.TMIKTOP);
    // The amounts once computed show 0.00 for nothing, as every other amount of the panel would: a
    // blank beside "KDV.TUT" or "TAHSİLAT" reads as not computed.
    BELGE.ONCBAK = BELGE.BAKIYE - BELGE.HARBAK;
    const double b = BELGE.BalanceAfterDocument();
    const std::pair<ui::Edit*, double> amounts[] = {{etp1, BELGE.TTUT}, {etp2, BELGE.TISKTOP}, {etp3, BELGE.TMAT},
                                                    {etp4, BELGE.TKDTUT}, {etp5, BELGE.TNET}, {ETAHT, BELGE.TAHTUT},
                                                    {EONC, BELGE.ONCBAK}, {ESON, b}};
    for (const auto& [e, v] : amounts) e->SetText(FF("##0.00", v));
    if (b != 0) {
        Eftut->SetText(handheld_document::BalanceText(b));
        TEyBak->SetText(Eftut->Text());
        TAH_BAKIYE = b;
    }
}
