#pragma once
// TBelge: one sales document in memory, with no screen. It is made of the lines (the 100 slots, index 0
// never used, behind their operations), the line in hand, the totals, the customer, the customer header
// the layouts print and the print registers; beside them the kind and type, the document's number, date
// and payment, the numbering and the day's settings it is made under, and what it makes of them. Its
// routines are the document's money: line amounts, discounts, VAT, totals and rounding. The sales form
// owns one (its BELGE) and shows what it holds; the layouts and the storage take it, or the parts they
// need.
//
// The printing routines know a few fields by other names; the record keeps one name for each:
//   YAZHATA -> YAZ_HATA, TISK -> TISKTOP, ONCEKI -> ONCBAK, STOPIND -> SISTOP,
//   and for GTIP_OKU: GTIPKOD -> UKOD, GTIPTXT -> UGTIP, ALKOL -> UALKOL.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handheld/day/day_settings.h"

namespace handheld_document {

// One line of the document: what the entry, a stored document or the free goods give it, and what the
// totals work out for it.
struct DocumentLine {
    std::string SKOD, SAD, SBARKOD, SBIR, SGTIP;
    int32_t SREF = 0, SINC = 0, SMFZUREF = 0, SMFZGRUP = 0, SMFZUADT = 0, SMFZCARPAN = 0, SMFZSATIR = 0, SSEKTOR = 0;
    double SMIK = 0, SFIY = 0, STUT = 0, SPISK = 0, SISK = 0, SISK3 = 0, SISK4 = 0, SMISK = 0, SKDOR = 0, SALKOL = 0;
    // Worked out by the totals (DocumentLines::WorkOut).
    double SISTU1 = 0, SISTU2 = 0, SISTU3 = 0, SISTU4 = 0, SISTU5 = 0;
    double SISTOP = 0;  // total discount of the line (STOPIND of the layouts)
    double SMAT = 0, SKDTUT = 0, SNET = 0;
    double SMAT1 = 0, SMAT2 = 0, SKDTUT1 = 0, SKDTUT2 = 0;  // always 0

    // Two of quantity, price and amount give the third.
    void SATIR_TAMAMLA();
    // The item brings free goods: a free item and a quantity rule or multiplier.
    bool HasFreeGoodsRule() const { return SMFZUREF > 0 && SMFZUADT + SMFZCARPAN > 0; }
};

// What the lines add up to (BELGE_HESAPLA): a sale's amounts, a request's quantities and stock.
struct LineTotals {
    int32_t ADET = 0;  // the lines counted (a request counts none)
    double TMIKTOP = 0, TTUT = 0;
    double TISKTOP = 0;  // sum of SISTOP (TISK of the layouts)
    double TMAT = 0, TKDTUT = 0, TNET = 0;
    double TISTU1 = 0, TISTU2 = 0, TISTU3 = 0, TISTU4 = 0, TISTU5 = 0, TISMISK = 0;
    double TMAT1 = 0, TMAT2 = 0;
};

// The document's lines, in the slots 1 to 100: after a compaction lines 1 to SATSAY, each with a code and a
// quantity, and nothing after them. Only the operations below change them.
class DocumentLines {
public:
    static constexpr int kMaxLines = 100;
    // The free-goods lines the rule of an ordered line gives, as generated lines (SMFZSATIR 1).
    using FreeGoodsOf = std::function<std::vector<DocumentLine>(const DocumentLine&)>;

    int32_t SATSAY() const { return satsay_; }
    const DocumentLine& Line(int k) const { return lines_.at(k); }  // slot k, 1 to 100
    // The code slot k held when the document was loaded from the files (its reserved stock is recounted).
    const std::string& SKOD2(int k) const { return skod2_.at(k); }

