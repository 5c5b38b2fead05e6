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
            const std::string fresh = posting::NewCustomerQuery(MUSTERI_LISTESI);
            mysql::KeyRows accounts(&Mcn1(), "Select MREF,M1KEY from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI),
                                    "M1KEY", BIRIM_SART);
            std::vector<std::string> codes;
            posting::EachRow(TerminalFile(), fresh, [&](TSqliteQueryResults& q) { codes.push_back(q.FieldAsText(1)); });
            accounts.Load(codes);
            // The file's columns of the account's texts, in the query's order.
            static const char* const kFileColumns[] = {"", "HPLAN.M1KEY", "HPLAN.MHES1", "", "", "", "HPLAN.MADR1",
                                                       "HPLAN.MADR2", "HPLAN.MILCE", "HPLAN.MIL", "HPLAN.MVDA",
                                                       "HPLAN.MVNO", "HPLAN.MTCKM", "HPLAN.MTEL1", "HPLAN.MDIKKAT",
                                                       "HPLAN.MTEKEL"};
            posting::EachRow(TerminalFile(), fresh, [&](TSqliteQueryResults& q) {
                const std::string code = q.FieldAsText(1);
                customersPosted.insert(code);
                // An account that exists is not written, whatever its texts.
                if (accounts.Find(code)) return;
                NowAt(W("Yeni Müşteri"), "", code, text::UpperCase(q.FieldAsText(2)));
                checkAll({&customers}, [&](const std::string& column) -> Value {
                    for (int c = 0; c < 16; ++c)
                        if (column == kFileColumns[c]) return q.FieldAsText(c);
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
            posting::EachRow(TerminalFile(), collections, [&](TSqliteQueryResults& q) { codes.push_back(q.FieldAsText(4)); });
            known.Load(codes);
            posting::EachRow(TerminalFile(), collections, [&](TSqliteQueryResults& q) {
                const long long number = q.FieldAsInteger(1);
                const std::string terminalName = q.FieldAsText(6);
                // One whose customer code the server does not know is left out of the posting.
                if (!known.Find(q.FieldAsText(4))) return;
                NowAt("Tahsilat", std::to_string(number), q.FieldAsText(4), posting::NameBeforeCode(terminalName));
                checkAll({&ledger}, [&](const std::string& column) -> Value {
                    if (column == "HAR.HACIK")
                        return posting::CollectionText(q.FieldAsInteger(2), number, text::Trim(q.FieldAsText(13)),
                                                      text::Trim(q.FieldAsText(10)));
                    if (column == "HAR.HCSNO") return posting::BankNumber(q.FieldAsInteger(12));
                    if (column == "HAR.HYUKNO") {
                        const std::string loadCode = posting::LoadCodeOf(terminalName);
                        return loadCode.empty() ? choices.LOT : loadCode;
                    }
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
            posting::EachRow(TerminalFile(), posting::kRequestLineQuery, [&](TSqliteQueryResults& q) {
                checkAll({&lines}, [&](const std::string& column) -> Value {
                    if (column == "FHAR.FBR") return q.FieldAsText(22);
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
    posting::EachRow(TerminalFile(), "Select firsno, fsira, fmuskod, fbir, fefat from FHAR where firsno>0  " + SATIR_LISTESI,
                     [&](TSqliteQueryResults& q) {
                         ++at;
                         for (const std::string& c : lines.TerminalTexts()) {
                             if (c == "FHAR.FYUKNO") continue;  // the document's, checked with it
                             if (c != "FHAR.FBR") throw std::logic_error("the check before the posting has no value for " + c);
                             const auto width = lengths.find(c);
                             if (width == lengths.end() || q.FieldSize(3) <= width->second) continue;
                             Line l{q.FieldAsInteger(0), q.FieldAsInteger(1), at, q.FieldAsText(2), c, q.FieldAsText(3),
                                    q.FieldAsInteger(4)};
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
