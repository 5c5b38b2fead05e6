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
        f.AYAR = Fvorka1->AYAR_DOLDUR();
        f.DETAYKOD = code;
        f.MUSTERI_DETAY();
        return f;
    }
    Terminal t;
    TFvorka2 f;
};

TEST_F(CustomerHeader, FieldsOfTheRow) {
    Load("00.120");
    EXPECT_EQ(f.DETAYKOD2, "00.120");
    EXPECT_EQ(f.HKOD, "120");
    EXPECT_EQ(f.HAD, "KEMAL OZ - BAKKAL");
    EXPECT_EQ(f.HAD1, "KEMAL OZ");
    EXPECT_EQ(f.HAD2, "BAKKAL");
    EXPECT_EQ(f.HADR1, "ATATURK CAD. NO 5");
    EXPECT_EQ(f.HILCEIL, "CANKAYA / ANKARA");
    EXPECT_EQ(f.HTEL, "0312 555 12 34");
    EXPECT_EQ(f.HVDA, "CANKAYA VD");
    EXPECT_EQ(f.HVNO, "1234567890");
    EXPECT_EQ(f.HTEKEL, "");
    EXPECT_EQ(f.HSTAR1, "02.05.2016");
    EXPECT_EQ(f.HSTIP1, "N");
    EXPECT_EQ(f.HSTUT1, "1234.50");
    EXPECT_EQ(f.HSTUT2, "");
    EXPECT_EQ(f.HEFAT, "0");
    EXPECT_EQ(f.HFIYSW, "2");
    EXPECT_EQ(f.AFIYSW, "2");
}

TEST_F(CustomerHeader, CodePrefixLicenceAndPlaces) {
    Load("000.555");
    EXPECT_EQ(f.HKOD, "555");
    EXPECT_EQ(f.HILCEIL, "KONYA");
    EXPECT_EQ(f.HTAPDK, "TP-77");
    EXPECT_EQ(f.HTEKEL, "TAPDK NO : TP-77");
    EXPECT_EQ(f.HEFAT, "1");
    EXPECT_EQ(f.AEFAT, "1");
    EXPECT_EQ(f.HFIYSW, "1") << "0 counts as the default price switch";

    Load("01.777");
    EXPECT_EQ(f.HKOD, "01.777");
    EXPECT_EQ(f.HAD1, text::W("ŞÜKRÜ ÇİĞDEM"));
    EXPECT_EQ(f.HAD2, text::W("GIDA PAZARI"));
    EXPECT_EQ(f.HILCEIL, text::W("ÜSKÜDAR"));
    EXPECT_EQ(f.HTCKM, "12345678901");
    EXPECT_EQ(f.HTEKEL, "") << "the last customer's licence is not kept";
}

TEST_F(CustomerHeader, NameWithoutBlankHyphenBlankStaysWhole) {
    t.AddCustomer({"05.1", "  KEMAL-OZ  ", "", "", "", "", "", "", "", "", ""});
    Load("05.1");
    EXPECT_EQ(f.HAD1, "KEMAL-OZ");
    EXPECT_EQ(f.HAD2, "");
    EXPECT_EQ(f.HILCEIL, "");
}

TEST_F(CustomerHeader, MissingCustomerKeepsCodeAndNameClearsTheRest) {
    Load("00.120");
    Load("99.999");
    EXPECT_EQ(f.HKOD, "120");
    EXPECT_EQ(f.HAD, "KEMAL OZ - BAKKAL");
    EXPECT_EQ(f.HTEL, "");
    EXPECT_EQ(f.HADR1, "");
    EXPECT_EQ(f.HSTUT1, "");
    EXPECT_EQ(f.HEFAT, "0");
    EXPECT_EQ(f.HFIYSW, "1");
}

TEST_F(CustomerHeader, QuoteInTheCodeStaysText) {
    t.AddCustomer({"O'1", "OBRIEN", "", "", "", "", "", "", "", "", ""});
    Load("O'1");
    EXPECT_EQ(f.HAD, "OBRIEN");
    Load("x' or '1'='1");
    EXPECT_EQ(f.HAD, "OBRIEN") << "no row matches";
}

TEST(DocumentModel, DiziTemizleEmptiesEverySlot) {
    TFvorka2 f;
    for (int i = 1; i <= TFvorka2::kMaxLines; ++i) {
        f.SKOD[i] = f.SKOD2[i] = f.SAD[i] = f.SGTIP[i] = "x";
        f.SINC[i] = f.SMFZSATIR[i] = f.SSEKTOR[i] = 3;
        f.SMIK[i] = f.SISTOP[i] = f.SKDTUT2[i] = f.SISK4[i] = 1.5;
    }
    f.DIZI_TEMIZLE();
    for (int i = 1; i <= TFvorka2::kMaxLines; ++i) {
        EXPECT_TRUE(f.SKOD[i].empty() && f.SKOD2[i].empty() && f.SAD[i].empty() && f.SGTIP[i].empty()) << i;
        EXPECT_EQ(f.SINC[i] + f.SMFZSATIR[i] + f.SSEKTOR[i], 0) << i;
        EXPECT_EQ(f.SMIK[i] + f.SISTOP[i] + f.SKDTUT2[i] + f.SISK4[i], 0) << i;
    }
}

}  // namespace
}  // namespace print_test
