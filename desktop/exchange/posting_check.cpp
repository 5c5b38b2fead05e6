// Before the posting writes anything: every text the terminal produced against the length of the server
// column it goes into, so that the operator is told which record to correct instead of the server
// refusing it halfway through the day (or, with tables that take no part in a transaction, after part
// of the day was written). Numbers and the posting's own texts are left to the server.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/posting_columns.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

using text::W;

namespace {

// Thrown out of a read loop at the first text that does not fit.
struct DoesNotFit {};

}  // namespace

std::string Posting::CheckWidths() {
    const std::map<std::string, long long> lengths = Mcn1().TextColumnLengths(posting::kTablesWritten);
    std::string failure;
    // The caption of the review's box that takes the kind checked (new customers, documents, collections,
    // requests): unticked, the posting leaves the kind out and writes the rest.
    std::string kind;
    auto check = [&](const std::string& column, const std::string& value) {
        const auto it = lengths.find(column);
        if (it == lengths.end() || static_cast<long long>(value.size()) <= it->second) return;
        failure = W("AKTARIM YAPILMADI  >>  el terminalinden gelen bir bilgi sunucudaki alanına sığmıyor; hiçbir "
                    "kayıt yazılmadı.\r\n\r\n") +
                  record_ + "\r\nAlan    : " + column + W(" en çok ") + std::to_string(it->second) +
                  W(" karakter alır, bu bilgi ") + std::to_string(value.size()) + W(" karakter.\r\n\r\n") +
                  W("Bilgiyi düzeltip aktarımı tekrarlayınız; ya da \"") + kind +
                  W("\" işaretini kaldırınca bu tür aktarılmaz, geri kalan bilgiler aktarılır.");
        throw DoesNotFit{};
    };
    // Each kind's values of the columns its tables' maps mark as the terminal's texts; nothing for a column
    // the kind fills with a text of the posting's own, and a column the kind does not know is a fault.
    using Value = std::optional<std::string>;
    auto checkAll = [&](std::initializer_list<const posting::ColumnMap*> maps, const auto& value) {
        for (const posting::ColumnMap* map : maps)
            for (const std::string& column : map->TerminalTexts())
                if (const Value v = value(column)) check(column, *v);
    };
    auto unknown = [](const std::string& column) -> Value {
        throw std::logic_error("the check before the posting has no value for " + column);
    };
    const posting::ColumnMap &customers = posting::CustomerColumns(), &headers = posting::HeaderColumns(),
                             &lines = posting::LineColumns(), &ledger = posting::LedgerColumns();
    // The new customers this posting takes: their documents go with them.
    std::set<std::string> customersPosted;
    try {
        if (SECILI_MUSTERI > 0) {
            kind = W("Müşteri");
            const std::string fresh = terminal_tables::NewCustomers(MUSTERI_LISTESI);
            mysql::KeyRows accounts(&Mcn1(), "Select MREF,M1KEY from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI),
                                    "M1KEY", BIRIM_SART);
            std::vector<std::string> codes;
            posting::EachRow(TerminalFile(), fresh, [&](TSqliteQueryResults& q) { codes.push_back(q.Text("M1KEY")); });
            accounts.Load(codes);
            posting::EachRow(TerminalFile(), fresh, [&](TSqliteQueryResults& q) {
                const std::vector<posting::ColumnText> texts = posting::NewCustomerTexts(q);
                const std::string& code = texts[0].value;
                customersPosted.insert(code);
                // An account that exists is not written, whatever its texts.
                if (accounts.Find(code)) return;
                NowAt(W("Yeni Müşteri"), "", code, texts[1].value);
                checkAll({&customers}, [&](const std::string& column) -> Value {
                    for (const posting::ColumnText& t : texts)
                        if (column == customers.Table() + "." + t.column) return t.value;
                    return unknown(column);
                });
            });
        }
        kind = W("Satış");
        if (SECILI_FATURA + SECILI_SATIR > 0) {
            for (const DocumentEntry& b : BELGE_TABLOSU) {
                // Not posted: its customer is unknown, or new and not posted with it.
                if (b.MUSREF == 0 && !(b.YENI_MUSTERI && customersPosted.count(b.MUSKOD))) continue;
                NowAt(DocumentKind(b.TUR), std::to_string(b.IRS), b.MUSKOD, "");
                checkAll({&headers, &lines, &ledger}, [&](const std::string& column) -> Value {
                    if (column == "FHARIN.FINYUKNO" || column == "FHAR.FYUKNO") return b.LOT;
                    if (column == "HAR.HYUKNO") return b.TUR != 50 ? Value(choices.LOT) : std::nullopt;
                    if (column == "FHAR.FBR" || column == "HAR.HACIK" || column == "HAR.HCSNO") return std::nullopt;
                    return unknown(column);
                });
            }
        }
        if (SECILI_SATIR > 0) {
            std::string column, value;
            if (FirstWideLine(lengths, column, value)) check(column, value);
        }
        if (SECILI_TAHSILAT > 0) {
            kind = "Tahsilat";
            const std::string collections = posting::CollectionQuery(TAHSILAT_LISTESI);
            mysql::KeyRows known(&Mcn1(), "Select MREF,M1KEY from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI),
                                 "M1KEY", BIRIM_SART);
            std::vector<std::string> codes;
            posting::EachRow(TerminalFile(), collections, [&](TSqliteQueryResults& q) { codes.push_back(q.Text("thmkod")); });
            known.Load(codes);
            posting::EachRow(TerminalFile(), collections, [&](TSqliteQueryResults& q) {
                const std::string code = q.Text("thmkod");
                // One whose customer code the server does not know is left out of the posting.
                if (!known.Find(code)) return;
                NowAt("Tahsilat", std::to_string(q.Integer("thno")), code, posting::NameBeforeCode(q.Text("thmad")));
                const posting::CollectionTexts texts = posting::CollectionTextsOf(q, choices.LOT);
                checkAll({&ledger}, [&](const std::string& column) -> Value {
                    if (column == "HAR.HACIK") return texts.HACIK;
                    if (column == "HAR.HCSNO") return texts.HCSNO;
                    if (column == "HAR.HYUKNO") return texts.HYUKNO;
                    return unknown(column);
                });
            });
        }
        if (SECILI_TALEP + SECILI_TALEP_SATIR > 0) {
            kind = "Talep";
            NowAt("Talep", "", batch.TALEP_KODU, "");
            checkAll({&headers, &lines}, [&](const std::string& column) -> Value {
                if (column == "FHARIN.FINYUKNO" || column == "FHAR.FYUKNO") return batch.TALEP_KODU;
                if (column == "FHAR.FBR") return std::nullopt;  // each line's, below
                return unknown(column);
            });
            posting::EachRow(TerminalFile(), terminal_tables::RequestLines(), [&](TSqliteQueryResults& q) {
                checkAll({&lines}, [&](const std::string& column) -> Value {
                    if (column == "FHAR.FBR") return q.Text("fbir");
                    if (column == "FHAR.FYUKNO") return std::nullopt;  // the request's, above
                    return unknown(column);
                });
            });
        }
    } catch (const DoesNotFit&) {
        return failure;
    }
    record_.clear();
    return {};
}

