// The money of a document: the line being entered from the edits, the compaction of the line slots with
// the line lists, every line's discounts, tax base, VAT and net amount, the totals and their display.
#include <utility>

#include "handheld/print/terminal_format.h"
#include "handheld/sales/balance.h"
#include "handheld/sales/fvorka2.h"
#include "platform/text/strings.h"

using handheld_print::FF;

namespace {

double Number(TFvorka2& f, const std::string& s) {
    f.SAYITXT = s;
    f.SAYI_OKU();
    return f.SAYI;
}

double Round2(TFvorka2& f, double v) {
    f.YUVSAYI = v;
    f.YUVARLA2();
    return f.YUVSAYI;
}

double Round6(TFvorka2& f, double v) {
    f.YUVSAYI = v;
    f.YUVARLA6();
    return f.YUVSAYI;
}

void SetIfNotZero(ui::Edit* e, const char* pattern, double v) {
    if (v != 0) e->SetText(FF(pattern, v));
}

// Two of quantity, price and amount of line k give the third.
void Complete(TFvorka2& f, int k) {
    double& m = f.SMIK[k];
    double& p = f.SFIY[k];
    double& t = f.STUT[k];
    if (m != 0 && p != 0)
        t = Round2(f, m * p);
    else if (p != 0 && t != 0)
        m = t / p;
    else if (m != 0 && t != 0 && p == 0)
        p = Round6(f, t / m);
}

const char* PricePattern(const TFvorka2& f) { return f.FISTIP == 42 ? "##0.000" : "##0.00"; }

}  // namespace

void TFvorka2::MoveLine(int from, int to) {
    if (from == to) return;
    for (auto* a : {&SKOD, &SAD, &SBARKOD, &SBIR, &SGTIP}) (*a)[to] = (*a)[from];
    for (auto* a : {&SREF, &SINC, &SMFZUREF, &SMFZGRUP, &SMFZUADT, &SMFZCARPAN, &SMFZSATIR, &SSEKTOR})
        (*a)[to] = (*a)[from];
    for (auto* a : {&SMIK, &SFIY, &STUT, &SPISK, &SISK, &SISK3, &SISK4, &SMISK, &SKDOR, &SALKOL, &SISTU1, &SISTU2,
                    &SISTU3, &SISTU4, &SISTU5, &SISTOP, &SMAT, &SKDTUT, &SNET, &SMAT1, &SMAT2, &SKDTUT1, &SKDTUT2})
        (*a)[to] = (*a)[from];
}

void TFvorka2::ClearLine(int k) {
    for (auto* a : {&SKOD, &SAD, &SBARKOD, &SBIR, &SGTIP}) (*a)[k].clear();
    for (auto* a : {&SREF, &SINC, &SMFZUREF, &SMFZGRUP, &SMFZUADT, &SMFZCARPAN, &SMFZSATIR, &SSEKTOR}) (*a)[k] = 0;
    for (auto* a : {&SMIK, &SFIY, &STUT, &SPISK, &SISK, &SISK3, &SISK4, &SMISK, &SKDOR, &SALKOL, &SISTU1, &SISTU2,
                    &SISTU3, &SISTU4, &SISTU5, &SISTOP, &SMAT, &SKDTUT, &SNET, &SMAT1, &SMAT2, &SKDTUT1, &SKDTUT2})
        (*a)[k] = 0;
}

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

void TFvorka2::SATIR_TAMAMLA() {
    if (SATSAY >= 1 && SATSAY <= kMaxLines) Complete(*this, SATSAY);
}

void TFvorka2::BELGE_HESAPLA() {
    TTUT = TISKTOP = TMAT = TKDTUT = TNET = 0;
    ADET = 0;
    TMIKTOP = TISTU1 = TISTU2 = TISTU3 = TISTU4 = TISTU5 = TISMISK = TMAT1 = TMAT2 = 0;
    for (int k = 1; k <= SATSAY && k <= kMaxLines; ++k) {
        if (TALEPSW == 1) {
            TMAT1 += SMIK[k];
            TMAT2 += SISK4[k];
            continue;
        }
        Complete(*this, k);
        const double g = Round2(*this, SMIK[k] * SFIY[k]);
        // Each percentage applies to what the earlier ones left.
        double rest = g;
        double d[4] = {0, 0, 0, 0};
        const double pct[4] = {SPISK[k], SISK[k], SISK3[k], SISK4[k]};
        for (int p = 0; p < 4; ++p) {
            if (pct[p] > 0 && rest > 0) {
                d[p] = Round2(*this, rest * pct[p] / 100);
                rest -= d[p];
            }
        }
        const double td = d[0] + d[1] + d[2] + d[3] + SMISK[k];
        double base = Round2(*this, g - td);
        const double vat = base != 0 && SKDOR[k] != 0 ? Round2(*this, base * SKDOR[k] / 100) : 0;
        YUVSAYI = base + vat;
        KURUS_DUZELT();
        const double net = YUVSAYI;
        base = net - vat;
        SISTOP[k] = td;
        SISTU1[k] = d[0];
        SISTU2[k] = d[1];
        SISTU3[k] = d[2];
        SISTU4[k] = d[3];
        SISTU5[k] = SMISK[k];
        SMAT[k] = base;
        SKDTUT[k] = vat;
        SNET[k] = net;
        TMIKTOP += SMIK[k];
        ADET += 1;
        TTUT += g;
        TISKTOP += td;
        TMAT += base;
        TKDTUT += vat;
        TNET += net;
        TISTU1 += d[0];
        TISTU2 += d[1];
        TISTU3 += d[2];
        TISTU4 += d[3];
        TISTU5 += SMISK[k];
    }
}

void TFvorka2::KURUS_DUZELT() {
    // The terminal writes the point, so the comma forms below never occur there; kept for a device
    // that writes the comma.
    std::string s = FF("#0.00", YUVSAYI);
    if (int p = text::Pos(",01", s); p > 0) {
        s.erase(p - 1, 3);
        YUVSAYI = Number(*this, s);
    } else if (int q = text::Pos(",99", s); q > 0) {
        s.erase(q - 1, 3);
        YUVSAYI = Number(*this, s) + 1;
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
        Eftut->SetText(handheld_sales::BalanceText(b));
        TEyBak->SetText(Eftut->Text());
    }
}

double TFvorka2::BalanceAfterDocument() const {
    // The document in hand counts as the office will book it: a return lowers the balance, a waybill
    // leaves it alone.
    return ONCBAK + handheld_sales::LedgerSign(BTUR) * TNET - TAHTUT;
}
