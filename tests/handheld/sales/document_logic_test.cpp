// The sales document's logic on real handheld files: item lookup, line amounts, discounts, VAT, totals,
// free goods, numbering, the stock checks and the rows stored in both files.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/sales/fvorka2.h"
#include "handheld/shell/fvorka1.h"
#include "platform/ui/testing/driver.h"
#include "tests/handheld/sales/stored_rows.h"
#include "tests/support/busy_timeout.h"
#include "tests/support/document_lines.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"

namespace {

using sales_test::Rows;
using sales_test::Scalar;

const char* const kMaster = "\\Vorka\\dbvorka3";
const char* const kTrans = "\\Vorka\\dbhar3";

struct Product {
    int ref;
    std::string code, name, barcode;
    double vat, p1, p2, p3, stock;
    int freeRef = 0, freeRule = 0, freeMult = 0;
};

const std::vector<Product>& Products() {
    static const std::vector<Product> p = {
        {1, "01.100", "SUT 1 LT", "8690001", 18, 118, 0, 141.6, 50},
        {2, "0777", "EKMEK", "", 8, 10.8, 21.6, 0, 100},
        {3, "03.300", "CAY", "8690003", 18, 11.8, 0, 0, 100, 4, 3, 1},
        {4, "04.400", "BARDAK", "", 18, 0, 0, 0, 100, 5, 0, 2},
        {5, "05.500", "KASIK", "", 8, 0, 0, 0, 100},
        {6, "06.600", "PEYNIR KG", "2400123", 0, 200, 0, 0, 100},
        {7, "07.700", "SEKER", "", 18, 23.6, 0, 0, 100, 8, 5, 0},
        {8, "08.800", "LOKUM", "", 8, 0, 0, 0, 100},
        {9, "O'NE", "TIRNAKLI", "", 0, 5, 0, 0, 100},
    };
    return p;
}

class SalesDocument : public ::testing::Test {
protected:
    SalesDocument() {
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        NewFvorka1(Fvorka1, nullptr);
        Fvorka1->AYAR.epdb = kMaster;
        Fvorka1->AYAR.epdb2 = kTrans;
        Fvorka1->AYAR.PFAT = "1";
        Fvorka1->AYAR.PFIY = "1";
        for (const char* file : {kMaster, kTrans}) {
            TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
            RunTabloOlustur1(db);
            RunTabloOlus11(db);
            for (const Product& p : Products())
                db.Execute("insert into HSTOK (MREF, M1KEY, MHES1, MBARKOD, S3BR, S3KOR, S3KAMYUZ, S3FIYAT1, "
                           "S3FIYAT2, S3FIYAT3, S3MEVCUT, S3MFZUREF, S3MFZUADT, S3MFZCARPAN, S3GTIP) values (" +
                           SqlInt(p.ref) + ", " + SqlQuote(p.code) + ", " + SqlQuote(p.name) + ", " +
                           SqlQuote(p.barcode) + ", 'ADET', " + SqlNumber(p.vat) + ", 5, " + SqlNumber(p.p1) +
                           ", " + SqlNumber(p.p2) + ", " + SqlNumber(p.p3) + ", " + SqlNumber(p.stock) + ", " +
                           SqlInt(p.freeRef) + ", " + SqlInt(p.freeRule) + ", " + SqlInt(p.freeMult) +
                           ", ' 2201 ')");
            // Customer 100 pays 59 (VAT included) for milk and gets a second discount of 3.
            db.Execute("insert into HPISKAN (MINC5, MHREF5, MUREF5, MISFIY1, MISKY1, MISKY2, MISKY3) "
                       "values (1, 100, 1, 59, 0, 3, 0)");
        }
        f = std::make_unique<TFvorka2>();
        f->BELGE.AYAR = Fvorka1->SettingsForForm();
        f->BELGE.AYAR.TARIH = "04.05.2016";
        f->BELGE.AYAR.PLASKOD = "03";
        f->BELGE.AMKOD = "00.120";
        f->BELGE.AMAD = "KEMAL OZ";
        f->BELGE.AMREF = "100";
        f->BELGE.AMYENES = "0";
        f->BELGE.AEFAT = "0";
        f->BELGE.AFIYSW = "1";
        f->MFZMOD = 1;
        f->KAYIT.KAYITDURUM = 1;
        f->BELGE.AYAR.EFATNO = "1401";  // numbers 1401 to 1500
        f->BELGE.AYAR.KDVSW = "1";
        f->ef1->SetText("1");
        f->ef4->SetText("15");
        f->CB_ODEME->PersonChoose("S");
        f->SATIR_TEMIZLE();  // the document start empties the entry
    }
    ~SalesDocument() override {
        f.reset();
        delete Fvorka1;
        Fvorka1 = nullptr;
    }

    // The document's kind by its letter ("F", "P", "I", "A"), shown on the kind button.
    void Kind(const std::string& letter) {
        f->BELGE.BTUR = static_cast<int32_t>(std::string("FPIA").find(letter)) + 1;
        f->ShowKind();
    }

