// The lists' rows and totals alone, read from a real master-data file without a form: what the form
// tests cannot tell apart on the screen (every payment type, types of no total, the product cap) and a
// day with nothing in it.
#include <gtest/gtest.h>

#include <string>

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"
#include "handheld/lists/collection_rows.h"
#include "handheld/lists/customer_rows.h"
#include "handheld/lists/detail_rows.h"
#include "handheld/lists/list_rules.h"
#include "handheld/lists/product_rows.h"
#include "handheld/lists/sales_rows.h"
#include "handheld/lists/stock_rows.h"
#include "tests/support/sides.h"

namespace {

using namespace handheld_lists;

class ListRows : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(sides_.Terminal() / "Vorka");
        ayar_.epdb = "\\Vorka\\dbvorka5";
        TSqliteDatabase db(ayar_.epdb, TSqliteDatabase::CreateWhenMissing);
        RunTabloOlustur1(db);
        RunTabloOlus11(db);
    }
    void Sql(const std::string& sql) const {
        TSqliteDatabase db(ayar_.epdb);
        db.Execute(sql);
    }
    testsupport::Sides sides_{files::Side::Terminal};
    DaySettings ayar_;
};

TEST_F(ListRows, SalesTotalEveryPaymentTypeAndListOnlyTheNumberedDocuments) {
    // finotp 0..4, then 9 (counts as a promissory note); a waybill (50) is listed, a return (60) is not.
    Sql("insert into FHARIN (FININC, FINIRS, FINMUSKOD, FINMUSAD, FINNET, FINOTP, FINEFAT) values "
        "(1, 11, 'K1', 'A', 10, 0, 0), (2, 12, 'K2', 'B', 20, 1, 0), (3, 13, 'K3', 'C', 30, 2, 0), "
        "(4, 0, 'K4', 'D', 40, 3, 0), (5, 15, 'K5', 'E', 50, 4, 50), (6, 16, 'K6', 'F', 60, 9, 0), "
        "(7, 17, 'K7', 'G', 70, 0, 60)");
    const SalesList list = ReadSales(*OpenMaster(ayar_), "", SalesOrder::ByNumber);
    ASSERT_EQ(list.rows.size(), 6u);
    EXPECT_EQ(list.totals.count, 6);
    EXPECT_DOUBLE_EQ(list.totals.sum, 210);
    const int counts[5] = {1, 2, 1, 1, 1};
    const double sums[5] = {10, 80, 30, 40, 50};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.totals.typeCount[i], counts[i]) << i;
        EXPECT_DOUBLE_EQ(list.totals.typeSum[i], sums[i]) << i;
    }
    EXPECT_EQ(list.rows.front().number, "0") << "by number";
    EXPECT_EQ(list.numbers, "11,12,13,15,16") << "a document without a number gives none";
}

TEST_F(ListRows, CollectionsOfAnUnknownTypeCountOverallButInNoType) {
    Sql("insert into FDEKONT (THINC, THNO, THTIP, THTUT, THMKOD, THMREF, THMAD, THYENES) values "
        "(1, 1, 0, 5, 'K1', 1, 'A', 0), (2, 2, 1, 6, 'K2', 2, 'B', 0), (3, 3, 2, 7, 'K3', 3, 'C', 0), "
        "(4, 4, 3, 8, 'K4', 4, 'D', 0), (5, 5, 4, 9, 'K5', 5, 'E', 1), (6, 6, 7, 100, 'K6', 6, 'F', 0), "
        "(0, 0, 0, 1000, 'K7', 7, 'G', 0)");
    const CollectionList report = ReadCollections(*OpenMaster(ayar_), {true, 0}, "");
    EXPECT_EQ(report.totals.count, 6) << "the report form leaves THINC 0 out";
    EXPECT_DOUBLE_EQ(report.totals.sum, 135);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(report.totals.typeCount[i], 1) << i;
        EXPECT_DOUBLE_EQ(report.totals.typeSum[i], 5 + i) << i;
    }
    EXPECT_EQ(report.rows.back().type, -1);
    EXPECT_EQ(CollectionLetter(-1), "n");
    EXPECT_EQ(report.rows[4].yenes, "") << "only the collections form reads THYENES";

    const CollectionList search = ReadCollections(*OpenMaster(ayar_), {false, 0}, "");
    EXPECT_EQ(search.totals.count, 7);
    EXPECT_EQ(search.rows[4].yenes, "1");
    EXPECT_EQ(ReadCollections(*OpenMaster(ayar_), {true, 3}, "").totals.count, 1) << "THTIP 2 alone";
}

TEST_F(ListRows, ProductsBeyondTheLastSlotAreLeftOut) {
    Sql("begin");
    for (int i = 1; i <= kMaxProducts + 1; ++i)
        Sql("insert into FHAR (FINC, FIRSNO, FMUSKOD, FSIRA, FSTKREF, FSTKKOD, FMIK, FNET, FEFAT) values (" +
            std::to_string(i) + ", 1, 'K', 1, " + std::to_string(i) + ", 'P" + std::to_string(10000 + i) +
            "', 1, 2, 0)");
    Sql("insert into FHAR (FINC, FIRSNO, FMUSKOD, FSIRA, FSTKREF, FSTKKOD, FMIK, FNET, FEFAT) values "
        "(9999, 1, 'K', 2, 1, 'P10001', 3, 4, 0)");
    Sql("commit");
    const ProductList list = SumProducts(ayar_, "");
    ASSERT_EQ(list.rows.size(), static_cast<size_t>(kMaxProducts));
    EXPECT_EQ(list.rows.front().code, "P10001");
    EXPECT_DOUBLE_EQ(list.rows.front().mik, 4) << "a code's lines are summed into its one slot";
    EXPECT_DOUBLE_EQ(list.rows.front().net, 6);
    EXPECT_EQ(list.rows.back().code, "P12000");
    EXPECT_DOUBLE_EQ(list.mik, kMaxProducts + 3);
    EXPECT_DOUBLE_EQ(list.net, 2 * kMaxProducts + 4);
}

TEST_F(ListRows, AnEmptyDayHasNoRowsAndZeroTotals) {
    auto db = OpenMaster(ayar_);
    const SalesList sales = ReadSales(*db, "", SalesOrder::ByName);
    EXPECT_TRUE(sales.rows.empty());
    EXPECT_EQ(sales.totals.count, 0);
    EXPECT_EQ(sales.numbers, "");
    EXPECT_TRUE(SumProducts(ayar_, "").rows.empty());
    const DetailList details = ReadDetails(ayar_, "");
    EXPECT_TRUE(details.documents.empty());
    EXPECT_EQ(details.net, 0);
    const StockList stock = ReadStock(*db, StockQuery::PrintedRemaining, "");
    EXPECT_TRUE(stock.rows.empty());
    EXPECT_EQ(stock.read, 0);
    EXPECT_TRUE(ReadCollections(*db, {false, 0}, "").rows.empty());
    int customerRows = 0;
    const CustomerTotals customers = CustomerReader(ayar_.epdb, 3, "").Read(
        CustomerColumns::Account, [&](std::vector<std::string>&&) { ++customerRows; });
    EXPECT_EQ(customerRows, 0);
    EXPECT_EQ(customers.count, 0);
    EXPECT_EQ(customers.total, 0);
    const DayTotals day = ReadDayTotals(ayar_);
    for (double s : day.sums) EXPECT_EQ(s, 0);
}

}  // namespace
