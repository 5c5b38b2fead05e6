// New customers of the terminal into the business database's accounts, unless the code is taken.
#include <set>
#include <vector>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

std::string posting::NewCustomerQuery(const std::string& filter) {
    return "Select MREF, M1KEY, MHES1, MSERVIS, MODETIP, MODEGUN,   MADR1, MADR2, MILCE, MIL, MVDA, MVNO, MTCKM, MTEL1, "
           "MDIKKAT, MTEKEL  from HPLAN where MYENES=1 " + filter + " order by M1KEY ";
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
    const std::string sql = posting::NewCustomerQuery(MUSTERI_LISTESI);
    const std::string select = "Select MREF,M1KEY,MHES1 from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI);
    // The accounts of every code at once; the new ones go in one insert after the step's key is read.
    mysql::KeyRows accounts(&Mcn1(), select, "M1KEY", BIRIM_SART);
    {
        std::vector<std::string> codes;
        posting::EachRow(file, sql, [&](TSqliteQueryResults& q) { codes.push_back(q.FieldAsText(1)); });
        accounts.Load(codes);
    }
    std::set<std::string> written;  // folded
    posting::EachRow(file, sql, [&](TSqliteQueryResults& q) {
        const std::string code = q.FieldAsText(1);
        const std::string name = text::UpperCase(q.FieldAsText(2));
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

        SONINC_TIPI = 1;
        SONINC();
        GiveDocumentsTo(code, name, YENI_NO);
        // The account type the lookup above and the review's lookups ask for (2 in "ALIŞ"), so that the
        // customer is found, not written again, by the next posting and its documents are found too.
        posting::InsertRow s(posting::CustomerColumns());
        s.Add("MREF", YENI_NO).Add("M1MS", 1).Add("MTIP1", HESAP_TIPI).AddText("M1KEY", code).AddText("MHES1", name);
        // The address and the tax office in upper case (the file's columns 6 to 10), the numbers as they are
        // (11 to 13).
        int column = 6;
        for (const char* c : {"MADR1", "MADR2", "MILCE", "MIL", "MVDA"}) s.AddText(c, text::UpperCase(q.FieldAsText(column++)));
        for (const char* c : {"MVNO", "MTCKM", "MTEL1"}) s.AddText(c, q.FieldAsText(column++));
        s.AddText("MDIKKAT", text::UpperCase(q.FieldAsText(14)))
            .AddText("MTEKEL", q.FieldAsText(15))
            .Add("MSERNO", q.FieldAsInteger(3))
            .Add("MKLAS", 0);
        customers_.Add(s.Head(), s.Values(), record_);
        if (!holdRows_) customers_.Flush();  // without a transaction each customer stands alone
        written.insert(Folded(code));
        KeyWritten("HPLAN", YENI_NO);
        ++r_.MUSTERI_SAYISI;
        Progress("  Yeni Hesap  YAZ : " + code + "   " + name);
    });
    customers_.Flush();
}