    // The salesman types a line and commits it.
    void Enter(const std::string& code, const std::string& qty, const std::string& price = "") {
        f->eu1->SetText(code);
        f->URUN_GETIR();
        f->eu5->SetText(qty);
        if (!price.empty()) f->eu6->SetText(price);
        f->BELGE.SATIR_DURUM = 1;
        f->SATIR_EKLE();
        f->BELGE.SATIR_DURUM = 0;
        f->SATIR_TEMIZLE();
    }

    // A line put straight into slot k, after the lines before it, as a stored document's lines are
    // loaded; `more` sets what else it holds.
    void Line(int k, const std::string& code, int ref, double qty, double price, double vat,
              const std::function<void(handheld_document::DocumentLine&)>& more = nullptr) {
        ASSERT_EQ(f->BELGE.SATSAY(), k - 1);
        handheld_document::DocumentLine l;
        l.SKOD = code;
        l.SREF = ref;
        l.SAD = "URUN " + code;
        l.SBIR = "ADET";
        l.SMIK = qty;
        l.SFIY = price;
        l.SKDOR = vat;
        if (more) more(l);
        f->BELGE.Load(l);
    }
    // Line k changed in place.
    template <class How>
    void Change(int k, How how) {
        testsupport::ChangeLine(f->BELGE, k, how);
    }

    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    ui::testing::Driver driver;
    std::unique_ptr<TFvorka2> f;
};

// --- Amounts, discounts, VAT and totals ------------------------------------------------------------------

TEST_F(SalesDocument, LineAmountsCascadeDiscountsAndTakeVat) {
    struct Case {
        double qty, price, d1, d2, d3, d4, amountDisc, vat;
        double gross, disc1, disc2, total, base, tax, net;
    } cases[] = {
        {3, 10, 10, 5, 0, 0, 2, 18, 30, 3, 1.35, 6.35, 23.65, 4.26, 27.91},
        {1, 50, 100, 10, 0, 0, 0, 18, 50, 50, 0, 50, 0, 0, 0},  // nothing is left for the second
        {2, 10, -5, 10, 0, 0, 0, 0, 20, 0, 2, 2, 18, 0, 18},    // a negative percentage is skipped
        {-2, 10, 10, 0, 0, 0, 0, 18, -20, 0, 0, 0, -20, -3.6, -23.6},
    };
    for (const Case& c : cases) {
        f->BELGE.DIZI_TEMIZLE();
        Line(1, "01.100", 1, c.qty, c.price, c.vat, [&](handheld_document::DocumentLine& l) {
            l.SPISK = c.d1;
            l.SISK = c.d2;
            l.SISK3 = c.d3;
            l.SISK4 = c.d4;
            l.SMISK = c.amountDisc;
        });
        f->BELGE.BELGE_HESAPLA();
        SCOPED_TRACE(c.qty * 1000 + c.d1);
        EXPECT_DOUBLE_EQ(f->BELGE.TTUT, c.gross);
        EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SISTU1, c.disc1);
        EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SISTU2, c.disc2);
        EXPECT_NEAR(f->BELGE.Line(1).SISTOP, c.total, 1e-9);
        EXPECT_NEAR(f->BELGE.Line(1).SMAT, c.base, 1e-9);
        EXPECT_NEAR(f->BELGE.Line(1).SKDTUT, c.tax, 1e-9);
        EXPECT_NEAR(f->BELGE.Line(1).SNET, c.net, 1e-9);
        EXPECT_NEAR(f->BELGE.TNET, c.net, 1e-9);
        EXPECT_EQ(f->BELGE.ADET, 1);
    }
}

TEST_F(SalesDocument, TwoOfQuantityPriceAndAmountGiveTheThird) {
    Line(1, "A", 1, 3, 0, 0, [](auto& l) { l.STUT = 10; });    // no price: 10 / 3 to six decimals
    Line(2, "B", 2, 0, 2.5, 0, [](auto& l) { l.STUT = 10; });  // no quantity: 10 / 2.5
    f->BELGE.BELGE_HESAPLA();
    EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SFIY, 3.333333);
    EXPECT_DOUBLE_EQ(f->BELGE.Line(2).SMIK, 4);
    EXPECT_DOUBLE_EQ(f->BELGE.TMIKTOP, 7);
}

TEST_F(SalesDocument, SurchargeRaisesAmountAndPriceFollows) {
    f->eu1->SetText("06.600");
    f->eu5->SetText("4");
    f->eu6->SetText("12.5");
    f->BELGE.YUZDE_TXT = "2";
    f->SATIR_HESAPLA();
    EXPECT_DOUBLE_EQ(f->BELGE.UTUT, 51);
    EXPECT_DOUBLE_EQ(f->BELGE.UFIY, 12.75);
    EXPECT_EQ(f->eu7->Text(), "51");
    EXPECT_EQ(f->eu6->Text(), "12.75");
    EXPECT_EQ(f->eu5->Text(), "4");
    EXPECT_EQ(f->BELGE.YUZDE_TXT, "");
    EXPECT_EQ(f->BELGE.SATIR_TAMAM, 1);

    f->eu1->SetText("");  // no code: not a valid line
    f->eu5->SetText("4");
    f->SATIR_HESAPLA();
    EXPECT_EQ(f->BELGE.SATIR_TAMAM, 0);
}