    // Every slot empty, no line.
    void DIZI_TEMIZLE();
    // The slot a new line takes: the first empty one up to the first of slots 25, 50, 75 and 100 that is
    // empty; 0 when the document is full.
    int FreeSlot() const;
    // A new line into FreeSlot(), which SATSAY then names (the compaction after it counts the lines again);
    // nothing when the document is full, which keeps its count.
    void Add(const DocumentLine& line);
    // Slot k (a line picked and edited) takes the line.
    void Replace(int k, const DocumentLine& line);
    // Line k goes at the next compaction.
    void Remove(int k);
    // A line of a stored document into the next slot, its code kept as loaded (SKOD2).
    void Load(const DocumentLine& line);
    // The compaction (BELGE_DUZENLE): the lines without quantity or code and the generated free-goods lines
    // dropped, the others moved up in their order (SKOD2 keeps its slot), each completed when `complete`;
    // then, with `freeGoods`, every ordered line with a rule followed by its free-goods lines while slots
    // are left; the ten slots after the last emptied; SATSAY the number of lines.
    void Compact(bool complete, const FreeGoodsOf& freeGoods);
    // The lines of a reopened document that are exactly what the rule of the line before them gives (the
    // free item, its quantity, no price, no amount) marked as generated, so that the compaction makes them
    // anew instead of keeping them beside the ones it makes.
    void MarkFreeGoods(const FreeGoodsOf& freeGoods);
    // Every line's discounts, tax base, VAT and net amount, and what the lines add up to; a request's
    // lines are not worked out, their quantities and stock are summed.
    LineTotals WorkOut(bool request);

private:
    template <class T>
    using Slots = std::array<T, kMaxLines + 1>;  // [1..100]
    void Clear(int k);  // every field of slot k but SKOD2

    Slots<DocumentLine> lines_{};
    Slots<std::string> skod2_{};
    int32_t satsay_ = 0;
};

// The item the lookup found for the line in hand (STOK_BUL): the item, its free-goods rule (also the work
// fields of the free goods), its VAT and price, the default discounts and quantity it offers.
struct ItemInHand {
    int32_t STOK_BULUNDU = 0, BARKODSW = 0;
    std::string UKOD, UAD, UBARKOD, UBIR, UGTIP;
    int32_t UREF = 0, USEKTOR = 0;
    int32_t UMFZUREF = 0, UMFZUADT = 0, UMFZGRUP = 0, UMFZCARPAN = 0;
    double UKDOR = 0, UALKOL = 0;
    double UFIY = 0;
    double VISK1 = 0, VISK2 = 0, VISK3 = 0, VMIK = 0;
    std::string TARTIKOD;
};

// The free item a rule brings and the free item's own (MFZ_BUL).
struct FreeGoodsInHand {
    int32_t MFZBUL = 0;
    std::string MFZKOD, MFZAD, MFZBIR;
    double MFZKDOR = 0;
    int32_t MFZ2BUL = 0, MFZ2REF = 0;
    std::string MFZ2KOD, MFZ2AD, MFZ2BIR;
    double MFZ2KDOR = 0;
    int32_t MFZ2ADT = 0, MFZ2CARPAN = 0;
};

// The line being entered or picked: the item looked up, the free goods it brings, what the edits give and
// where the entry stands.
struct LineInHand : ItemInHand, FreeGoodsInHand {
    int32_t SATIRNO = 0, SATIR_DURUM = 0, SATIR_TAMAM = 0;
    double UMIK = 0, UTUT = 0;
    double UPISK = 0, UISK = 0, UISK3 = 0, UMISK = 0;
    double USTOK = 0;
    std::string YUZDE_TXT;
    int32_t MIK_NEGATIF = 0;
    double TUSSAYI = 0;  // the quantity the keypad gave

