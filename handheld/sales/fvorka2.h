#pragma once
// TFvorka2: the sales-document form and its record. The record holds one document in memory: 100 line
// slots (index 0 never used), the line being entered, the totals, the customer header the layouts print,
// and the copies of the main form's settings. Routines take no parameters: they read and write these
// fields. Member functions live in one source file per topic (handheld/sales, handheld/print).
//
// The printing routines know a few fields by other names; the record keeps one name for each:
//   YAZHATA -> YAZ_HATA, TISK -> TISKTOP, ONCEKI -> ONCBAK, STOPIND -> SISTOP,
//   and for GTIP_OKU: GTIPKOD -> UKOD, GTIPTXT -> UGTIP, ALKOL -> UALKOL.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/controls.h"

namespace ui {
class Form;
}

class TFvorka2 {
public:
    static constexpr int kMaxLines = 100;
    static constexpr int kVatSlots = 10;

    template <class T>
    using Lines = std::array<T, kMaxLines + 1>;  // [1..100]
    template <class T>
    using VatSlots = std::array<T, kVatSlots + 1>;  // [1..10]

    TFvorka2();
    ~TFvorka2();
    TFvorka2(const TFvorka2&) = delete;
    TFvorka2& operator=(const TFvorka2&) = delete;

    // The form's window ("Fvorka2") and the controls of the sales panel that the printouts read; the
    // sales screen places them and adds the rest.
    ui::Form* Form = nullptr;
    ui::Panel* PAN_SATIS = nullptr;
    ui::Edit* ef1 = nullptr;           // document number
    ui::Edit* ef2 = nullptr;           // document date (read-only)
    ui::ComboBox* CB_ODEME = nullptr;  // payment kind "N", "S", "C", "V", "A"
    ui::Button* BUT_TUR = nullptr;     // document kind letter "F", "P", "I", "A"

    // --- Line arrays (37) -------------------------------------------------------------------------
    Lines<std::string> SKOD, SKOD2, SAD, SBARKOD, SBIR, SGTIP;
    Lines<int32_t> SREF{}, SINC{}, SMFZUREF{}, SMFZGRUP{}, SMFZUADT{}, SMFZCARPAN{}, SMFZSATIR{}, SSEKTOR{};
    Lines<double> SMIK{}, SFIY{}, STUT{}, SPISK{}, SISK{}, SISK3{}, SISK4{}, SMISK{}, SKDOR{}, SALKOL{};
    Lines<double> SISTU1{}, SISTU2{}, SISTU3{}, SISTU4{}, SISTU5{};
    Lines<double> SISTOP{};  // total discount of the line (STOPIND of the layouts)
    Lines<double> SMAT{}, SKDTUT{}, SNET{};
    Lines<double> SMAT1{}, SMAT2{}, SKDTUT1{}, SKDTUT2{};

    // --- Counters and line state -------------------------------------------------------------------
    int32_t SATSAY = 0, ADET = 0, YENISAY = 0, SATIRNO = 0, SATIR_DURUM = 0, SATIR_TAMAM = 0;
    int32_t KAMPMOD = 0, MFZMOD = 0;

    // --- Current line --------------------------------------------------------------------------------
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

    // --- Free-goods work fields ----------------------------------------------------------------------
    int32_t MFZBUL = 0;
    std::string MFZKOD, MFZAD, MFZBIR;
    double MFZKDOR = 0;
    int32_t MFZ2BUL = 0, MFZ2REF = 0;
    std::string MFZ2KOD, MFZ2AD, MFZ2BIR;
    double MFZ2KDOR = 0;
    int32_t MFZ2ADT = 0, MFZ2CARPAN = 0;

    // --- Document totals -----------------------------------------------------------------------------
    double TMIKTOP = 0, TTUT = 0;
    double TISKTOP = 0;  // sum of SISTOP (TISK of the layouts)
    double TMAT = 0, TKDTUT = 0, TNET = 0;
    double TISTU1 = 0, TISTU2 = 0, TISTU3 = 0, TISTU4 = 0, TISTU5 = 0, TISMISK = 0;
    double TMAT1 = 0, TMAT2 = 0;
    double TAHTUT = 0;
    double ONCBAK = 0;  // balance before this document (ONCEKI of the layouts)

    // --- Kind and type -------------------------------------------------------------------------------
    int32_t BTUR = 1;    // 1 "F", 2 "P", 3 "I", 4 "A"
    int32_t BTIP = 0;    // 0 sale, 50 waybill, 60 return
    int32_t IRSTIP = 0;  // set by BELGE_YAZ: 1 vehicle waybill, 2 customer waybill, 3 return

    // --- Customer of the document --------------------------------------------------------------------
    std::string AMKOD, AMAD, AMREF, AMYENES, AEFAT, AFIYSW, AMTEL, AKTUTTXT;

