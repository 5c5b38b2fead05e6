// The posting's column maps: each insert's head and the order of its values come from its table's map,
// and the columns the check before the posting compares with the server's widths are those the maps mark.
#include <gtest/gtest.h>

#include <stdexcept>

#include "desktop/exchange/posting_columns.h"
#include "desktop/exchange/posting_rows.h"

TEST(ColumnMapTest, AnInsertTakesItsHeadAndTheOrderOfItsValuesFromItsTablesMap) {
    const posting::ColumnMap& identities = posting::IdentityColumns();
    posting::InsertRow s(identities);
    s.AddText("VTABLO", "HAR").AddKey("VREF", posting::kLedgerKeys, 41).Add("VGUN", 20250205).Add("VNO", 3);
    EXPECT_EQ(s.Statement(), "Replace into VORKA_AKTARILAN (VTABLO,VREF,VGUN,VNO) values ('HAR',41,20250205,3)");
    // Held, its key moves with its table's shift.
    long long shift[posting::kKeyTables] = {};
    shift[posting::kLedgerKeys] = 100;
    posting::HeldRows held;
    held.Add(s, "");
    std::string taken;
    held.Take(shift, [&](std::string_view row, const std::string&) { mysql::AppendRowText(taken, row); });
    EXPECT_EQ(taken, "('HAR',141,20250205,3)");

    // A value out of the map's order, one past its end, or a row missing a column is the program's fault.
    posting::InsertRow wrong(identities);
    EXPECT_THROW(wrong.Add("VREF", 1), std::logic_error);
    posting::InsertRow short_(identities);
    short_.AddText("VTABLO", "HAR");
    EXPECT_THROW(short_.Row(), std::logic_error);
    EXPECT_THROW(s.Add("VNO", 4), std::logic_error);

    // A request document names its second depot; a document does not.
    const posting::ColumnMap& headers = posting::HeaderColumns();
    EXPECT_EQ(headers.Of(posting::kRequestInsert).size(), headers.Of(posting::kDocumentInsert).size() + 1);
    EXPECT_NE(headers.Head(posting::kRequestInsert).find(",findepno,findepno1,finpesinc,"), std::string::npos);
    EXPECT_NE(headers.Head(posting::kDocumentInsert).find(",findepno,finpesinc,"), std::string::npos);
    EXPECT_EQ(posting::LineColumns().Of(posting::kDocumentInsert).size(), 59u);
    EXPECT_EQ(posting::LedgerColumns().Of(posting::kDocumentInsert).size(), 45u);
}

TEST(ColumnMapTest, TheTerminalsTextsAreTheColumnsTheMapsMark) {
    EXPECT_EQ(posting::HeaderColumns().TerminalTexts(), (std::vector<std::string>{"FHARIN.FINYUKNO"}));
    EXPECT_EQ(posting::LineColumns().TerminalTexts(), (std::vector<std::string>{"FHAR.FBR", "FHAR.FYUKNO"}));
    EXPECT_EQ(posting::LedgerColumns().TerminalTexts(), (std::vector<std::string>{"HAR.HACIK", "HAR.HCSNO", "HAR.HYUKNO"}));
    EXPECT_EQ(posting::CustomerColumns().TerminalTexts().size(), 12u);
    EXPECT_TRUE(posting::IdentityColumns().TerminalTexts().empty());
}