    // Each part a value of its own, reset in one statement: Item() = {}.
    ItemInHand& Item() { return *this; }
    FreeGoodsInHand& FreeGoods() { return *this; }
};

// The document's totals and the balances around it.
struct DocumentTotals : LineTotals {
    double TAHTUT = 0;
    double ONCBAK = 0;  // balance before this document (ONCEKI of the layouts)
    double BAKIYE = 0, HARBAK = 0;  // the customer's balance and the terminal's part the previous balance leaves out
};

// The document's customer: code, name, reference, made-on-terminal flag, e-invoice flag, price switch,
// telephone and balance text.
struct DocumentCustomer {
    std::string AMKOD, AMAD, AMREF, AMYENES, AEFAT, AFIYSW, AMTEL, AKTUTTXT;
    // Every path that takes a customer (a list row, a code found, the customer last used) takes all of it
    // here, so that no field of the customer before survives; AsLastCustomer gives it back as the forms keep it.
    void TakeCustomer(const LastCustomer& m);
    LastCustomer AsLastCustomer() const;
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
    const std::optional<MusteriOkunan>& CustomerAsRead() const { return as_read_; }
    void KeepAsRead() {  // the customer as the header holds it now
        as_read_ = MusteriOkunan{HKOD, HAD, HADR1, HADR2, HILCE, HIL, HTEL, HVDA, HVNO, HTCKM, HTEKEL, HEFAT, HFIYSW};
    }
    void ForgetAsRead() { as_read_.reset(); }

private:
    std::optional<MusteriOkunan> as_read_;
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
                handheld_document::DocumentCustomer,
                handheld_document::CustomerHeader,
                handheld_document::PrintRegisters {
    // --- Kind and type -------------------------------------------------------------------------------
    int32_t BTUR = 1;    // 1 "F", 2 "P", 3 "I", 4 "A"
    int32_t BTIP = 0;    // 0 sale, 50 waybill, 60 return
    int32_t IRSTIP = 0;  // set by BELGE_YAZ: 1 vehicle waybill, 2 customer waybill, 3 return

    // --- The day's settings --------------------------------------------------------------------------
    DaySettings AYAR;   // as the main form gave them when the form opened
    const std::string& BTAR() const { return AYAR.TARIH; }
    const std::string& PLASKOD() const { return AYAR.PLASKOD; }
    int32_t FISTIP() const { return AYAR.LayoutNumber(); }
    const std::string& YAZPORT() const { return AYAR.BELGE_YAZPORT; }
    const std::string& ATLA() const { return AYAR.ATLA; }
    int32_t TALEPSW() const { return AYAR.TALEPSW; }
    // What the document makes of them (settings.cpp), read from them each time.
    int32_t DOSYAYA() const { return AYAR.DOSYAYA; }  // 1 = print into a file under \Vorka\ (no pause)
    std::string PLAKA() const;  // the plate setting without a leading "*" or "="
    int32_t TARTISW() const;    // 1 when the plate setting begins with "*" or "=": scale barcodes are read
    // The waybill number the document is stored with: the waybill number setting as a whole number, "0"
    // for none; a request's the salesman's number.
    std::string IRSNO() const;
    // The salesman's range of e-invoice numbers: from the e-invoice number setting, else from the salesman
    // code (code * 100 + 1001); a setting whose range would not fit counts as no number (0).
    int32_t NOBAS() const;
    int32_t NOSON() const { return NOBAS() + 99; }
    int32_t MIKHANE() const;  // 4 = quantities and prices with four decimals (layout 28, licence setting "4"), else 0
    int32_t KDV() const;      // 1 = the line's VAT counts: the VAT setting, always for layouts 30, 31, 35, 38, 42
    int32_t EKSI() const;     // 1 = a line or document may not take more than the stock
    // The route text: the day's (PlotTXT), or the one a document reopened was stored with.
    const std::string& LOTTXT() const { return route_ ? *route_ : AYAR.LOTTXT; }
    void SetLOTTXT(std::string route) { route_ = std::move(route); }
    // The seller's licence number the layouts print: the licence setting, trimmed; "4", which asks for four
    // decimals (MIKHANE), prints as ".".
    std::string RUHSATNO() const;

    // --- Numbering: what the storage's numbering routines leave ---------------------------------------
    int32_t NOSEC = 0, SONNO = 0;

    // --- Number, date and payment: the document's own; the sales screen shows them, and takes into the
    // document what the salesman types into their edits ------------------------------------------------
    const std::string& Number() const { return number_; }  // as the number edit shows it
    void SetNumber(std::string number) { number_ = std::move(number); }
    const std::string& Date() const { return date_; }  // the date the layouts print
    void SetDate(std::string date) { date_ = std::move(date); }
    const std::string& Payment() const { return payment_; }  // the payment kind's letter, "N" at first
    void SetPayment(std::string letter) { payment_ = std::move(letter); }
    const std::string& PaymentDays() const { return days_; }  // as the days edit shows them
    void SetPaymentDays(std::string days) { days_ = std::move(days); }
    // The kind's letter: "F", "P", "I" or "A" for BTUR 1 to 4.
    std::string KindLetter() const;

    // --- The document's money (money.cpp) -------------------------------------------------------------
    void BELGE_HESAPLA();  // the lines and the totals worked out
    double BalanceAfterDocument() const;  // ONCBAK, the document in hand and the collections (TAHTUT)

private:
    std::string number_, date_;
    std::string payment_ = "N";
    std::string days_;
    std::optional<std::string> route_;
};

namespace handheld_document {

// Two of quantity, price and amount give the third.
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
