// What the review load and the posting read of a firm's history, and that the narrower reads still find
// every earlier row they must: a copy of another type's number, a copy under the salesman's marks, one an
// earlier version wrote above them or under a key given again, a document without a terminal date.
#include <gtest/gtest.h>

#include <map>

#include "desktop/exchange/posting_rows.h"
#include "tests/desktop/posting/posting_fixture.h"

namespace {

// The firm's tables of its history, as the server names them.
const char* const kHistoryTables[] = {"FHARIN", "FHAR", "HAR", "VORKA_AKTARILAN"};
// The tables the postings below write, by their keys.
const std::map<std::string, std::string> kKeys = {{"FHARIN", "FININC"}, {"FHAR", "FINC"}, {"HAR", "HINC"}, {"HPLAN", "MREF"}};

class HistoryTest : public PostingTest {
public:
    HistoryTest() {
        for (const auto& [table, key] : kKeys) before_[table] = One("Select Max(" + key + ") from " + table);
    }

    // The firm as it was before the test wrote anything, the window closed.
    void TakeBack() {
        for (const auto& [table, key] : kKeys) db.Execute("Delete from " + table + " where " + key + ">" + before_[table]);
        db.Execute(std::string("Drop table if exists ") + posting::kIdentityTable);
        win.reset();
    }

    // `days` days before the day's documents (back from 31 January 2025), thirty headers a day with a line
    // and a ledger row each: ten of salesman 2's batch (their identity rows as this version writes them, a
    // collection a day with its own), ten of salesman 3's, ten of the office's; numbered on from day to day
    // in series of their own, of the day's customers among others. Keys from 10000 up.
    void Grow(int days) {
        const std::string rows =
            " from (Select seq, Date_sub('2025-01-31', interval (seq-1) div 30 day) as d, (seq-1) mod 30 as k from "
            "seq_1_to_" + std::to_string(days * 30) + ") g";
        db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINFATAR,FINSVTR,FINKYIL,FINKAY,FINKGUN,"
                   "FINKAY9,FINKULNO,FINHIZEM,FINKHD,FINCARI,FINKCARI,FINSTK,FINMG,FINNET,FIN3) Select 10000+seq, 120, "
                   "case when k<10 then 1000 when k<20 then 2000 else 5000 end+seq, 1+seq mod 3, d, d, d, Year(d), "
                   "Month(d), Day(d), Month(d), case when k<10 then 2 when k<20 then 3 else 0 end, 1, 1, 1, 1, 1, 1, "
                   "10+seq mod 90, case when k<10 then 30302 when k<20 then 30303 else 0 end" + rows);
        db.Execute("Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FSTKREF,FKTAR,FKYIL,FKAY,FKGUN,FKAY9,FKULNO,FHIZEM,"
                   "FSTK,FCARI,FMIK,FFIY,FTUT,FNET,FNN3) Select FININC, 120, FINIRS, 1, FINMUS, 1001, FINKTAR, "
                   "FINKYIL, FINKAY, FINKGUN, FINKAY9, FINKULNO, 1, 1, 1, 1, FINNET, FINNET, FINNET, FIN3 from FHARIN "
                   "where FININC>10000");
        const std::string collection = "FIN3=30302 and FINIRS mod 10=0";
        db.Execute("Insert into HAR (HINC,HESREF,HTAR,HTYIL,HTAY,HTGUN,HTAY9,HIS,HMIKFTP,HMIKFNO,HCARI,HKULNO,HBELNO,"
                   "HBORC,HALCK,HNM3) Select FININC, FINMUS, FINKTAR, FINKYIL, FINKAY, FINKGUN, FINKAY9, case when " +
                   collection + " then 'TK' else 'FT' end, case when " + collection + " then 0 else 120 end, FINIRS, "
                   "1, FINKULNO, case when " + collection + " then FINIRS else '' end, case when " + collection +
                   " then 0 else FINNET end, case when " + collection + " then FINNET else 0 end, FIN3 from FHARIN "
                   "where FININC>10000");
        db.Execute(posting::CreateIdentityTable());
        db.Execute(std::string("Insert into ") + posting::kIdentityTable +
                   " (VTABLO,VREF,VGUN,VNO) Select 'FHARIN', FININC, Year(FINKTAR)*10000+Month(FINKTAR)*100+"
                   "Day(FINKTAR), FINIRS from FHARIN where FININC>10000 and FIN3<>0 union all Select 'HAR', HINC, "
                   "Year(HTAR)*10000+Month(HTAR)*100+Day(HTAR), HBELNO from HAR where HINC>10000 and HIS='TK'");
    }

    // The rows the server has read of each history table of the firm so far (information_schema's table
    // statistics, kept while userstat is on).
    std::map<std::string, long long> Read() {
        std::map<std::string, long long> read;
        for (const char* t : kHistoryTables) read[t] = 0;
        for (const auto& row : Query("Select Upper(TABLE_NAME), ROWS_READ from information_schema.TABLE_STATISTICS "
                                     "where TABLE_SCHEMA=" + db.Connection().Quote(db.Name()),
                                     2))
            if (read.count(row[0])) read[row[0]] = std::stoll(row[1]);
        return read;
    }

