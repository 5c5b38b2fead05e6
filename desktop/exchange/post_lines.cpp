// Document lines of the terminal file into FHAR, with the customer and product keys of the server.
#include <vector>

#include "desktop/exchange/ncev.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

namespace {

// The lines in the order the line step writes them (document number, line number; among equals the file's
// order, which SQLite's sort keeps): the row ids sorted alone, then the rows by their ids, each run of
// consecutive ids (a document's lines, as a terminal writes them) read in one pass. Sorting the rows
// whole, fifty columns each, cost more than reading them.
template <class Fn>
void EachLineInOrder(TSqliteDatabase& file, const std::string& filter, Fn fn) {
    std::vector<long long> ids;
    posting::EachRow(file, terminal_tables::LineIds(filter), [&](TSqliteQueryResults& q) { ids.push_back(q.Integer("id")); });
    TSqliteStatement lines(file, terminal_tables::LinesBetweenIds());
    for (std::size_t from = 0; from < ids.size();) {
        std::size_t to = from + 1;
        while (to < ids.size() && ids[to] == ids[to - 1] + 1) ++to;
        lines.BindInteger(1, ids[from]);
        lines.BindInteger(2, ids[to - 1]);
        lines.RunChecked();
        for (; !lines.Eof(); lines.Next()) fn(lines);
        lines.Reset();
        from = to;
    }
}

}  // namespace

void Posting::PostLines() {
    const int unit = choices.ANA.AKTIF_BIRIM;
    // What all the lines of a document share, worked out at its first line: its record, its progress
    // texts and its load code; and of a date its parts and literal.
    int named = 0;
    std::string reading, writing, lot;
    std::string dateText;
    posting::RecordDate t;
    EachLineInOrder(
        TerminalFile(), SATIR_LISTESI,
        [&](TSqliteStatement& q) {
            const std::string code = q.Text("fmuskod");
            const long long number = q.Integer("firsno");
            const long long efat = q.Integer("fefat");
            const int type = efat >= 50 ? static_cast<int>(efat) : 0;
            const int ftip = type == 60 ? 21 : TIP1;

            std::string date = q.Text("fktar");
            date = choices.DocumentDate(date);

            // The document's entry by the customer's code, as the header step finds it: the lines go
            // with their header (its customer, its number) or, like it, not at all.
            BELGE_SIRA = FindDocument(date, code, number, ftip, type);
            if (BELGE_SIRA == 0) {
                r_.BILDIRIMLER.push_back("KANUM >> FATURA DETAY  : SECILI AKDAX BULUBAMADI \r\n\r\nKOD : " + code +
                                      "  \r\n\r\n" + "TAR : " + date + "   IRS NO : " + std::to_string(number) +
                                      "    INX : " + std::to_string(ftip));
                return;
            }
            const DocumentEntry& b = BELGE_TABLOSU[BELGE_SIRA - 1];
            const long long key = b.MUSREF;
            const int efatura = b.EFATURA;
            // A document written under a new number (the server held the terminal's) takes its lines along.
            const long long posted = b.YAZILAN_IRS > 0 ? b.YAZILAN_IRS : number;
            // The lines of the document before go out first, while the failure message still names it.
            if (BELGE_SIRA != linesDocument_ && !holdRows_) lines_.Flush();
            linesDocument_ = BELGE_SIRA;
            if (BELGE_SIRA != named) {
                // The entry is the document's: its kind, number, customer and name are the line's.
                named = BELGE_SIRA;
                NowAt(DocumentKind(type), std::to_string(number), code, b.AD);
                reading = "  Fatura DETAY OKU : " + std::to_string(number) + " " + b.AD;
                writing = "  Fatura DETAY YAZ : " + std::to_string(number) + " " + b.AD;
                lot = b.LOT;
            }
            lastDate_ = date;
            if (date != dateText) {
                t = posting::ReadDate(date, PRYIL);
                dateText = date;
            }

            const ServerProduct& u = FindProduct(q.Text("fstkkod"));
            const long long product = u.MREF, productType = u.MTIP1;

            const double qty = q.Float("fmik");
            Progress(reading);
            const long long lineKey = SONINC(kLineKey);

            posting::InsertRow s(posting::LineColumns());
            s.AddKey("finc", posting::kLineKeys, lineKey)
                .Add("ftip", ftip)
                .Add("firsno", posted)
                .Add("fsira", q.Integer("fsira"))
                .Add("ftip3", efatura)
                .Add("flotno", 0)
                .Add("fmusref", key)
                .Add("fstkref", product)
                .Add("Fhizem", b.ISLEM)
                .Add("fkulno", text::StrToInt(PLASIYER_NO));
            posting::DateColumns(s, "f", t);
            s.AddDate("fkfatar", t)
                .Add("fkfano", b.AINO)
                .Add("fkaino", b.AINO)
                .Add("fservis", 0)
                .Add("fstk", b.STOK_SW)
                .Add("fcari", b.CARI_SW)
                .Add("fkhd", 1)
                .AddAmount("fmik", qty)
                .AddAmount("fmik1", productType == 3 && qty > 0 ? qty : 0)
                .AddAmount("fmik2", productType == 3 && qty < 0 ? -qty : 0)
                .AddAmount("ffiy", q.Float("ffiy"))
                .AddAmount("ftut", q.Float("ftut"))
                .AddAmount("fmat", q.Float("fmat"))
                .AddAmount("fkdor", q.Float("fkdor"))
                .AddText("fbr", q.Text("fbir"))
                .AddText("Fyukno", lot)
                .Add("fkbirno", unit)
                .AddAmount("fkdtut", q.Float("fkdtut"))
                .AddAmount("fnet", q.Float("fnet"))
                .AddAmount("fpisk", q.Float("fpisk"))
                .AddAmount("fisk", q.Float("fisk"))
                .AddAmount("fisk3", q.Float("fisk3"))
                .AddAmount("fisk4", q.Float("fisk4"))
                .Add("fisk5", 0)
                .Add("fpisb", 0)
                .Add("fpisf", 0)
                .AddAmount("fmisk", q.Float("fmisk"));
            for (const char* c : {"fistu1", "fistu2", "fistu3", "fistu4", "fistu5"}) s.AddAmount(c, q.Float(c));
            s.Add("fistub", 0).Add("fistuf", 0).Add("fdepno", b.DEPO).Add("fnn3", AKTARIM_NO1);
            Audit(s, "f");
            WriteLine(s);
            KeyWritten("FHAR", lineKey);
            if (documentDates_.empty() || documentDates_.back() != date) documentDates_.push_back(date);
            Progress(writing);
        });
    lines_.Flush();
}