TEST_F(SalesDocument, CompactionDropsEmptyLinesAndRebuildsListAndTotals) {
    Line(1, "A", 1, 2, 10, 0);
    Line(2, "B", 2, 0, 5, 0);  // quantity 0: deleted
    Line(3, "", 3, 1, 5, 0);   // no code
    Line(4, "D", 4, 1, 7.5, 18);  // each code kept as loaded (SKOD2)
    f->BELGE_DUZENLE();
    EXPECT_EQ(f->BELGE.SATSAY(), 2);
    EXPECT_EQ(f->BELGE.Line(2).SKOD, "D");
    EXPECT_EQ(f->BELGE.Line(2).SREF, 4);
    EXPECT_DOUBLE_EQ(f->BELGE.Line(2).SFIY, 7.5);
    EXPECT_EQ(f->BELGE.Line(3).SKOD, "");
    EXPECT_DOUBLE_EQ(f->BELGE.Line(4).SMIK, 0);
    EXPECT_EQ(f->BELGE.SKOD2(2), "B") << "the codes as loaded stay in their slots";
    EXPECT_EQ(f->BELGE.SKOD2(4), "D");
    ASSERT_EQ(f->LV_SATIR->ItemCount(), 2);
    EXPECT_EQ(f->LV_SATIR->Row(1), (std::vector<std::string>{"D", "URUN D", "1", "7.5", "7.5"}));
    EXPECT_DOUBLE_EQ(f->BELGE.TTUT, 27.5);
    EXPECT_NEAR(f->BELGE.TNET, 28.85, 1e-9);
    EXPECT_EQ(f->etp5->Text(), "28.85");
    EXPECT_TRUE(f->BUT_TOPLM->Visible());

    f->BELGE.Remove(1);
    f->BELGE.Remove(2);
    f->BELGE_DUZENLE();
    EXPECT_EQ(f->BELGE.SATSAY(), 0);
    EXPECT_EQ(f->BELGE.TNET, 0);
    EXPECT_EQ(f->etp1->Text(), "0.00") << "computed, the total shows its zero";
    EXPECT_FALSE(f->BUT_TOPLM->Visible());
}

TEST_F(SalesDocument, BalanceShowsWhatTheCustomerOwesOrHasInCredit) {
    Line(1, "A", 1, 5, 10, 0);
    f->BELGE.BAKIYE = 100;
    f->BELGE.TAHTUT = 30;
    f->BELGE_DUZENLE();
    EXPECT_EQ(f->EONC->Text(), "100.00");
    EXPECT_EQ(f->ESON->Text(), "120.00");
    EXPECT_EQ(f->Eftut->Text(), "120.00 B");
    EXPECT_EQ(f->TEyBak->Text(), "120.00 B");
    f->BELGE.TAHTUT = 200;
    f->TOPLAM_GOSTER();
    EXPECT_EQ(f->Eftut->Text(), "50.00 A");
    EXPECT_EQ(f->ESON->Text(), "-50.00");
}

TEST_F(SalesDocument, RequestTotalsAreQuantityAndStockOnly) {
    f->BELGE.AYAR.TALEPSW = 1;
    Line(1, "A", 1, 4, 0, 0, [](auto& l) { l.SISK4 = 6; });
    Line(2, "B", 2, 1.5, 0, 0);
    f->BELGE_DUZENLE();
    EXPECT_DOUBLE_EQ(f->BELGE.TMAT1, 5.5);
    EXPECT_DOUBLE_EQ(f->BELGE.TMAT2, 6);
    EXPECT_EQ(f->BELGE.TNET, 0);
    EXPECT_EQ(f->BELGE.TMIKTOP, 0);
    EXPECT_EQ(f->BELGE.ADET, 0);
    EXPECT_EQ(f->et51->Text(), "5.5");
    EXPECT_EQ(f->et53->Text(), "11.5");
    EXPECT_EQ(f->LV_TALEP->Row(0), (std::vector<std::string>{"A", "URUN A", "4", "6", "10"}));
}

// --- Item lookup and adding lines ------------------------------------------------------------------------

TEST_F(SalesDocument, LookupByBarcodeCodeOrLeadingZero) {
    f->eu1->SetText("8690001");
    f->STOK_BUL();
    EXPECT_EQ(f->BELGE.UKOD, "01.100");
    EXPECT_EQ(f->BELGE.BARKODSW, 1);
    f->eu1->SetText("777");
    f->STOK_BUL();
    EXPECT_EQ(f->BELGE.UKOD, "0777") << "third pass: a leading zero";
    EXPECT_EQ(f->BELGE.BARKODSW, 0);
    f->eu1->SetText("o'ne");
    f->STOK_BUL();
    EXPECT_EQ(f->BELGE.UKOD, "O'NE") << "a quote in the typed code is a quoted value";
    f->eu1->SetText("X' OR '1'='1");
    f->STOK_BUL();
    EXPECT_EQ(f->BELGE.STOK_BULUNDU, 0);
}

