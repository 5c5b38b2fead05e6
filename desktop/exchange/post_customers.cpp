// New customers of the terminal into the business database's accounts, unless the code is taken.
#include <set>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

std::vector<posting::ColumnText> posting::NewCustomerTexts(TSqliteRow& q) {
    std::vector<ColumnText> texts{{"M1KEY", q.Text("M1KEY")}, {"MHES1", text::UpperCase(q.Text("MHES1"))}};
    // The address, the tax office and the note in upper case, the numbers as they are.
    for (const char* c : {"MADR1", "MADR2", "MILCE", "MIL", "MVDA"}) texts.push_back({c, text::UpperCase(q.Text(c))});
    for (const char* c : {"MVNO", "MTCKM", "MTEL1"}) texts.push_back({c, q.Text(c)});
    texts.push_back({"MDIKKAT", text::UpperCase(q.Text("MDIKKAT"))});
    texts.push_back({"MTEKEL", q.Text("MTEKEL")});
    return texts;
}

// The day's documents of a customer the server did not know when the day was loaded go with the customer
// this posting makes: a sale to a shop made on the terminal is posted with the shop, not left for a
// second posting of the same batch to add.
void Posting::GiveDocumentsTo(const std::string& code, const std::string& name, long long key) {
    for (DocumentEntry& b : BELGE_TABLOSU) {
        if (b.MUSKOD != code || !b.YENI_MUSTERI) continue;
        b.MUSREF = key;
        if (b.AD.empty()) b.AD = name;
    }
}

namespace {

// Coarser than the server's collation on a code: a code that folds like one written by this step may be
// that customer on the server.
std::string Folded(std::string code) {
    while (!code.empty() && code.back() == ' ') code.pop_back();
    return text::UpperCase(code);
}

}  // namespace

void Posting::PostNewCustomers() {
    TSqliteDatabase& file = TerminalFile();
    const std::string sql = terminal_tables::NewCustomers(MUSTERI_LISTESI);
    const std::string select = "Select MREF,M1KEY,MHES1 from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI);
    // The accounts of every code at once; the new ones go in one insert after the step's key is read.
    mysql::KeyRows accounts(&Mcn1(), select, "M1KEY", BIRIM_SART);
    {
        std::vector<std::string> codes;
        posting::EachRow(file, sql, [&](TSqliteQueryResults& q) { codes.push_back(q.Text("M1KEY")); });
        accounts.Load(codes);
    }
    std::set<std::string> written;  // folded
    posting::EachRow(file, sql, [&](TSqliteQueryResults& q) {
        const std::vector<posting::ColumnText> texts = posting::NewCustomerTexts(q);
        const std::string& code = texts[0].value;
        const std::string& name = texts[1].value;
        NowAt(text::W("Yeni Müşteri"), "", code, name);
        Progress("  Yeni Hesap  OKU : " + code + "   " + name);
        long long known = 0;
        if (written.count(Folded(code))) {
            // Maybe the customer just written: asked of the server, which holds it now.
            customers_.Flush();
            const bool exists = OpenAndFind(Qm1, select + " and M1KEY=" + Literal(code) + BIRIM_SART);
            // The account whose code is the terminal's byte for byte, before one the collation holds equal.
            if (exists) Qm1.Locate("M1KEY", code);
            known = exists ? Qm1.FieldByName("MREF").AsInteger() : 0;
            Qm1.Close();
        } else if (const mysql::Query* a = accounts.Find(code)) {
            known = a->FieldByName("MREF").AsInteger();
        }
        if (known != 0) {
            GiveDocumentsTo(code, name, known);
            return;
        }

        const long long key = SONINC(kCustomerKey);
        GiveDocumentsTo(code, name, key);
        // The account type the lookup above and the review's lookups ask for (2 in "ALIŞ"), so that the
        // customer is found, not written again, by the next posting and its documents are found too.
        posting::InsertRow s(posting::CustomerColumns());
        s.Add("MREF", key).Add("M1MS", 1).Add("MTIP1", HESAP_TIPI);
        for (const posting::ColumnText& t : texts) s.AddText(t.column, t.value);
        s.Add("MSERNO", q.Integer("MSERVIS")).Add("MKLAS", 0);
        customers_.Add(s.Head(), s.Values(), record_);
        if (!holdRows_) customers_.Flush();  // without a transaction each customer stands alone
        written.insert(Folded(code));
        KeyWritten("HPLAN", key);
        ++r_.MUSTERI_SAYISI;
        Progress("  Yeni Hesap  YAZ : " + code + "   " + name);
    });
    customers_.Flush();
}
