#pragma once
// TBelge: one sales document in memory, with no screen. Its parts: the 100 line slots (index 0 never
// used), the line in hand, the totals, the customer header the layouts print and the print registers;
// beside them the kind and type, the customer, the numbering and the day's settings it is made under. Its
// routines are the document's money: line amounts, discounts, VAT, totals and rounding. The sales form
// owns one (its BELGE); the layouts and the storage take it.
//
// The printing routines know a few fields by other names; the record keeps one name for each:
//   YAZHATA -> YAZ_HATA, TISK -> TISKTOP, ONCEKI -> ONCBAK, STOPIND -> SISTOP,
//   and for GTIP_OKU: GTIPKOD -> UKOD, GTIPTXT -> UGTIP, ALKOL -> UALKOL.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "handheld/day/day_settings.h"

namespace handheld_document {

// The document's lines: one slot per line, [1..100].
struct DocumentLines {
    static constexpr int kMaxLines = 100;
    template <class T>
    using Lines = std::array<T, kMaxLines + 1>;  // [1..100]

    Lines<std::string> SKOD, SKOD2, SAD, SBARKOD, SBIR, SGTIP;
    Lines<int32_t> SREF{}, SINC{}, SMFZUREF{}, SMFZGRUP{}, SMFZUADT{}, SMFZCARPAN{}, SMFZSATIR{}, SSEKTOR{};
    Lines<double> SMIK{}, SFIY{}, STUT{}, SPISK{}, SISK{}, SISK3{}, SISK4{}, SMISK{}, SKDOR{}, SALKOL{};
    Lines<double> SISTU1{}, SISTU2{}, SISTU3{}, SISTU4{}, SISTU5{};
    Lines<double> SISTOP{};  // total discount of the line (STOPIND of the layouts)
    Lines<double> SMAT{}, SKDTUT{}, SNET{};
    Lines<double> SMAT1{}, SMAT2{}, SKDTUT1{}, SKDTUT2{};
    int32_t SATSAY = 0, ADET = 0, YENISAY = 0;

    void DIZI_TEMIZLE();              // every line slot empty
    void MoveLine(int from, int to);  // every field of the line but SKOD2, which keeps its slot
    void ClearLine(int k);            // every field of slot k but SKOD2
};

// The line being entered or picked, with its lookups and the free goods it brings.
struct LineInHand {
    int32_t SATIRNO = 0, SATIR_DURUM = 0, SATIR_TAMAM = 0;
    std::string UKOD, UAD, UBARKOD, UBIR, UGTIP;
    int32_t UREF = 0, USEKTOR = 0;
    int32_t UMFZUREF = 0, UMFZUADT = 0, UMFZGRUP = 0, UMFZCARPAN = 0;
    double UKDOR = 0, UALKOL = 0;
    double UMIK = 0, UFIY = 0, UTUT = 0;
    double UPISK = 0, UISK = 0, UISK3 = 0, UMISK = 0;
    double VISK1 = 0, VISK2 = 0, VISK3 = 0, VMIK = 0, USTOK = 0;
    int32_t STOK_BULUNDU = 0, BARKODSW = 0;
    std::string TARTIKOD;
    int32_t TARTISW = 0;
    std::string YUZDE_TXT;
    int32_t MIK_NEGATIF = 0;
    double TUSSAYI = 0;  // the quantity the keypad gave

    // The free goods the line brings.
    int32_t MFZBUL = 0;
    std::string MFZKOD, MFZAD, MFZBIR;
    double MFZKDOR = 0;
    int32_t MFZ2BUL = 0, MFZ2REF = 0;
    std::string MFZ2KOD, MFZ2AD, MFZ2BIR;
    double MFZ2KDOR = 0;
    int32_t MFZ2ADT = 0, MFZ2CARPAN = 0;
};

// The document's totals and the balances around it.
struct DocumentTotals {
    double TMIKTOP = 0, TTUT = 0;
    double TISKTOP = 0;  // sum of SISTOP (TISK of the layouts)
    double TMAT = 0, TKDTUT = 0, TNET = 0;
    double TISTU1 = 0, TISTU2 = 0, TISTU3 = 0, TISTU4 = 0, TISTU5 = 0, TISMISK = 0;
    double TMAT1 = 0, TMAT2 = 0;
    double TAHTUT = 0;
    double ONCBAK = 0;  // balance before this document (ONCEKI of the layouts)
    double BAKIYE = 0, HARBAK = 0;  // the customer's balance and the terminal's part the previous balance leaves out
};

// The customer header the layouts print (MUSTERI_DETAY, BASLIK_HAZIRLA).
struct CustomerHeader {
    std::string DETAYKOD, DETAYKOD2;
    std::string HKOD, HAD, HAD1, HAD2, HADR1, HADR2, HILCE, HIL, HILCEIL, HTEL, HVDA, HVNO, HTCKM,
        HTEKEL, HTAPDK;
    std::string HSAAT, HODEME;
    std::string HSTAR1, HSTAR2, HSTAR3, HSTIP1, HSTIP2, HSTIP3, HSTUT1, HSTUT2, HSTUT3;
    std::string HEFAT, HFIYSW;
    // The customer as MUSTERI_DETAY last read it, the code whole (HKOD then loses its prefix and the
    // vehicle waybills overwrite the header): what the sales screen's detail panels show.
    struct MusteriOkunan {
        std::string HKOD, HAD, HADR1, HADR2, HILCE, HIL, HTEL, HVDA, HVNO, HTCKM, HTEKEL, HEFAT, HFIYSW;
    };
    std::optional<MusteriOkunan> OKUNAN_MUSTERI;
};

// What the layouts print beside the lines and leave for the sales screen.
struct PrintRegisters {
    static constexpr int kVatSlots = 10;
    template <class T>
    using VatSlots = std::array<T, kVatSlots + 1>;  // [1..10]