TEST_F(SalesDocument, PriceAndVatByKindAndCustomer) {
    struct Case {
        std::string code, kind, afiysw, pfiy;
        int kdv;
        double price, vat;
    } cases[] = {
        {"01.100", "F", "1", "1", 1, 50, 18},        // customer price 59 out of VAT
        {"0777", "F", "1", "1", 1, 10, 8},           // 10.8 out of VAT
        {"0777", "P", "1", "1", 1, 10.8, 0},         // receipt: as stored
        {"0777", "F", "1", "1", 0, 10.8, 0},         // no VAT at all
        {"0777", "F", "7", "1", 1, 20, 8},           // the second price
        {"03.300", "F", "7", "1", 1, 10, 18},        // no second price: the first stays
        {"0777", "F", "1", "2", 1, 20, 8},           // main form's price switch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + c.kind + c.afiysw + c.pfiy);
        Kind(c.kind);
        f->BELGE.AFIYSW = c.afiysw;
        f->BELGE.AYAR.KDVSW = std::to_string(c.kdv);
        f->BELGE.AYAR.PFIY = c.pfiy;
        f->eu1->SetText(c.code);
        f->STOK_BUL();
        EXPECT_DOUBLE_EQ(f->BELGE.UFIY, c.price);
        EXPECT_DOUBLE_EQ(f->BELGE.UKDOR, c.vat);
    }
}

// Which of the item's three prices a line takes, each out of its VAT: the customer's switch, then the main
// form's, a price of 0 never chosen.
TEST_F(SalesDocument, PriceSwitchesChooseAmongTheThreePrices) {
    struct Case {
        std::string code, afiysw, pfiy;
        double price;
    } cases[] = {
        {"01.100", "3", "1", 120},  // the third price, 141.6 with VAT 18
        {"01.100", "8", "1", 120},
        {"0777", "8", "1", 10},     // no third price: the first stays
        {"0777", "3", "2", 20},     // the main form's switch comes later and wins
        {"01.100", "2", "3", 120},  // no second price, then the main form's third
        {"0777", "7", "3", 20},     // no third price: the customer's second stays
    };
    f->BELGE.AMREF = "999";  // no special prices
    f->BELGE.AYAR.KDVSW = "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.afiysw + " " + c.pfiy);
        f->BELGE.AFIYSW = c.afiysw;
        f->BELGE.AYAR.PFIY = c.pfiy;
        f->eu1->SetText(c.code);
        f->STOK_BUL();
        EXPECT_DOUBLE_EQ(f->BELGE.UFIY, c.price);
    }
}

TEST_F(SalesDocument, CustomerDiscountsReplaceOnlyTheGivenOnesAndLayout10OffersNone) {
    f->eu1->SetText("01.100");
    f->URUN_GETIR();
    EXPECT_EQ(f->euy1->Text(), "5") << "campaign percentage kept";
    EXPECT_EQ(f->euy2->Text(), "3");
    EXPECT_EQ(f->euy3->Text(), "");
    EXPECT_EQ(f->eu6->Text(), "50.00");
    EXPECT_EQ(f->eu4->Text(), "18");
    EXPECT_EQ(f->euref->Text(), "1");

    f->BELGE.AYAR.FISTIP = std::to_string(10);
    f->BELGE.AYAR.PFIY = "2";
    f->SATIR_TEMIZLE();
    f->eu1->SetText("01.100");
    f->URUN_GETIR();
    EXPECT_EQ(f->euy1->Text(), "");
    EXPECT_EQ(f->euy2->Text(), "");
}

TEST_F(SalesDocument, ScaleBarcodeGivesCodeAndWeight) {
    f->eu1->SetText("2400123012500");
    f->eu5->SetText("");
    f->URUN_GETIR();
    EXPECT_EQ(f->eu1->Text(), "06.600");
    EXPECT_EQ(f->eu5->Text(), "1.25");

    f->SATIR_TEMIZLE();
    f->eu1->SetText("nothing");
    f->eu2->SetText("old name");
    driver.ExpectMessage("URUN BULUNAMADI  >>  nothing");
    f->URUN_GETIR();
    EXPECT_EQ(f->eu1->Text(), "") << "an unknown code, said, empties the entry";
    EXPECT_EQ(f->eu2->Text(), "");
}

TEST_F(SalesDocument, CommitFillsFirstFreeSlotAndAFullDocumentTakesNone) {
    Enter("01.100", "2");
    Enter("0777", "3");
    ASSERT_EQ(f->BELGE.SATSAY(), 2);
    EXPECT_EQ(f->BELGE.Line(2).SKOD, "0777");
    EXPECT_EQ(f->BELGE.Line(2).SREF, 2);
    EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SFIY, 50);
    EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SISK, 3);
    EXPECT_EQ(f->BELGE.Line(1).SGTIP, "2201");

    f->BELGE.DIZI_TEMIZLE();
    for (int k = 1; k <= 100; ++k) Line(k, "F" + std::to_string(k), k, 1, 1, 0);
    f->BELGE_DUZENLE();
    Enter("0777", "1");
    EXPECT_EQ(f->BELGE.SATSAY(), 100);
    EXPECT_EQ(f->BELGE.Line(100).SKOD, "F100");
}

TEST_F(SalesDocument, EditingAPickedLineOverwritesItInPlace) {
    Enter("01.100", "2");
    Enter("0777", "3");
    f->BELGE.SATIRNO = 1;
    f->SATIR_GETIR();
    EXPECT_EQ(f->eu1->Text(), "01.100");
    EXPECT_EQ(f->eu5->Text(), "2");
    f->eu5->SetText("7");
    f->BELGE.SATIR_DURUM = 3;
    f->SATIR_EKLE();
    EXPECT_EQ(f->BELGE.SATSAY(), 2);
    EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SMIK, 7);
    EXPECT_EQ(f->BELGE.Line(2).SKOD, "0777");
}

