// Before the posting writes anything: every text the terminal produced against the length of the server
// column it goes into, so that the operator is told which record to correct instead of the server
// refusing it halfway through the day (or, with tables that take no part in a transaction, after part
// of the day was written). Numbers and the posting's own texts are left to the server.
#include <map>
#include <optional>
#include <tuple>
#include <set>
#include <vector>

#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::TBelge;

using text::W;

namespace {

// Thrown out of a read loop at the first text that does not fit.
struct DoesNotFit {};

}  // namespace

std::string Posting::SIGMA_KONTROL() {
    const std::map<std::string, long long> lengths = Mcn1().TextColumnLengths(posting::kYazilanTablolar);
    std::string failure;
    // The caption of the review's box that takes the kind checked (new customers, documents, collections,
    // requests): unticked, the posting leaves the kind out and writes the rest.
    std::string kind;
    auto check = [&](const std::string& column, const std::string& value) {
        const auto it = lengths.find(column);
        if (it == lengths.end() || static_cast<long long>(value.size()) <= it->second) return;
        failure = W("AKTARIM YAPILMADI  >>  el terminalinden gelen bir bilgi sunucudaki alanına sığmıyor; hiçbir "
                    "kayıt yazılmadı.\r\n\r\n") +
                  AKTARILAN + "\r\nAlan    : " + column + W(" en çok ") + std::to_string(it->second) +
                  W(" karakter alır, bu bilgi ") + std::to_string(value.size()) + W(" karakter.\r\n\r\n") +
                  W("Bilgiyi düzeltip aktarımı tekrarlayınız; ya da \"") + kind +
                  W("\" işaretini kaldırınca bu tür aktarılmaz, geri kalan bilgiler aktarılır.");
        throw DoesNotFit{};
    };
    // The new customers this posting takes: their documents go with them.
    std::set<std::string> customersPosted;
    try {
        if (SECILI_MUSTERI > 0) {
            kind = W("Müşteri");
            const std::string fresh = posting::YeniMusteriSorgusu(MUSTERI_LISTESI);
            mysql::KeyRows accounts(&Mcn1(), "Select MREF,M1KEY from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI),
                                    "M1KEY", BIRIM_SART);
            std::vector<std::string> codes;
            posting::EachRow(Dosya(), fresh, [&](TSqliteQueryResults& q) { codes.push_back(q.FieldAsText(1)); });
            accounts.Load(codes);
            posting::EachRow(Dosya(), fresh, [&](TSqliteQueryResults& q) {
                const std::string code = q.FieldAsText(1);
                customersPosted.insert(code);
                // An account that exists is not written, whatever its texts.
                if (accounts.Find(code)) return;
                Aktariliyor(W("Yeni Müşteri"), "", code, text::UpperCase(q.FieldAsText(2)));
                check("HPLAN.M1KEY", code);
                check("HPLAN.MHES1", q.FieldAsText(2));
                const char* columns[] = {"MADR1", "MADR2", "MILCE", "MIL", "MVDA", "MVNO", "MTCKM", "MTEL1", "MDIKKAT",
                                         "MTEKEL"};
                for (int i = 0; i < 10; ++i) check(std::string("HPLAN.") + columns[i], q.FieldAsText(6 + i));
            });
        }
        kind = W("Satış");
        if (SECILI_FATURA + SECILI_SATIR > 0) {
            for (const TBelge& b : BELGE_TABLOSU) {
                // Not posted: its customer is unknown, or new and not posted with it.
                if (b.MUSREF == 0 && !(b.YENI_MUSTERI && customersPosted.count(b.MUSKOD))) continue;
                Aktariliyor(BelgeTuru(b.TUR), std::to_string(b.IRS), b.MUSKOD, "");
                check("FHARIN.FINYUKNO", b.LOT);
                check("FHAR.FYUKNO", b.LOT);
                if (b.TUR != 50) check("HAR.HYUKNO", choices.LOT);
            }
        }
        if (SECILI_SATIR > 0) {
            // The first line too wide in the order the line step writes them (document number, line number,
            // then the file's order), found in one pass without sorting the day's lines.
            const auto unit = lengths.find("FHAR.FBR");
            struct Line {
                long long number = 0, position = 0, at = 0;
                std::string code, unitText;
                long long efat = 0;
            };
            std::optional<Line> first;
            long long at = 0;
            if (unit != lengths.end())
                posting::EachRow(Dosya(), "Select firsno, fsira, fmuskod, fbir, fefat from FHAR where firsno>0  " + SATIR_LISTESI,
                                 [&](TSqliteQueryResults& q) {
                                     ++at;
                                     if (q.FieldSize(3) <= unit->second) return;
                                     Line l{q.FieldAsInteger(0), q.FieldAsInteger(1), at, q.FieldAsText(2),
                                            q.FieldAsText(3), q.FieldAsInteger(4)};
                                     if (!first || std::tie(l.number, l.position, l.at) <
                                                       std::tie(first->number, first->position, first->at))
                                         first = std::move(l);
                                 });
            if (first) {
                Aktariliyor(BelgeTuru(first->efat >= 50 ? static_cast<int>(first->efat) : 0),
                            std::to_string(first->number), first->code, "");
                check("FHAR.FBR", first->unitText);
            }
        }
        if (SECILI_TAHSILAT > 0) {
            kind = "Tahsilat";
            const std::string collections = posting::TahsilatSorgusu(TAHSILAT_LISTESI);
            mysql::KeyRows customers(&Mcn1(), "Select MREF,M1KEY from HPLAN  where M1MS<100 and MTIP1=" + std::to_string(HESAP_TIPI),
                                     "M1KEY", BIRIM_SART);
            std::vector<std::string> codes;
            posting::EachRow(Dosya(), collections, [&](TSqliteQueryResults& q) { codes.push_back(q.FieldAsText(4)); });
            customers.Load(codes);
            posting::EachRow(Dosya(), collections, [&](TSqliteQueryResults& q) {
                const long long number = q.FieldAsInteger(1);
                const std::string terminalName = q.FieldAsText(6);
                // One whose customer code the server does not know is left out of the posting.
                if (!customers.Find(q.FieldAsText(4))) return;
                Aktariliyor("Tahsilat", std::to_string(number), q.FieldAsText(4), posting::AdKismi(terminalName));
                check("HAR.HACIK", posting::TahsilatMetni(q.FieldAsInteger(2), number, text::Trim(q.FieldAsText(13)),
                                                          text::Trim(q.FieldAsText(10))));
                check("HAR.HCSNO", posting::BankaNo(q.FieldAsInteger(12)));
                const std::string loadCode = posting::YukKodu(terminalName);
                check("HAR.HYUKNO", loadCode.empty() ? choices.LOT : loadCode);
            });
        }
        if (SECILI_TALEP + SECILI_TALEP_SATIR > 0) {
            kind = "Talep";
            Aktariliyor("Talep", "", batch.TALEP_KODU, "");
            check("FHARIN.FINYUKNO", batch.TALEP_KODU);
            check("FHAR.FYUKNO", batch.TALEP_KODU);
            posting::EachRow(Dosya(), posting::kTalepSatirlari,
                             [&](TSqliteQueryResults& q) { check("FHAR.FBR", q.FieldAsText(22)); });
        }
    } catch (const DoesNotFit&) {
        return failure;
    }
    AKTARILAN.clear();
    return {};
}