    std::string YAZI, YAZI2;  // the grand total in words (YAZIYLA of TNET), with and without "YALNIZ= "
    int32_t YAZ_HATA = 0;     // 1 when the port or print file failed (YAZHATA of the layouts)
    int32_t SEKTORSW = 0;
    VatSlots<double> KDVMAT{}, KDVTUT{}, KDVORAN{};
};

}  // namespace handheld_document

struct TBelge : handheld_document::DocumentLines,
                handheld_document::LineInHand,
                handheld_document::DocumentTotals,
                handheld_document::CustomerHeader,
                handheld_document::PrintRegisters {
    int32_t KAMPMOD = 0, MFZMOD = 0;

    // --- Kind and type -------------------------------------------------------------------------------
    int32_t BTUR = 1;    // 1 "F", 2 "P", 3 "I", 4 "A"
    int32_t BTIP = 0;    // 0 sale, 50 waybill, 60 return
    int32_t IRSTIP = 0;  // set by BELGE_YAZ: 1 vehicle waybill, 2 customer waybill, 3 return

    // --- Customer of the document --------------------------------------------------------------------
    std::string AMKOD, AMAD, AMREF, AMYENES, AEFAT, AFIYSW, AMTEL, AKTUTTXT;
    // Every path that takes a customer (a list row, a code found, the customer last used) takes all of it
    // here, so that no field of the customer before survives; MUSTERI gives it back as the forms keep it.
    void MUSTERI_AL(const TSonMusteri& m);
    TSonMusteri MUSTERI() const;

    // --- The day's settings --------------------------------------------------------------------------
    TGunAyarlari AYAR;  // as the main form gave them when the form opened
    const std::string& BTAR() const { return AYAR.TARIH; }
    const std::string& PLASKOD() const { return AYAR.PLASKOD; }
    int32_t FISTIP() const { return AYAR.FisTipi(); }
    const std::string& YAZPORT() const { return AYAR.BELGE_YAZPORT; }
    const std::string& ATLA() const { return AYAR.ATLA; }
    int32_t TALEPSW() const { return AYAR.TALEPSW; }
    // What the document makes of them when the form opens.
    int32_t DOSYAYA = 0;  // 1 = print into a file under \Vorka\ (no pause); the sales screen switches it
    std::string PLAKA, LOTTXT, RUHSATNO, TAPDK;
    std::string IRSNO;
    int32_t NOBAS = 0, NOSON = 0;
    int32_t MIKHANE = 2;  // 4 = quantities and prices with four decimals
    int32_t KDV = 1, EKSI = 0;

    // --- Numbering: what the storage's numbering routines leave ---------------------------------------
    int32_t NOSEC = 0, SONNO = 0;

    // --- Number and print header (the sales screen's number and date edits, kind button, payment) ----
    std::string BELGENO;    // document number (ef1)
    std::string BELGETAR;   // document date (ef2)
    std::string TURHARF = "F";  // kind letter "F", "P", "I", "A" (the kind button)
    std::string ODEME = "N";    // payment kind "N", "S", "C", "V", "A"
    std::string VADEGUN;        // payment days (ef4), as the storage writes them

    // --- The document's money (money.cpp) -------------------------------------------------------------
    void SATIR_TAMAMLA();
    void BELGE_HESAPLA();
    double BalanceAfterDocument() const;  // ONCBAK, the document in hand and the collections (TAHTUT)
};

namespace handheld_document {

// Two of quantity, price and amount of a line give the third; of line k, or of any three values.
void Complete(TBelge& b, int k);
void CompleteLine(double& qty, double& price, double& amount);
// One line's money as the totals work it out: the gross, each percentage on what the earlier ones left,
// the amount discount, the tax base, the VAT and the net.
struct LineMoney {
    double gross = 0;
    double discount[4] = {0, 0, 0, 0};
    double discounts = 0, base = 0, vat = 0, net = 0;
};
LineMoney LineAmounts(double qty, double price, const double (&pct)[4], double amountDiscount, double vatRate);
// The net amount of a line with a cent's slip of a comma device mended (",01" dropped, ",99" rounded up).
double KURUS_DUZELT(double net);

}  // namespace handheld_document