// --- Free goods ---------------------------------------------------------------------------------------------

TEST_F(SalesDocument, FreeQuantityByRuleAndMultiplier) {
    struct Case {
        double qty;
        int rule, mult, free;
    } cases[] = {{10, 3, 1, 3}, {10, 0, 2, 20}, {10, 5, 0, 50}, {2.9996, 1, 1, 3}, {0.9, 1, 1, 0}, {-10, 3, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        f->BELGE.DIZI_TEMIZLE();
        Line(1, "05.500", 5, c.qty, 1, 0, [&](auto& l) {
            l.SMFZUREF = 8;  // LOKUM has no rule of its own
            l.SMFZUADT = c.rule;
            l.SMFZCARPAN = c.mult;
        });
        f->BELGE_DUZENLE();
        ASSERT_EQ(f->BELGE.SATSAY(), c.free > 0 ? 2 : 1);
        if (c.free > 0) {
            EXPECT_EQ(f->BELGE.Line(2).SKOD, "08.800");
            EXPECT_DOUBLE_EQ(f->BELGE.Line(2).SMIK, c.free);
            EXPECT_EQ(f->BELGE.Line(2).SMFZSATIR, 1);
            EXPECT_EQ(f->BELGE.Line(2).SNET, 0);
        }
    }
}

TEST_F(SalesDocument, FreeGoodsOfEveryLineFollowItWithASecondLevel) {
    Enter("03.300", "10");  // 3 BARDAK, and BARDAK gives 10 × 2 KASIK
    ASSERT_EQ(f->BELGE.SATSAY(), 3);
    EXPECT_EQ(f->BELGE.Line(2).SKOD, "04.400");
    EXPECT_DOUBLE_EQ(f->BELGE.Line(2).SMIK, 3);
    EXPECT_EQ(f->BELGE.Line(2).SREF, 4);
    EXPECT_EQ(f->BELGE.Line(3).SKOD, "05.500");
    EXPECT_DOUBLE_EQ(f->BELGE.Line(3).SMIK, 20);
    EXPECT_EQ(f->BELGE.ADET, 3);
    EXPECT_DOUBLE_EQ(f->BELGE.TMIKTOP, 33);

    // A second item with a rule: rule 5, multiplier 0 gives 10 × 5 LOKUM; the first item keeps its own.
    Enter("07.700", "10");
    auto codes = [&] {
        std::vector<std::string> v;
        for (int k = 1; k <= f->BELGE.SATSAY(); ++k) v.push_back(f->BELGE.Line(k).SKOD + "x" + std::to_string(int(f->BELGE.Line(k).SMIK)));
        return v;
    };
    const std::vector<std::string> all = {"03.300x10", "04.400x3", "05.500x20", "07.700x10", "08.800x50"};
    EXPECT_EQ(codes(), all);
    EXPECT_EQ(f->BELGE.Line(4).SMFZSATIR, 0);
    EXPECT_EQ(f->BELGE.Line(5).SMFZSATIR, 1);
    EXPECT_EQ(f->LV_SATIR->ItemCount(), 5);

    f->KAMPMOD = 0;
    f->BELGE_DUZENLE();  // the last line is a generated one: made again, not dropped
    EXPECT_EQ(codes(), all);
    EXPECT_DOUBLE_EQ(f->BELGE.TMIKTOP, 93);

    // The first ordered line changes: its free lines follow, the later lines move on.
    Change(1, [](auto& l) { l.SMIK = 4; });
    f->BELGE_DUZENLE();
    EXPECT_EQ(codes(), (std::vector<std::string>{"03.300x4", "04.400x1", "05.500x8", "07.700x10", "08.800x50"}));
}

// --- Numbering ------------------------------------------------------------------------------------------------

TEST_F(SalesDocument, EmptyFileStartsEveryKindAtOne) {
    for (int nosec : {2, 3, 4, 11, 12}) {
        f->BELGE.NOSEC = nosec;
        f->SONNO_BUL();
        EXPECT_EQ(f->BELGE.SONNO, 1) << nosec;
    }
    f->BELGE.AEFAT = "1";
    f->BELGE.NOSEC = 3;
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 1401) << "an e-invoice customer starts at NOBAS";
}

TEST_F(SalesDocument, DocumentNumberRanges) {
    int key = 0;
    auto store = [&](int no, int type) {
        TSqliteDatabase db(kMaster);
        db.Execute("insert into FHARIN (FININC, FINIRS, FINEFAT) values (" + SqlInt(++key) + ", " + SqlInt(no) +
                   ", " + SqlInt(type) + ")");
    };
    store(1420, 1);
    store(120, 50);
    store(3100, 60);
    f->BELGE.NOSEC = 3;
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 121) << "a waybill below NOBAS counts, a return of 3000 or more does not";
    f->BELGE.AEFAT = "1";
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 1421) << "inside NOBAS..NOSON";
    f->BELGE.AEFAT = "0";
    store(3005, 0);
    store(1205, 0);
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 3006) << "sales numbers from 3000 on";
    f->BELGE.AYAR.FISTIP = std::to_string(11);
    f->BELGE.AYAR.PFAT = "2";
    f->BELGE.AYAR.PLASKOD = "12";
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 1206);
    f->BELGE.AYAR.PLASKOD = "01";
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 1) << "1 to 199 holds only the waybill";
    f->BELGE.NOSEC = 2;
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 6);
    f->BELGE.AYAR.TALEPSW = 1;
    f->SONNO_BUL();
    EXPECT_EQ(f->BELGE.SONNO, 1) << "requests have keys of their own";
}