    struct Reads {
        std::map<std::string, long long> load, posting;
    };
    // The firm grown by `days`, the day posted once (the salesman's first posting, which reads his rows
    // once); then what a load of the day and its posting again read.
    Reads OnAFirmOf(int days) {
        Grow(days);
        Load();
        Post();
        const auto before = Read();
        Load();
        const auto loaded = Read();
        Post();
        const auto posted = Read();
        Reads r;
        for (const char* t : kHistoryTables) {
            r.load[t] = loaded.at(t) - before.at(t);
            r.posting[t] = posted.at(t) - loaded.at(t);
        }
        return r;
    }

    // The fixture's day, or the same numbers in the file of another day (every date of it `date`).
    void LoadDay(int dateSource, const std::string& date = "", std::vector<std::string> extra = {}) {
        Open();
        d.Choose(*win->Ctar, dateSource);
        if (!date.empty())
            for (const char* table : {"FHARIN set FINKTAR", "FHAR set FKTAR", "FDEKONT set THTAR", "TFHARIN set FINKTAR",
                                      "TFHAR set FKTAR"})
                extra.push_back(std::string("update ") + table + "='" + date + "'");
        Load(extra);
    }
    std::vector<std::int64_t> BatchCounts() {
        return {Count("FHARIN where FIN3=30302 and FINFTIP in (120, 21)"), Count("FHAR where FNN3=30302 and FTIP in (120, 21)"),
                Count("FHARIN where FIN3=30302 and FINFTIP in (140, 40)"), Count("FHAR where FNN3=30302 and FTIP in (140, 40)"),
                Count("HAR where HNM3=30302 and HIS='FT'"), Count("HAR where HNM3=30302 and HIS='TK'")};
    }

private:
    std::map<std::string, std::string> before_;
};

// On a firm that has posted ten times as many days before, the review load and the posting read no more
// rows of the firm's tables than on the younger one: every read goes through an index to the day's
// documents, customers, numbers and the rows written since the salesman's last posting (the day's own
// copies here, which the posting replaces, its request's lines among them).
TEST_F(HistoryTest, TheReviewAndThePostingReadTheDaysRowsWhateverTheFirmPostedBefore) {
    db.Execute("Set global userstat=1");
    const Reads young = OnAFirmOf(20);
    TakeBack();
    const Reads old = OnAFirmOf(200);
    for (const char* t : kHistoryTables) {
        SCOPED_TRACE(t);
        EXPECT_LE(old.load.at(t), young.load.at(t) + 10) << "the load";
        EXPECT_LE(old.posting.at(t), young.posting.at(t) + 10) << "the posting";
    }
}

// The headers of another batch under the file's numbers are asked for by the type each document is written
// under: a return (21) takes a new number for a return of its number, customer and date, not for a sale's;
// a sale and a waybill (both written as sales) take one for a sale's, not for a return's; in the review and
// in the posting alike.
TEST_F(HistoryTest, ADocumentIsRenumberedForAnotherBatchsHeaderOfItsOwnTypeOnly) {
    const struct {
        const char* name;
        int heldType;      // another batch's header of the document's number, customer and date
        long long number;  // the document of the file
        int type;
        bool renumbered;
    } cases[] = {
        {"a return of the return's number", 21, 3, 21, true},
        {"a sale of the return's number", 120, 3, 21, false},
        {"a return of the sale's number", 21, 8, 120, false},
        {"a sale of the waybill's number", 120, 9, 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Return 3 is 01.003's of the 5th, sale 8 and waybill 9 01.001's of the 4th.
        const std::string customer = c.number == 3 ? "3" : "1", day = c.number == 3 ? "5" : "4";
        db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINNET,FIN3) "
                   "values (900," + std::to_string(c.heldType) + "," + std::to_string(c.number) + "," + customer +
                   ",'2025-02-0" + day + "',2025,2," + day + ",3,1,30303)");
        LoadDay(0);
        long long shown = -1;
        for (const desktop::DocumentEntry& b : win->batch.BELGE_TABLOSU)
            if (b.IRS == c.number && b.FTIP == c.type) shown = b.YENI_IRS;
        Post();
        const Rows written = Query("Select FINIRS from FHARIN where FIN3=30302 and FINFTIP=" + std::to_string(c.type) +
                                       " and FINMUS=" + customer + " and FINKGUN=" + day +
                                       (c.number == 3 ? "" : c.number == 9 ? " and FINHIZEM=101" : " and FINHIZEM=1"),
                                   1);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0][0] != std::to_string(c.number), c.renumbered) << written[0][0];
        EXPECT_EQ(shown != c.number, c.renumbered) << "the review's number " << shown;
        TakeBack();
    }
}

