#pragma once
// The posting of a reviewed day, driven as the operator does it: the day is loaded by a run of the
// import window and posted with AKTAR; the rows are read back from the server.
#include <string>
#include <vector>

#include "tests/desktop/import/import_fixture.h"

class PostingTest : public ImportTest {
public:
    static constexpr const char* kConfirm = "AKTARILACAK";

    // The day of salesman 2 with the extra statements, loaded by a run without copying.
    void Load(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> day = Day();
        day.insert(day.end(), extra.begin(), extra.end());
        MakeTerminalFile(Gelen("dbvorka2"), day);
        if (!win) Open();
        if (win->PanKon->Visible()) d.Click(*win->KonCIK);  // a posting that failed left the review open
        ChooseSalesman(2);
        if (win->RCK1->Checked()) d.Click(*win->RCK1);  // off: no copy, no backup
        Run();
        ASSERT_TRUE(win->PanKon->Visible());
    }

    // AKTAR on page SATIŞ, confirmed; the reports of documents the review does not know, then the closing
    // message.
    void Post(bool unknownHeader = true, bool unknownLine = true) {
        d.ExpectMessageContaining(kConfirm, ui::Answer::Yes);
        if (unknownHeader) d.ExpectMessageContaining("KANUM >> FATURA UST");
        if (unknownLine) d.ExpectMessageContaining("KANUM >> FATURA DETAY");
        d.ExpectMessageContaining("VERiLER  AKTARILDI");
        d.Click(*win->KONAKTAR);
    }

    std::string One(const std::string& sql) { return db.Scalar(sql); }
    Rows Query(const std::string& sql, int columns) {
        Rows rows;
        mysql::Query q(&db.Connection());
        q.SetSQL(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            std::vector<std::string> row;
            for (int c = 0; c < columns; ++c) row.push_back(q.Fields(c).AsString());
            rows.push_back(row);
        }
        return rows;
    }
    std::int64_t Count(const std::string& where) { return db.Count(where); }
};
