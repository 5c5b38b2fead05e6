// The money of a document: the line being entered from the edits, the compaction of the line slots with
// the line lists, every line's discounts, tax base, VAT and net amount, the totals and their display.
#include <utility>

#include "handheld/document/terminal_format.h"
#include "handheld/document/balance.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"

using handheld_document::Complete;
using handheld_document::FF;
using handheld_document::Number;
using handheld_document::Round2;

namespace {

void SetIfNotZero(ui::Edit* e, const char* pattern, double v) {
    if (v != 0) e->SetText(FF(pattern, v));
}

const char* PricePattern(const TFvorka2& f) { return f.FISTIP == 42 ? "##0.000" : "##0.00"; }

}  // namespace

void TFvorka2::SATIR_HESAPLA() {
    ui::Edit* number = TALEPSW == 1 ? ef51 : ef1;
    const double no = Number(*this, text::Trim(number->Text()));
    number->SetText(no != 0 ? FF("#######0", no) : "0");

    if (TALEPSW == 1) {
        for (ui::Edit* e : {eu51, eu52, eu53, eu55, eu56, eu57}) e->SetText(text::Trim(e->Text()));
        UKOD = eu51->Text();
        UAD = eu52->Text();
        UBIR = eu53->Text();
        UKDOR = UFIY = UTUT = UPISK = UISK = UISK3 = UMISK = 0;
        UMIK = Number(*this, eu55->Text());
        for (ui::Edit* e : {eu55, eu56, eu57}) e->Clear();
        YUVSAYI = UMIK;
        MIK_FIY_YAZ();
        STOK_MIKTAR_OKU();
        eu55->Clear();
        SetIfNotZero(eu55, "###.##", UMIK);
        SetIfNotZero(eu56, "###.##", USTOK);
        SetIfNotZero(eu57, "###.##", UMIK + USTOK);
    } else {
        for (ui::Edit* e : {eu1, eu2, eu3, eu4, eu5, eu6, eu7, euy1, euy2, euy3, euy4})
            e->SetText(text::Trim(e->Text()));
        UKOD = eu1->Text();
        UAD = eu2->Text();
        UBIR = eu3->Text();
        UKDOR = KDV == 0 ? 0 : Number(*this, eu4->Text());
        eu4->SetText(FF("##", UKDOR));
        UMIK = Number(*this, eu5->Text());
        if (MIK_NEGATIF == 1 && UMIK != 0) UMIK = -UMIK;
        UFIY = Number(*this, eu6->Text());
        UTUT = Number(*this, eu7->Text());
        UPISK = Number(*this, euy1->Text());
        UISK = Number(*this, euy2->Text());
        UISK3 = Number(*this, euy3->Text());
        UMISK = Number(*this, euy4->Text());
        // Without quantity or price the typed amount stays as typed.
        if (UMIK != 0 && UFIY != 0) {
            UTUT = Round2(*this, UMIK * UFIY);
            if (!YUZDE_TXT.empty()) {
                // The surcharge raises the amount; the price follows from it.
                const double p = Number(*this, YUZDE_TXT);
                UTUT = UTUT + Round2(*this, UTUT * p / 100);
                UFIY = Round2(*this, UTUT / UMIK);
                YUZDE_TXT.clear();
            }
        }
        eu6->Clear();
        eu5->Clear();
        YUVSAYI = UMIK;
        MIK_FIY_YAZ();
        SetIfNotZero(eu6, PricePattern(*this), UFIY);
        eu7->SetText(FF("###.##", UTUT));
        euy1->SetText(FF("###.##", UPISK));
        euy2->SetText(FF("###.##", UISK));
        euy3->SetText(FF("###.##", UISK3));
        euy4->SetText(FF("###.##", UMISK));
    }
    SATIR_TAMAM = UKOD.empty() || UMIK == 0 ? 0 : 1;
    MIK_NEGATIF = 0;
}

void TFvorka2::SATIR_GETIR() {
    const int k = SATIRNO;
    if (k < 1 || k > kMaxLines) return;
    eu6->Clear();
    eu1->SetText(SKOD[k]);
    Eu1K->SetText(SBARKOD[k]);
    eu2->SetText(SAD[k]);
    eu3->SetText(SBIR[k]);
    eu4->SetText(FF("##", SKDOR[k]));
    euref->SetText(std::to_string(SREF[k]));
    YUVSAYI = SMIK[k];
    MIK_FIY_YAZ();
    SetIfNotZero(eu6, PricePattern(*this), SFIY[k]);
    eu7->SetText(FF("###.##", STUT[k]));
    euy1->SetText(FF("###.##", SPISK[k]));
    euy2->SetText(FF("###.##", SISK[k]));
    euy3->SetText(FF("###.##", SISK3[k]));
    euy4->SetText(FF("###.##", SMISK[k]));
    // Committed again, the picked line keeps its item's free-goods rule (the commit takes the rule of the
    // item in hand, which no lookup has set for a picked line).
    UMFZUREF = SMFZUREF[k];
    UMFZUADT = SMFZUADT[k];
    UMFZGRUP = SMFZGRUP[k];
    UMFZCARPAN = SMFZCARPAN[k];
    if (TALEPSW == 1) {
        eu51->SetText(SKOD[k]);
        eu52->SetText(SAD[k]);
        eu53->SetText(SBIR[k]);
        eu56->SetText(FF("###.##", SISK4[k]));
        eu57->SetText(FF("###.##", SMIK[k] + SISK4[k]));
    } else {
        ISKONTO_ISARETI();
    }
}

