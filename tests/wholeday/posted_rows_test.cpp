// The comparison of what a posting wrote (testsupport::Contents): keys are compared by what they relate,
// so a posting that puts a line under another header, or points a header or a ledger row at another
// document, does not compare as the same, and one that only gives other key values does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/exchange/posting_rows.h"
#include "tests/support/business_db.h"

namespace {

// Two invoices of CAGLAR MARKET: the first paid in cash (its FINPESINC names its cash receipt), two lines
// and one; the ledger rows of both and the cash receipt; the repost identities of both headers.
const char* const kPosted[] = {
    "Insert into FHARIN (FININC, FINFTIP, FINIRS, FINMUS, FINKTAR, FINKULNO, FINHIZEM, FINNET, FINPESINC, FINOTP, "
    "FIN3) values (1, 120, 1, 2, '2025-02-10', 1, 1, 100, 502, 0, 30301), "
    "(2, 120, 2, 2, '2025-02-10', 1, 1, 100, 0, 1, 30301)",
    "Insert into FHAR (FINC, FTIP, FIRSNO, FSIRA, FMUSREF, FSTKREF, FHIZEM, FKULNO, FKTAR, FMIK, FNET, FNN3) values "
    "(201, 120, 1, 1, 2, 1001, 1, 1, '2025-02-10', 10, 50, 30301), "
    "(202, 120, 1, 2, 2, 1002, 1, 1, '2025-02-10', 5, 50, 30301), "
    "(203, 120, 2, 1, 2, 1001, 1, 1, '2025-02-10', 20, 100, 30301)",
    "Insert into HAR (HINC, HESREF, HTAR, HIS, HMIKFTP, HMIKFNO, HBORC, HALCK, HNM3) values "
    "(501, 2, '2025-02-10', 'FT', 120, 1, 100, 0, 30301), "
    "(502, 2, '2025-02-10', 'T6', 801, 1, 0, 100, 30401), "
    "(503, 2, '2025-02-10', 'FT', 120, 2, 100, 0, 30301)",
    "Insert into VORKA_AKTARILAN (VTABLO, VREF, VGUN, VNO) values ('FHARIN', 1, 20250210, 5), ('FHARIN', 2, 20250210, 6)",
};

TEST(PostedRows, ComparedByWhatTheirKeysRelate) {
    testsupport::BusinessDb db({}, false);
    db.Execute(posting::CreateIdentityTable());
    for (const char* sql : kPosted) db.Execute(sql);
    const std::vector<std::string> posted = testsupport::Contents(db.Connection());

    const struct {
        const char* what;
        std::vector<std::string> change;
        bool same;
    } cases[] = {
        {"every key another value, the references with them",
         {"Update FHARIN set FININC=FININC+1000, FINPESINC=if(FINPESINC=0, 0, FINPESINC+1000)",
          "Update FHAR set FINC=FINC+1000", "Update HAR set HINC=HINC+1000", "Update VORKA_AKTARILAN set VREF=VREF+1000"},
         true},
        {"the second line of invoice 1 under invoice 2", {"Update FHAR set FIRSNO=2 where FINC=202"}, false},
        {"invoice 1 naming the ledger row of invoice 2 as its cash receipt",
         {"Update FHARIN set FINPESINC=503 where FININC=1"},
         false},
        {"invoice 1 naming a cash receipt that is not there", {"Delete from HAR where HINC=502",
                                                              "Insert into HAR (HINC, HESREF, HTAR, HIS, HMIKFTP, "
                                                              "HMIKFNO, HALCK, HNM3) values (504, 2, '2025-02-10', "
                                                              "'T6', 801, 1, 100, 30401)"},
         false},
        {"the ledger row of invoice 1 for invoice 2", {"Update HAR set HMIKFNO=2 where HINC=501"}, false},
        {"the terminal's numbers of the two invoices swapped",
         {"Update VORKA_AKTARILAN set VNO=11-VNO where VTABLO='FHARIN'"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute("Start transaction");
        for (const std::string& sql : c.change) db.Execute(sql);
        const std::vector<std::string> changed = testsupport::Contents(db.Connection());
        db.Execute("Rollback");
        EXPECT_EQ(changed == posted, c.same);
    }
    EXPECT_EQ(testsupport::Contents(db.Connection()), posted);
}

}  // namespace