// Posted again after the salesman's next day, a day's copies lie under his marks, which that posting set on
// the rows it found: they are found through their identity rows all the same, their lines and their
// request's with them, and nothing is doubled. With "Aktarma Tarihi" at "İşlem Tarihinden" both files are
// posted on the 11th, and a sale whose terminal date is no date (no identity row) is found by its number on
// that date.
void PostADayAgainAfterTheNextDays(HistoryTest& t, int dateSource) {
    t.clock->now = {2025, 2, 11, 18, 0, 0, 0};
    const std::vector<std::string> undated = {
        "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINNET,FINEFAT) values "
        "(6,20,'01.001',1,'SAHIN GIDA','--',10,0)",
        "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FEFAT) values "
        "(108,1,20,'01.001',1,'P002',1002,'--',1,10,10,0)"};
    const std::vector<std::string> first = dateSource == 1 ? undated : std::vector<std::string>{};
    t.LoadDay(dateSource, "", first);
    t.Post();
    t.LoadDay(dateSource, "11.02.2025");
    t.Post();
    const std::vector<std::int64_t> both = t.BatchCounts();
    ASSERT_GT(std::stoll(t.One("Select Count(*) from VORKA_AKTARILAN where VTABLO='BELGE' and VNO>0")), 0)
        << "the next day's posting set the marks";
    t.LoadDay(dateSource, "", first);
    t.Post();
    EXPECT_EQ(t.BatchCounts(), both);
    EXPECT_EQ(t.Count("FHARIN where FIN3=30302 and FINIRS=20"), dateSource == 1 ? 1 : 0);
}

TEST_F(HistoryTest, ADayPostedAgainAfterTheNextDaysReplacesItsCopiesUnderTheMarks) {
    PostADayAgainAfterTheNextDays(*this, 0);
}

TEST_F(HistoryTest, ADayPostedAgainAfterTheNextDaysReplacesItsCopiesUnderTheMarksWithTheOperationDate) {
    PostADayAgainAfterTheNextDays(*this, 1);
}

// An earlier version's desktop posts a day's sale 8 after this version's postings set the salesman's marks
// (its header with the terminal date in FINSVTR and no identity row, a line of it): above the marks under
// new keys, or under keys given again once it deleted the rows above a key (an office entry's, written
// between two postings, the marked rows above it), which the marks' rows then read otherwise. Either way
// this version's posting of the day replaces the copy. The copy is told by an amount no posting writes (99).
TEST_F(HistoryTest, AnEarlierVersionsCopyWrittenAfterTheMarksIsReplaced) {
    for (const bool underTheMarks : {false, true}) {
        SCOPED_TRACE(underTheMarks ? "under keys given again" : "under new keys");
        LoadDay(0);
        Post();
        const std::string office = One("Select Max(FININC)+1 from FHARIN"), officeLine = One("Select Max(FINC)+1 from FHAR");
        db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINNET,FIN3) values (" +
                   office + ",120,5000,2,'2025-02-10',2025,2,10,10,0)");
        db.Execute("Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FKTAR,FKYIL,FKAY,FKGUN,FMIK,FNN3) values (" +
                   officeLine + ",120,5000,1,2,'2025-02-10',2025,2,10,1,0)");
        for (const char* day : {"11.02.2025", "12.02.2025"}) {
            LoadDay(0, day);
            Post();
        }
        ASSERT_GT(std::stoll(One("Select VNO from VORKA_AKTARILAN where VTABLO='BELGE'")), std::stoll(office));
        ASSERT_GT(std::stoll(One("Select VNO from VORKA_AKTARILAN where VTABLO='SATIR'")), std::stoll(officeLine));
        if (underTheMarks) {
            db.Execute("Delete from FHARIN where FININC>=" + office);
            db.Execute("Delete from FHAR where FINC>=" + officeLine);
        }
        const std::string header = underTheMarks ? office : One("Select Max(FININC)+1 from FHARIN");
        const std::string line = underTheMarks ? officeLine : One("Select Max(FINC)+1 from FHAR");
        db.Execute("Insert into FHARIN (FININC,FINFTIP,FINIRS,FINMUS,FINKTAR,FINKYIL,FINKAY,FINKGUN,FINKULNO,FINHIZEM,"
                   "FINNET,FINSVTR,FIN3) values (" + header + ",120,8,1,'2025-02-13',2025,2,13,2,1,99,'2025-02-13',30302)");
        db.Execute("Insert into FHAR (FINC,FTIP,FIRSNO,FSIRA,FMUSREF,FKTAR,FKYIL,FKAY,FKGUN,FKULNO,FHIZEM,FMIK,FNN3) "
                   "values (" + line + ",120,8,1,1,'2025-02-13',2025,2,13,2,1,99,30302)");
        LoadDay(0, "13.02.2025");
        Post();
        EXPECT_EQ(Count("FHARIN where FIN3=30302 and FINNET=99"), 0);
        EXPECT_EQ(Count("FHAR where FNN3=30302 and FMIK=99"), 0);
        EXPECT_EQ(Count("FHARIN where FIN3=30302 and FINIRS=8 and FINMUS=1 and FINKGUN=13"), 1);
        EXPECT_EQ(Count("FHAR where FNN3=30302 and FIRSNO=8 and FMUSREF=1 and FKGUN=13"), 1);
        TakeBack();
    }
}

}  // namespace