    // --- Customer header for printing (MUSTERI_DETAY, BASLIK_HAZIRLA) --------------------------------
    std::string DETAYKOD, DETAYKOD2;
    std::string HKOD, HAD, HAD1, HAD2, HADR1, HADR2, HILCE, HIL, HILCEIL, HTEL, HVDA, HVNO, HTCKM,
        HTEKEL, HTAPDK;
    std::string HSAAT, HODEME;
    std::string HSTAR1, HSTAR2, HSTAR3, HSTIP1, HSTIP2, HSTIP3, HSTUT1, HSTUT2, HSTUT3;
    std::string HEFAT, HFIYSW;

    // --- Settings copies -----------------------------------------------------------------------------
    std::string BTAR, PLASKOD;
    int32_t FISTIP = 1;
    int32_t DOSYAYA = 0;  // 1 = print into a file under \Vorka\ (no pause)
    std::string YAZPORT = "COM6:";
    std::string ATLA, PLAKA, LOTTXT, RUHSATNO, TAPDK;
    std::string IRSNO;
    int32_t NOBAS = 0, NOSON = 0, TALEPSW = 0;
    int32_t MIKHANE = 2;  // 4 = quantities and prices with four decimals
    std::string FIYAT_SW;  // the Efiy setting, trimmed: "0" lets the salesman type the price
    int32_t KDV = 1, EKSI = 0;

    // --- Registers of the number routines ------------------------------------------------------------
    std::string SAYITXT;
    double SAYI = 0;
    double YUVSAYI = 0;
    double SQLSAYI = 0;
    std::string SQLTXT;
    std::string SAYIYAZ, YAZIYAZ;
    std::array<std::string, 8> HANELER;  // groups 1..7 of UC_HANE_YAZI, 0 a work slot
    std::string YAZI, YAZI2;             // grand total in words, with and without "YALNIZ= "

    // --- Print state ---------------------------------------------------------------------------------
    int32_t YAZ_HATA = 0;  // 1 when the port or print file failed (YAZHATA of the layouts)
    int32_t SEKTORSW = 0;
    VatSlots<double> KDVMAT{}, KDVTUT{}, KDVORAN{};

    // --- Other services' registers -------------------------------------------------------------------
    int32_t NOSEC = 0, SONNO = 0;
    double TUSSAYI = 0;

    // --- Collection panel work fields ----------------------------------------------------------------
    int32_t TAHMOD = 0, TAHDURUM = 0, BANNO = 0, TAHTIP = 0, BANKASAY = 0;
    int32_t TGUN = 0, TAY = 0, TYIL = 0, TAHTIP2 = 0, TAHINC = 0;
    double TAHTUTAR = 0;

    // --- Document model (document_model.cpp) ---------------------------------------------------------
    void DIZI_TEMIZLE();

    // --- Customer header (customer_header.cpp) -------------------------------------------------------
    void MUSTERI_DETAY();

    // --- Number and amount routines (handheld/print/numbers.cpp) -------------------------------------
    void SAYI_OKU();
    void YUVARLA2();
    void YUVARLA6();
    void SQL_SAYI();
    void YAZIYLA();
    void UC_HANE_YAZI();

    // --- Printing (handheld/print) -------------------------------------------------------------------
    void BASLIK_HAZIRLA();
    void YAZ_BEKLE();
    void BELGE_YAZ();
    void DUZ_YAZ();      // layouts 2, 3, 4 and 29
    void FIS1_YAZ();     // layouts 1 and 12, and every return slip
    void KISAFIS_YAZ();  // the short receipt
    void FATURA10_YAZ();
    void FATURA11_YAZ();  // layouts 11 and 12
    void ARAC_IRSALIYE11_YAZ();
    void FATURA18_YAZ();
    void FATURA27_YAZ();
    void FATURA28_YAZ();
    void FATURA30_YAZ();
    void FATURA31_YAZ();
    void FATURA35_YAZ();
    void FATURA36_YAZ();
    void FATURA38_YAZ();
    void ARAC_IRSALIYE35_YAZ();  // vehicle waybill of layouts 35 and 38
    void FATURA37_YAZ();
    void FATURA40_YAZ();
    void FATURA42_YAZ();
    void FATURA48_YAZ();
    void FATURA52_YAZ();  // layouts 52, 53 and 54
    void FATURA55_YAZ();
    void FATURA59_YAZ();
    void FATURA61_YAZ();
    void FATURA62_YAZ();
    void IRSALIYE62_YAZ();  // vehicle and customer waybills of layout 62
    void FATURA64_YAZ();
    void ARAC_IRSALIYE64_YAZ();

    // --- Item lookups (item_lookup.cpp) --------------------------------------------------------------
    void GTIP_OKU();  // UKOD's tariff code and alcohol percentage into UGTIP and UALKOL

private:
    std::unique_ptr<ui::Form> form_;
};
