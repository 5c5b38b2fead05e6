// MUSTERI_DETAY on a real master database: the customer header the printouts use.
#include <gtest/gtest.h>

#include "handheld/shell/fvorka1.h"
#include "platform/text/encoding.h"
#include "tests/handheld/print/document_fixture.h"

namespace print_test {
namespace {

class CustomerHeader : public ::testing::Test {
protected:
    TFvorka2& Load(const std::string& code) {
        f.BELGE.AYAR = Fvorka1->SettingsForForm();
        f.BELGE.DETAYKOD = code;
        f.MUSTERI_DETAY();
        return f;
    }
    Terminal t;
    TFvorka2 f;
};

TEST_F(CustomerHeader, FieldsOfTheRow) {
    Load("00.120");
    EXPECT_EQ(f.BELGE.DETAYKOD2, "00.120");
    EXPECT_EQ(f.BELGE.HKOD, "120");
    EXPECT_EQ(f.BELGE.HAD, "KEMAL OZ - BAKKAL");
    EXPECT_EQ(f.BELGE.HAD1, "KEMAL OZ");
    EXPECT_EQ(f.BELGE.HAD2, "BAKKAL");
    EXPECT_EQ(f.BELGE.HADR1, "ATATURK CAD. NO 5");
    EXPECT_EQ(f.BELGE.HILCEIL, "CANKAYA / ANKARA");
    EXPECT_EQ(f.BELGE.HTEL, "0312 555 12 34");
    EXPECT_EQ(f.BELGE.HVDA, "CANKAYA VD");
    EXPECT_EQ(f.BELGE.HVNO, "1234567890");
    EXPECT_EQ(f.BELGE.HTEKEL, "");
    EXPECT_EQ(f.BELGE.HSTAR1, "02.05.2016");
    EXPECT_EQ(f.BELGE.HSTIP1, "N");
    EXPECT_EQ(f.BELGE.HSTUT1, "1234.50");
    EXPECT_EQ(f.BELGE.HSTUT2, "");
    EXPECT_EQ(f.BELGE.HEFAT, "0");
    EXPECT_EQ(f.BELGE.HFIYSW, "2");
    EXPECT_EQ(f.BELGE.AFIYSW, "2");
}

TEST_F(CustomerHeader, CodePrefixLicenceAndPlaces) {
    Load("000.555");
    EXPECT_EQ(f.BELGE.HKOD, "555");
    EXPECT_EQ(f.BELGE.HILCEIL, "KONYA");
    EXPECT_EQ(f.BELGE.HTAPDK, "TP-77");
    EXPECT_EQ(f.BELGE.HTEKEL, "TAPDK NO : TP-77");
    EXPECT_EQ(f.BELGE.HEFAT, "1");
    EXPECT_EQ(f.BELGE.AEFAT, "1");
    EXPECT_EQ(f.BELGE.HFIYSW, "1") << "0 counts as the default price switch";

    Load("01.777");
    EXPECT_EQ(f.BELGE.HKOD, "01.777");
    EXPECT_EQ(f.BELGE.HAD1, text::W("ŞÜKRÜ ÇİĞDEM"));
    EXPECT_EQ(f.BELGE.HAD2, text::W("GIDA PAZARI"));
    EXPECT_EQ(f.BELGE.HILCEIL, text::W("ÜSKÜDAR"));
    EXPECT_EQ(f.BELGE.HTCKM, "12345678901");
    EXPECT_EQ(f.BELGE.HTEKEL, "") << "the last customer's licence is not kept";
}

TEST_F(CustomerHeader, NameWithoutBlankHyphenBlankStaysWhole) {
    t.AddCustomer({"05.1", "  KEMAL-OZ  ", "", "", "", "", "", "", "", "", ""});
    Load("05.1");
    EXPECT_EQ(f.BELGE.HAD1, "KEMAL-OZ");
    EXPECT_EQ(f.BELGE.HAD2, "");
    EXPECT_EQ(f.BELGE.HILCEIL, "");
}

TEST_F(CustomerHeader, MissingCustomerKeepsCodeAndNameClearsTheRest) {
    Load("00.120");
    Load("99.999");
    EXPECT_EQ(f.BELGE.HKOD, "120");
    EXPECT_EQ(f.BELGE.HAD, "KEMAL OZ - BAKKAL");
    EXPECT_EQ(f.BELGE.HTEL, "");
    EXPECT_EQ(f.BELGE.HADR1, "");
    EXPECT_EQ(f.BELGE.HSTUT1, "");
    EXPECT_EQ(f.BELGE.HEFAT, "0");
    EXPECT_EQ(f.BELGE.HFIYSW, "1");
}

TEST_F(CustomerHeader, QuoteInTheCodeStaysText) {
    t.AddCustomer({"O'1", "OBRIEN", "", "", "", "", "", "", "", "", ""});
    Load("O'1");
    EXPECT_EQ(f.BELGE.HAD, "OBRIEN");
    Load("x' or '1'='1");
    EXPECT_EQ(f.BELGE.HAD, "OBRIEN") << "no row matches";
}

TEST(DocumentModel, DiziTemizleEmptiesEverySlot) {
    TFvorka2 f;
    for (int i = 1; i <= TBelge::kMaxLines; ++i) {
        handheld_document::DocumentLine l;
        l.SKOD = l.SAD = l.SGTIP = "x";  // SKOD2 too: the code as loaded
        l.SINC = l.SMFZSATIR = l.SSEKTOR = 3;
        l.SMIK = l.SISTOP = l.SKDTUT2 = l.SISK4 = 1.5;
        f.BELGE.Load(l);
    }
    f.BELGE.DIZI_TEMIZLE();
    EXPECT_EQ(f.BELGE.SATSAY(), 0);
    for (int i = 1; i <= TBelge::kMaxLines; ++i) {
        EXPECT_TRUE(f.BELGE.Line(i).SKOD.empty() && f.BELGE.SKOD2(i).empty() && f.BELGE.Line(i).SAD.empty() && f.BELGE.Line(i).SGTIP.empty()) << i;
        EXPECT_EQ(f.BELGE.Line(i).SINC + f.BELGE.Line(i).SMFZSATIR + f.BELGE.Line(i).SSEKTOR, 0) << i;
        EXPECT_EQ(f.BELGE.Line(i).SMIK + f.BELGE.Line(i).SISTOP + f.BELGE.Line(i).SKDTUT2 + f.BELGE.Line(i).SISK4, 0) << i;
    }
}

}  // namespace
}  // namespace print_test