// --- Storage -----------------------------------------------------------------------------------------------------

const char* const kHeaderCols =
    "FININC, FINIRS, FINMUSKOD, FINMUSREF, FINMUSAD, FINKTAR, FINFANO, FINAINO, FINSVTAR, FINSVSAAT, FINADET, "
    "FINMIKTOP, FINOTP, FINOGN, FINTUT, FINISTU1, FINISTU2, FINISTU5, FINISGEN, FINMAT, FINMAT1, FINMAT2, "
    "FINKDTUT, FINNET, FINYENES, FINEFAT";
const char* const kLineCols =
    "FINC, FSIRA, FIRSNO, FMUSKOD, FMUSREF, FSTKKOD, FSTKREF, FKTAR, FSERVIS, FSTK, FMIK, FFIY, FTUT, FBIR, "
    "FKDOR, FMAT, FKDTUT, FNET, FPISK, FISK, FISK4, FMISK, FISTU1, FISTU2, FISTU5, FYENES, FEFAT";

TEST_F(SalesDocument, NewInvoiceInBothFilesWithTheSameKeys) {
    f->BELGE.AMAD = "KEMAL O'NUN  ";
    f->BELGE.AYAR.LOTTXT = "ROTA 3";
    Enter("01.100", "2");      // the customer's 50, campaign 5 % and the customer's 3 %
    Enter("0777", "3", "12");  // a typed price, campaign 5 %
    Change(2, [](auto& l) { l.SMISK = 1; });
    f->BELGE_DUZENLE();
    f->ef1->SetText(" 0042 ");
    ASSERT_TRUE(f->BELGE_KAYDET());
    EXPECT_EQ(f->ef1->Text(), "42");

    const std::vector<std::string> header = {
        "1|42|00.120|100|KEMAL O'NUN = ROTA 3|04.05.2016|0|0||10:30|2|5.0|1|15|136.0|6.8|2.85|1.0|10.65|125.35|"
        "0.0|0.0|19.25|144.6|0|0"};
    EXPECT_EQ(Rows(kMaster, std::string("select ") + kHeaderCols + " from FHARIN", 26), header);
    EXPECT_EQ(Rows(kTrans, std::string("select ") + kHeaderCols + " from FHARIN", 26), header);
    const std::vector<std::string> lines = {
        "1|1|42|00.120|100|01.100|1|04.05.2016|3|1|2.0|50.0|100.0|ADET|18.0|92.15|16.59|108.74|5.0|3.0|0.0|0.0|5.0|"
        "2.85|0.0|0|0",
        "2|2|42|00.120|100|0777|2|04.05.2016|3|1|3.0|12.0|36.0|ADET|8.0|33.2|2.66|35.86|5.0|0.0|0.0|1.0|1.8|0.0|"
        "1.0|0|0"};
    EXPECT_EQ(Rows(kMaster, std::string("select ") + kLineCols + " from FHAR order by FINC", 27), lines);
    EXPECT_EQ(Rows(kTrans, std::string("select ") + kLineCols + " from FHAR order by FINC", 27), lines);
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='01.100'"), "2.0");
    EXPECT_EQ(Scalar(kTrans, "select S3MEVCUT4 from HSTOK where M1KEY='01.100'"), "0.0")
        << "reserved stock lives in the master-data file only";
    EXPECT_EQ(f->SON.BAKIYE, "144.6");
}

TEST_F(SalesDocument, NothingIsStoredWithoutTheCustomersCodeAndRef) {
    Enter("0777", "1");
    const struct {
        const char* code;
        const char* ref;
    } cases[] = {{"", "100"}, {"  ", "100"}, {"00.120", "0"}, {"00.120", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.ref);
        f->BELGE.AMKOD = c.code;
        f->BELGE.AMREF = c.ref;
        driver.ExpectMessage("MUSTERI SECILMEDI");
        EXPECT_FALSE(f->BELGE_KAYDET());
        EXPECT_EQ(f->BELGE.NOSEC, 0);
    }
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0") << file;
        EXPECT_EQ(Scalar(file, "select count(*) from FHAR"), "0") << file;
    }
}

TEST_F(SalesDocument, SameNumberDateAndTypeIsRefusedAnotherTypeIsStored) {
    Enter("0777", "1");
    f->ef1->SetText("7");
    ASSERT_TRUE(f->BELGE_KAYDET());
    EXPECT_FALSE(f->BELGE_KAYDET());
    EXPECT_EQ(f->BELGE.NOSEC, 1200);
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "1");
    EXPECT_EQ(Scalar(kTrans, "select count(*) from FHAR"), "1");
    f->BELGE.BTIP = 50;
    EXPECT_TRUE(f->BELGE_KAYDET());
    EXPECT_EQ(Scalar(kTrans, "select group_concat(FINEFAT) from FHARIN"), "0,50");
    EXPECT_EQ(Scalar(kMaster, "select FEFAT from FHAR where FINC=2"), "50");
}

