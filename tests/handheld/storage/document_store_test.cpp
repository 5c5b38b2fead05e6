// The sales document's storage on real handheld files, through the engine alone with a bare document
// record (no form): a new document, one stored again over its reopened copy, its deletion, and writes
// the files refuse.
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/storage/document_store.h"
#include "tests/handheld/sales/stored_rows.h"
#include "tests/support/document_lines.h"
#include "tests/support/instant_clock.h"
#include "tests/support/sides.h"
#include "tests/support/terminal_files.h"

namespace {

using handheld_storage::StoreOutcome;
using sales_test::Rows;
using sales_test::Scalar;

const char* const kMaster = "\\Vorka\\dbvorka3";
const char* const kTrans = "\\Vorka\\dbhar3";

void Exec(const char* file, const std::string& sql) {
    TSqliteDatabase db(file);
    db.Execute(sql);
}

class DocumentStore : public ::testing::Test {
protected:
    DocumentStore() {
        MakeFiles();
        ayar.epdb = kMaster;
        ayar.epdb2 = kTrans;
        b.AYAR.TARIH = "04.05.2016";
        b.AYAR.PLASKOD = "03";
        b.AMKOD = "00.120";
        b.AMAD = "KEMAL OZ";
        b.AMREF = "100";
        b.AMYENES = "0";
        b.AEFAT = "0";
        s.KAYITDURUM = 1;
    }

    // The day's two files, made anew with two items.
    void MakeFiles() {
        std::filesystem::remove_all(sides.Terminal() / "Vorka");
        std::filesystem::create_directories(sides.Terminal() / "Vorka");
        for (const char* file : {kMaster, kTrans}) {
            TSqliteDatabase db(file, TSqliteDatabase::CreateWhenMissing);
            RunTabloOlustur1(db);
            RunTabloOlus11(db);
            db.Execute("insert into HSTOK (MREF, M1KEY, S3MEVCUT) values (1, '01.100', 50), (2, '0777', 100)");
        }
    }

    // The document's lines, as (code, ref, quantity) at 10 each, with its totals: the lines before
    // removed and these added, as the salesman does, so that the reopened document's codes (SKOD2) stay.
    void Lines(const std::vector<std::tuple<std::string, int, double>>& lines) {
        for (int k = 1; k <= b.SATSAY(); ++k) b.Remove(k);
        b.Compact(true, nullptr);
        for (const auto& [code, ref, qty] : lines) {
            handheld_document::DocumentLine l;
            l.SKOD = code;
            l.SREF = ref;
            l.SBIR = "ADET";
            l.SMIK = qty;
            l.SFIY = 10;
            l.SKDOR = 18;
            b.Add(l);
        }
        b.BELGE_HESAPLA();
    }

    // Reopened as the document list does: the stored number, key, type code and codes of the lines.
    void Reopen(int number, int key, int type) {
        s.KAYITDURUM = 2;
        s.ESKINO = number;
        s.ESKIINC = key;
        s.ESKIEFAT = type;
        s.ESKIKOD = b.AMKOD;
        s.ESKISAAT = "09:15";
        s.ESKISAY = b.SATSAY();
        testsupport::LoadAgain(b);
        b.BTIP = type;
    }

    handheld_storage::StoreResult Store() { return handheld_storage::BELGE_KAYDET(b, ayar, s); }

    // The same rows from both files (the reserved stock aside, which only the master-data file keeps).
    std::vector<std::string> Both(const std::string& sql, int columns) {
        const std::vector<std::string> master = Rows(kMaster, sql, columns);
        EXPECT_EQ(Rows(kTrans, sql, columns), master) << sql;
        return master;
    }

    std::string Reserved(const std::string& code) {
        return Scalar(kMaster, "select S3MEVCUT4 from HSTOK where M1KEY=" + SqlQuote(code));
    }

    // Every row the storage touches in both files, to see that a refused write changed none.
    std::string Snapshot() {
        std::string all;
        for (const char* file : {"dbvorka3", "dbhar3"})
            for (const char* table : {"FHARIN", "FHAR", "TFHARIN", "TFHAR", "HSTOK"})
                all += std::string(file) + "." + table + ":\n" +
                       testsupport::TableRows(sides.Terminal() / "Vorka" / file, table);
        return all;
    }