// The first line whose texts the server's columns cannot hold, in the order the line step writes them
// (document number, line number, then the file's order), found in one pass without sorting the day's
// lines; record_ names its document.
bool Posting::FirstWideLine(const std::map<std::string, long long>& lengths, std::string& column, std::string& value) {
    struct Line {
        long long number = 0, position = 0, at = 0;
        std::string code, column, value;
        long long efat = 0;
    };
    std::optional<Line> first;
    long long at = 0;
    const posting::ColumnMap& lines = posting::LineColumns();
    posting::EachRow(TerminalFile(), terminal_tables::LineValues(SATIR_LISTESI, "firsno, fsira, fmuskod, fbir, fefat"),
                     [&](TSqliteQueryResults& q) {
                         ++at;
                         for (const std::string& c : lines.TerminalTexts()) {
                             if (c == "FHAR.FYUKNO") continue;  // the document's, checked with it
                             if (c != "FHAR.FBR") throw std::logic_error("the check before the posting has no value for " + c);
                             const auto width = lengths.find(c);
                             if (width == lengths.end() || q.Size("fbir") <= width->second) continue;
                             Line l{q.Integer("firsno"), q.Integer("fsira"), at, q.Text("fmuskod"), c, q.Text("fbir"),
                                    q.Integer("fefat")};
                             if (!first || std::tie(l.number, l.position, l.at) < std::tie(first->number, first->position, first->at))
                                 first = std::move(l);
                         }
                     });
    if (!first) return false;
    NowAt(DocumentKind(first->efat >= 50 ? static_cast<int>(first->efat) : 0), std::to_string(first->number),
                first->code, "");
    column = first->column;
    value = first->value;
    return true;
}