TEST_F(SalesDocument, RestoringAReopenedDocumentKeepsItsKeyReplacesLinesAndRecounts) {
    Enter("01.100", "2");
    Enter("0777", "3");
    f->ef1->SetText("9");
    ASSERT_TRUE(f->BELGE_KAYDET());
    // Reopened as the document list does; the milk is removed, the bread changed.
    f->KAYIT.KAYITDURUM = 2;
    f->KAYIT.ESKIINC = 1;
    f->KAYIT.ESKINO = 9;
    f->KAYIT.ESKIKOD = "00.120";
    f->KAYIT.ESKISAY = 2;
    testsupport::LoadAgain(f->BELGE);  // the codes as loaded: 01.100, 0777
    f->KAYIT.ESKISAAT = "09:15";
    Change(1, [](auto& l) { l.SMIK = 0; });
    Change(2, [](auto& l) { l.SMIK = 5; });
    f->BELGE_DUZENLE();
    ASSERT_TRUE(f->BELGE_KAYDET());
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Rows(file, "select FININC, FINSVSAAT, FINADET from FHARIN", 3),
                  (std::vector<std::string>{"1|09:15|1"}));
        EXPECT_EQ(Rows(file, "select FINC, FSIRA, FSTKKOD, FMIK from FHAR", 4),
                  (std::vector<std::string>{"1|1|0777|5.0"}));  // the freed keys come again
    }
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='01.100'"), "0.0");
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='0777'"), "5.0");

    ASSERT_TRUE(f->BELGE_SIL());
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0");
        EXPECT_EQ(Scalar(file, "select count(*) from FHAR"), "0");
    }
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='0777'"), "0.0");
}

TEST_F(SalesDocument, ReturnLeavesReservedStockAlone) {
    Enter("0777", "3");
    f->BELGE.BTIP = 60;
    f->BELGE.BTUR = 4;
    ASSERT_TRUE(f->BELGE_KAYDET());
    EXPECT_EQ(Scalar(kMaster, "select FINEFAT from FHARIN"), "60");
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='0777'"), "0.0");
}

TEST_F(SalesDocument, RequestStoresOnlyQuantities) {
    f->BELGE.AYAR.TALEPSW = 1;
    f->ef51->SetText("03");
    f->eu51->SetText("0777");
    f->URUN_GETIR();
    f->eu55->SetText("4");
    f->BELGE.SATIR_DURUM = 1;
    f->SATIR_EKLE();
    ASSERT_EQ(f->BELGE.SATSAY(), 1);
    EXPECT_DOUBLE_EQ(f->BELGE.Line(1).SISK4, 100) << "the vehicle stock of the item";
    ASSERT_TRUE(f->BELGE_KAYDET());
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Rows(file, "select FININC, FINIRS, FINMIKTOP, FINADET, FINTUT, FINNET, FINMAT1, FINMAT2, FINOTP, "
                             "FINOGN, FINEFAT from TFHARIN", 11),
                  (std::vector<std::string>{"1|3|0.0|0|0.0|0.0|4.0|100.0|0|0|0"}));
        EXPECT_EQ(Rows(file, "select FINC, FIRSNO, FMIK, FISK4, FFIY, FNET, FEFAT from TFHAR", 7),
                  (std::vector<std::string>{"1|3|4.0|100.0|0.0|0.0|0"}));
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0");
    }
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='0777'"), "0.0");
}