    testsupport::Sides sides{files::Side::Terminal};
    testsupport::ScopedInstantClock clock;
    DaySettings ayar;
    TBelge b;
    handheld_storage::DocumentState s;
};

TEST_F(DocumentStore, NewDocumentGoesIntoBothFilesOnceAndNeedsItsCustomer) {
    Lines({{"01.100", 1, 2}, {"0777", 2, 3}});
    b.SetNumber(" 0042 ");
    b.SetPayment(" S");
    b.SetPaymentDays(" 15 ");
    const auto r = Store();
    ASSERT_EQ(r.outcome, StoreOutcome::Stored);
    EXPECT_EQ(r.number, "42");
    EXPECT_EQ(r.days, "15");
    EXPECT_EQ(Both("select FININC, FINIRS, FINMUSKOD, FINMUSREF, FINSVSAAT, FINADET, FINOTP, FINOGN, FINNET, "
                   "FINEFAT from FHARIN", 10),
              (std::vector<std::string>{"1|42|00.120|100|10:30|2|1|15|59.0|0"}));
    EXPECT_EQ(Both("select FINC, FSIRA, FIRSNO, FSTKKOD, FSTKREF, FMIK, FNET from FHAR order by FINC", 7),
              (std::vector<std::string>{"1|1|42|01.100|1|2.0|23.6", "2|2|42|0777|2|3.0|35.4"}));
    EXPECT_EQ(Reserved("01.100"), "2.0");
    EXPECT_EQ(Scalar(kTrans, "select S3MEVCUT4 from HSTOK where M1KEY='01.100'"), "0.0");
    EXPECT_EQ(b.AKTUTTXT, "59");
    EXPECT_EQ(b.NOSEC, 0);

    // The same number, date and type again: refused before anything is written.
    const auto again = Store();
    EXPECT_EQ(again.outcome, StoreOutcome::AlreadyStored);
    EXPECT_EQ(b.NOSEC, 1200);
    EXPECT_EQ(Both("select count(*) from FHAR", 1), (std::vector<std::string>{"2"}));

    b.AMREF = "0";
    EXPECT_EQ(Store().outcome, StoreOutcome::NoCustomer);
    EXPECT_EQ(Both("select count(*) from FHARIN", 1), (std::vector<std::string>{"1"}));
}

TEST_F(DocumentStore, AReopenedDocumentReplacesItsOwnLinesAndIsDeletedAloneWithItsReservedStock) {
    // An invoice and a waybill of one customer under the same number: their lines differ only by type.
    b.SetNumber("9");
    Lines({{"01.100", 1, 2}, {"0777", 2, 3}});
    ASSERT_TRUE(Store().Done());
    b.BTIP = 50;
    Lines({{"0777", 2, 1}});
    ASSERT_TRUE(Store().Done());

    // The invoice reopened: the milk removed, the bread changed.
    b.BTIP = 0;
    Lines({{"01.100", 1, 2}, {"0777", 2, 3}});
    Reopen(9, 1, 0);
    Lines({{"0777", 2, 5}});
    ASSERT_TRUE(Store().Done());
    EXPECT_EQ(Both("select FININC, FINIRS, FINEFAT, FINSVSAAT, FINADET from FHARIN order by FININC", 5),
              (std::vector<std::string>{"1|9|0|09:15|1", "2|9|50|10:30|1"}));
    EXPECT_EQ(Both("select FINC, FSTKKOD, FMIK, FEFAT from FHAR order by FINC", 4),
              (std::vector<std::string>{"3|0777|1.0|50", "4|0777|5.0|0"}));
    EXPECT_EQ(Reserved("01.100"), "0.0");
    EXPECT_EQ(Reserved("0777"), "6.0");

    s.ESKISAY = 1;
    testsupport::LoadAgain(b);  // the code as loaded: 0777
    ASSERT_TRUE(handheld_storage::BELGE_SIL(b, ayar, s).Done());
    EXPECT_EQ(Both("select FININC, FINEFAT from FHARIN", 2), (std::vector<std::string>{"2|50"}));
    EXPECT_EQ(Both("select FINC, FEFAT from FHAR", 2), (std::vector<std::string>{"3|50"}));
    EXPECT_EQ(Reserved("0777"), "1.0");
}

TEST_F(DocumentStore, ARefusedWriteSaysWhyAndLeavesBothFilesAsTheyWere) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* cause;
        bool deleteRefused;
    } cases[] = {
        {"the transaction file lacks FHAR", [] { Exec(kTrans, "drop table FHAR"); }, "has no table FHAR", true},
        {"the master-data file lacks HSTOK", [] { Exec(kMaster, "drop table HSTOK"); }, "has no table HSTOK", true},
        // Refused after the master-data file took the header and a line: rolled back there too.
        {"the transaction file holds the next line key",
         [] { Exec(kTrans, "insert into FHAR (FINC, FIRSNO, FSTKKOD) values (2, 555, 'X')"); },
         "UNIQUE constraint failed: FHAR.FINC", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same start for each case: one document stored and reopened, then the files spoilt.
        MakeFiles();
        s = {};
        s.KAYITDURUM = 1;
        b.SetNumber("5");
        Lines({{"01.100", 1, 2}});
        ASSERT_TRUE(Store().Done());
        Reopen(5, 1, 0);
        c.spoil();
        const std::string before = Snapshot();

        b.NOSEC = 7;
        Lines({{"0777", 2, 3}, {"01.100", 1, 1}});
        const auto r = Store();
        EXPECT_EQ(r.outcome, StoreOutcome::Refused);
        ASSERT_TRUE(r.cause.has_value());
        EXPECT_NE(std::string(r.cause->what()).find(c.cause), std::string::npos) << r.cause->what();
        EXPECT_EQ(r.number, "5") << "the number as it was to be written, for the screen";
        EXPECT_EQ(b.NOSEC, 0);
        EXPECT_EQ(Snapshot(), before);

        const auto d = handheld_storage::BELGE_SIL(b, ayar, s);
        EXPECT_EQ(d.outcome, c.deleteRefused ? StoreOutcome::Refused : StoreOutcome::Stored);
        if (c.deleteRefused) {
            EXPECT_EQ(Snapshot(), before);
        }
    }
}

}  // namespace