void TFvorka2::SATIR_TEMIZLE() {
    for (ui::Edit* e : {eu1, eu2, eu3, eu4}) e->Clear();
    euref->SetText("0");
    for (ui::Edit* e : {eu5, eu6, ISK_ISARET, eu7, Eu1K, euy1, euy2, euy3, euy4}) e->Clear();
    YUZDE_TXT.clear();
    for (ui::Edit* e : {eu51, eu52, eu53, eu55, eu56, eu57}) e->Clear();
    UMFZUREF = UMFZUADT = UMFZGRUP = UMFZCARPAN = 0;
    MFZ2REF = MFZ2ADT = MFZ2CARPAN = 0;
}

void TFvorka2::BELGE_DUZENLE() {
    LV_SATIR->Clear();
    LV_TALEP->Clear();
    YENISAY = 0;
    ADET = 0;
    TTUT = TISKTOP = TMAT = TKDTUT = TNET = ONCBAK = TMAT1 = TMAT2 = 0;
    const int n = SATSAY;
    for (int i = 1; i <= n && i <= kMaxLines; ++i) {
        // Generated free-goods lines always go; the rules of the lines that stay make them anew.
        if (SMIK[i] == 0 || SKOD[i].empty() || SMFZSATIR[i] == 1) continue;
        const int j = ++YENISAY;
        MoveLine(i, j);
        SMFZSATIR[j] = 0;
        SATSAY = j;
        if (TALEPSW == 1) {
            LV_TALEP->AddRow({SKOD[j], SAD[j], FF("###.##", SMIK[j]), FF("###.##", SISK4[j]),
                              FF("###.##", SMIK[j] + SISK4[j])});
        } else {
            SATIR_TAMAMLA();
        }
    }
    if (TALEPSW != 1) {
        if (MFZMOD == 1 && KAMPMOD == 0) MFZ_SATIRLARI();
        for (int k = 1; k <= YENISAY; ++k) {
            if (SMFZSATIR[k] == 1)
                LV_SATIR->AddRow({SKOD[k], SAD[k], FF("###.##", SMIK[k])});
            else
                LV_SATIR->AddRow({SKOD[k], SAD[k], FF("###.##", SMIK[k]), FF("###.##", SFIY[k]),
                                  FF("###.##", STUT[k])});
        }
    }
    for (int k = YENISAY + 1; k <= YENISAY + 10 && k <= kMaxLines; ++k) ClearLine(k);
    SATSAY = YENISAY;
    BELGE_HESAPLA();
    if (TALEPSW == 1) {
        for (ui::Edit* e : {et51, et52, et53}) e->Clear();
        SetIfNotZero(et51, "####.#", TMAT1);
        SetIfNotZero(et52, "####.#", TMAT2);
        SetIfNotZero(et53, "####.#", TMAT1 + TMAT2);
    } else {
        BUT_TOPLM->SetVisible(SATSAY > 0);
        TOPLAM_GOSTER();
    }
}

void TFvorka2::TOPLAM_GOSTER() {
    for (ui::Edit* e : {et1, et2}) e->Clear();
    for (ui::Edit* e : {Eftut, TEyBak}) e->SetText("0");
    SetIfNotZero(et1, "####", ADET);
    SetIfNotZero(et2, "####", TMIKTOP);
    // The amounts once computed show 0.00 for nothing, as every other amount of the panel would: a
    // blank beside "KDV.TUT" or "TAHSİLAT" reads as not computed.
    ONCBAK = BAKIYE - HARBAK;
    const double b = BalanceAfterDocument();
    const std::pair<ui::Edit*, double> amounts[] = {{etp1, TTUT}, {etp2, TISKTOP}, {etp3, TMAT}, {etp4, TKDTUT},
                                                    {etp5, TNET}, {ETAHT, TAHTUT}, {EONC, ONCBAK}, {ESON, b}};
    for (const auto& [e, v] : amounts) e->SetText(FF("##0.00", v));
    if (b != 0) {
        Eftut->SetText(handheld_document::BalanceText(b));
        TEyBak->SetText(Eftut->Text());
    }
}