TEST_F(SalesDocument, AWriteTheSecondFileRefusesKeepsNothingAndSaysSo) {
    {
        // The transaction file already holds line key 1: its insert fails there.
        TSqliteDatabase db(kTrans);
        db.Execute("insert into FHAR (FINC, FIRSNO, FSTKKOD) values (1, 555, 'X')");
    }
    Enter("0777", "3");
    f->ef1->SetText("8");
    driver.ExpectMessageContaining("KAYIT YAPILAMADI");
    EXPECT_FALSE(f->BELGE_KAYDET());
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHARIN"), "0");
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHAR"), "0");
    EXPECT_EQ(Scalar(kTrans, "select count(*) from FHARIN"), "0");
    EXPECT_EQ(Scalar(kTrans, "select count(*) from FHAR"), "1");
    EXPECT_EQ(Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY='0777'"), "0.0");
    EXPECT_EQ(f->BELGE.SATSAY(), 1) << "the document stays on the screen";
}

TEST_F(SalesDocument, ACommitTheTransactionFileRefusesKeepsNothingInEither) {
    // A reader holds the transaction file past the wait for its lock: its writes are taken, its commit is
    // not.
    testsupport::ScopedBusyTimeout shortWait(50);
    TSqliteDatabase reader(kTrans);
    reader.Execute("begin");
    std::unique_ptr<TSqliteQueryResults> held(reader.Query("select M1KEY from HSTOK"));
    ASSERT_FALSE(held->Eof());
    Enter("0777", "3");
    f->ef1->SetText("8");
    driver.ExpectMessageContaining("KAYIT YAPILAMADI");
    EXPECT_FALSE(f->BELGE_KAYDET());
    held.reset();
    reader.Execute("rollback");
    for (const char* file : {kMaster, kTrans}) {
        EXPECT_EQ(Scalar(file, "select count(*) from FHARIN"), "0") << file;
        EXPECT_EQ(Scalar(file, "select count(*) from FHAR"), "0") << file;
    }
    // Nothing half-stored stands in the way: the same document is stored once the file is free.
    EXPECT_TRUE(f->BELGE_KAYDET());
    EXPECT_EQ(Scalar(kTrans, "select FINIRS from FHARIN"), "8");
    EXPECT_EQ(Scalar(kMaster, "select count(*) from FHAR"), "1");
}

// --- Stock checks and completion ---------------------------------------------------------------------------

TEST_F(SalesDocument, StockChecksCountOtherDocumentsAndTheLinesInHand) {
    {
        TSqliteDatabase db(kMaster);
        db.Execute("insert into FHAR (FINC, FIRSNO, FSTKKOD, FSTKREF, FMIK) values (1, 77, '01.100', 1, 30)");
    }
    Kind("F");
    Enter("01.100", "15");  // 50 - 30 - 15 = 5 left
    f->eu1->SetText("01.100");
    f->URUN_GETIR();
    f->eu5->SetText("6");
    f->BELGE.SATIR_DURUM = 1;
    f->SATIR_STOK_KONTROL();
    EXPECT_EQ(f->KAYIT.EKSIVAR, 1);
    EXPECT_DOUBLE_EQ(f->KAYIT.EKSIMIK, -1);
    EXPECT_EQ(f->KAYIT.EKSIKOD, "01.100");
    // A document stored since counts at the next check; the document in hand (its number) does not.
    {
        TSqliteDatabase db(kMaster);
        db.Execute("insert into FHAR (FINC, FIRSNO, FSTKKOD, FSTKREF, FMIK) values (2, 78, '01.100', 1, 1)");
    }
    f->SATIR_STOK_KONTROL();
    EXPECT_DOUBLE_EQ(f->KAYIT.EKSIMIK, -2);
    f->ef1->SetText("78");
    f->SATIR_STOK_KONTROL();
    EXPECT_DOUBLE_EQ(f->KAYIT.EKSIMIK, -1);

    Change(1, [](auto& l) { l.SMIK = 21; });
    f->BELGE_STOK_KONTROL();
    EXPECT_EQ(f->KAYIT.EKSIVAR, 1);
    EXPECT_DOUBLE_EQ(f->KAYIT.EKSIMIK, -1);
    // Each line against its own item's stock; the last short line is the one named.
    Line(2, "0777", 2, 5, 10, 8);
    f->BELGE_STOK_KONTROL();
    EXPECT_EQ(f->KAYIT.EKSIKOD, "01.100");
    Change(2, [](auto& l) { l.SMIK = 101; });
    f->BELGE_STOK_KONTROL();
    EXPECT_EQ(f->KAYIT.EKSIKOD, "0777");
    EXPECT_DOUBLE_EQ(f->KAYIT.EKSIMIK, -1);
    f->BELGE.BTUR = 4;  // a return is never checked
    f->BELGE_STOK_KONTROL();
    EXPECT_EQ(f->KAYIT.EKSIVAR, 0);
}

TEST_F(SalesDocument, CompletionRefusesAShortLineWithTheStockLeft) {
    f->BELGE.AYAR.EKSI = "1";
    f->eu1->SetText("01.100");
    f->URUN_GETIR();
    f->eu5->SetText("60");
    f->BELGE.SATIR_DURUM = 1;
    driver.ExpectMessage("EKSI  MIKTAR >>  \r\n\r\nKOD  = 01.100   SUT 1 LT\r\n\r\nMEVCUT  =  -10.0");
    f->KAYITClick();
    EXPECT_EQ(f->BELGE.SATSAY(), 0);
    EXPECT_EQ(f->eu5->Text(), "60") << "the line stays in the edits";
}

TEST_F(SalesDocument, CompletionNumberOfTheSalesman) {
    struct Case {
        std::string plas, typed, result;
    } cases[] = {{"05", "0", "0501"}, {"05", "150", "0501"}, {"05", "250", "250"}, {"01", "0", "1"}, {"01", "150", "150"}};
    for (const Case& c : cases) {
        f->BELGE.AYAR.PLASKOD = c.plas;
        f->ef1->SetText(c.typed);
        f->BELGE.SATIR_DURUM = 0;
        f->KAYITClick();
        EXPECT_EQ(f->ef1->Text(), c.result) << c.plas << " " << c.typed;
        EXPECT_EQ(f->TAHMOD, 1);
    }
    Kind("I");
    f->KAYITClick();
    EXPECT_EQ(f->LONAY1->Caption(), "SATIS KOMPLE") << "a waybill without lines";
    EXPECT_EQ(f->BELGE.BTIP, 0);
    Enter("0777", "1");
    f->KAYITClick();
    EXPECT_EQ(f->LONAY1->Caption(), "iRSALiYE KOMPLE");
    EXPECT_EQ(f->BELGE.BTIP, 50);
}

}  // namespace
