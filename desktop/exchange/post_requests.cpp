// The salesman's requests as two stock documents of one number: type 140 on the vehicle depot's
// account and type 40 on the main depot's, lines priced with the sale price of the operation date.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "desktop/exchange/key_groups.h"
#include "desktop/exchange/ncev.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/posting.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using desktop::Posting;
using desktop::DocumentEntry;

namespace {

struct RequestDocument {
    int type;
    long long account;
    long long depot, depot1;
    std::string name;
};

// The two documents of a request: on the vehicle depot's account and on the main depot's.
std::vector<RequestDocument> TheTwoDocuments(const desktop::ReviewBatch& b) {
    return {{140, b.ARAC_DEPO_REF, b.MERKEZ_DEPO_NO, b.ARAC_DEPO_NO, b.ARAC_DEPO_ADI},
            {40, b.MERKEZ_DEPO_REF, b.ARAC_DEPO_NO, b.MERKEZ_DEPO_NO, b.MERKEZ_DEPO_ADI}};
}

}  // namespace

void Posting::FIYATBUL_NORMAL() {
    // The posting writes no price: each product's is read once, those of the request lines all at once.
    if (!prices_.count(URUN_REF)) LoadPrices({URUN_REF});
    URUN_FIYATI = prices_.at(URUN_REF);
}

void Posting::LoadPrices(const std::vector<long long>& products) {
    std::vector<long long> asked;
    for (const long long p : products)
        if (!prices_.count(p) && std::find(asked.begin(), asked.end(), p) == asked.end()) asked.push_back(p);
    const long long today = text::StrToInt(posting::ReadDate(text::Trim(choices.ISLEM_TARIHI), PRYIL).key);
    // Each product's sale prices oldest first: the newest price valid on the operation date, else the newest.
    struct Price {
        double valid = 0, last = 0;
    };
    std::unordered_map<long long, Price> prices;
    desktop::EachKeyGroup(asked, [&](const std::string& list) {
        Qm2.Close();
        Qm2.SetSQL("Select BOFURNREF,BOFTUT,BOFTAR from URUNFIYAT where BOFTIP=1 and BOFURNREF in (" + list +
                   ") order by BOFTAR");
        Qm2.Open();
        const mysql::Field product = Qm2.FieldByName("BOFURNREF"), amount = Qm2.FieldByName("BOFTUT"),
                           from = Qm2.FieldByName("BOFTAR");
        for (Qm2.First(); !Qm2.Eof(); Qm2.Next()) {
            Price& p = prices[product.AsInteger()];
            const double price = amount.AsFloat();
            if (price != 0 && today >= text::StrToInt(text::FormatDateTime("yyyymmdd", from.AsDateTime()))) p.valid = price;
            p.last = price;
        }
        Qm2.Close();
    });
    for (const long long p : asked) {
        const Price& found = prices[p];
        prices_.emplace(p, found.valid != 0 ? found.valid : found.last);
    }
}

void Posting::PostRequests() {
    r_.TALEP_SAYISI = 0;
    const posting::RecordDate t = posting::ReadDate(choices.TALEP_TARIHI, PRYIL);
    lastDate_ = t.text;
    const std::string partisi = RequestCodeLiteral();
    const std::string days = RequestDays(TerminalFile());

    // The earlier documents of the batch are looked up again here rather than taken from the load: a
    // posting that stopped on an error and is pressed again must find what the broken run wrote. Their
    // lines are those of their number.
    NowAt("Talep", "", batch.TALEP_KODU, "");
    const DocumentMarks& marks = SalesmansMarks();
    for (const int tip : {140, 40}) {
        std::vector<std::pair<long long, long long>> earlier;  // key, number
        Qm2.Close();
        Qm2.SetSQL(RequestDocuments(days, std::to_string(tip), true, marks.header));
        Qm2.Open();
        for (Qm2.First(); !Qm2.Eof(); Qm2.Next())
            earlier.emplace_back(Qm2.FieldByName("FININC").AsInteger(), Qm2.FieldByName("FINIRS").AsInteger());
        Qm2.Close();
        if (tip == 140) batch.ESKI_TALEP140 = earlier.empty() ? 0 : earlier.front().first;
        if (tip == 40) batch.ESKI_TALEP40 = earlier.empty() ? 0 : earlier.front().first;
        for (const auto& [inc, number] : earlier) {
            DeleteHeader(inc);
            // A copy above the header mark has its lines above the line mark (a line under it has a header
            // of its own under the header mark): those alone, or the deletion read every line of the batch.
            SendChange("Delete from FHAR where FTIP=" + std::to_string(tip) + " and FYUKNO=" + partisi + " and FIRSNO=" +
                  std::to_string(number) + " and FNN3=" + std::to_string(AKTARIM_NO1) + " and FKULNO=" +
                  std::to_string(text::StrToInt(PLASIYER_NO)) + lineUnitTerm_ +
                  (inc > marks.header ? " and FINC>" + std::to_string(marks.line) : std::string()));
        }
    }

    const long long salesman = text::StrToInt(PLASIYER_NO);
    const std::vector<RequestDocument> docs = TheTwoDocuments(batch);
    std::vector<long long> products;
    const std::string requestLines = terminal_tables::RequestLines();
    posting::EachRow(TerminalFile(), requestLines,
                     [&](TSqliteQueryResults& l) { products.push_back(ProductKey(l.Text("fstkkod"))); });
    LoadPrices(products);
    posting::EachRow(
        TerminalFile(), terminal_tables::RequestHeaders("where finirs>0"),
        [&](TSqliteQueryResults& h) {
            for (const RequestDocument& d : docs) {
                TALEP_TIPI = d.type;
                if (d.type == 140) requestNumber_ = SONINC(kRequestNumber);
                NowAt("Talep", std::to_string(requestNumber_), batch.TALEP_KODU, d.name);
                TALEP_TUTARI = 0;
                posting::EachRow(TerminalFile(), requestLines, [&](TSqliteQueryResults& l) {
                    URUN_REF = ProductKey(l.Text("fstkkod"));
                    FIYATBUL_NORMAL();
                    const double qty = l.Float("fmik");
                    if (qty != 0 && URUN_FIYATI != 0) TALEP_TUTARI += qty * URUN_FIYATI;
                });

                Progress("  TALEP Ust  OKU : " + std::to_string(requestNumber_) + "   " + d.name);
                const long long headerKey = SONINC(kHeaderKey);
                posting::InsertRow s(posting::HeaderColumns(), posting::kRequestInsert);
                s.AddKey("fininc", posting::kHeaderKeys, headerKey)
                    .Add("finftip", d.type)
                    .Add("finirs", requestNumber_)
                    .Add("finmus", d.account)
                    .Add("fintip3", 0)
                    .Add("finlotno", 0)
                    .Add("finpr9", 0);
                posting::DateColumns(s, "fin", t);
                s.Add("finkulno", salesman)
                    .Add("finhizem", 1)
                    .Add("finbirno", choices.ANA.AKTIF_BIRIM)
                    .Add("finkhd", 1)
                    .Add("fincari", 1)
                    .Add("finkcari", 1)
                    .Add("finstk", 1)
                    .Add("fingcx", TIP2)
                    .Add("finmg", 0)
                    .AddDate("finfatar", t)
                    .Add("finfano", 0)
                    .Add("finaino", 0)
                    .AddDate("finsvtr", t)
                    .AddText("finsvsa", "")
                    .AddText("finyukno", batch.TALEP_KODU)
                    .AddAmount("fintut", TALEP_TUTARI);
                for (const char* c : import_rows::kHeaderDiscounts) s.AddAmount(c, h.Float(c));
                s.AddAmount("finmat", TALEP_TUTARI)
                    .AddAmount("finkdtut", h.Float("finkdtut"))
                    .AddAmount("finnet", TALEP_TUTARI)
                    .Add("findepno", d.depot)
                    .Add("findepno1", d.depot1)
                    .Add("finpesinc", 0)
                    .Add("finotp", 0)
                    .Add("finogn", 0)
                    .Add("fin3", AKTARIM_NO1);
                Audit(s, "fin");
                WriteIdentity("FHARIN", headerKey, RequestDay(h.Text("finktar")), h.Integer("finirs"));
                if (holdRows_) {
                    Hold(posting::kHeaderKeys, s);
                } else {
                    Send(s.Statement());
                }
                KeyWritten("FHARIN", headerKey, d.type, requestNumber_);
                ++r_.TALEP_SAYISI;
                Progress("  TALEP ALT  YAZ : " + std::to_string(requestNumber_) + "   " + d.name);
            }
        });
}

long long Posting::ProductKey(const std::string& code) { return FindProduct(code).MREF; }

void Posting::PostRequestLines() {
    const posting::RecordDate t = posting::ReadDate(choices.TALEP_TARIHI, PRYIL);
    lastDate_ = t.text;
    const long long salesman = text::StrToInt(PLASIYER_NO);
    const std::vector<RequestDocument> docs = TheTwoDocuments(batch);
    for (const RequestDocument& d : docs) {
        TALEP_TIPI = d.type;
        NowAt("Talep", std::to_string(requestNumber_), batch.TALEP_KODU, d.name);
        posting::EachRow(TerminalFile(), terminal_tables::RequestLines(), [&](TSqliteQueryResults& l) {
            const long long product = ProductKey(l.Text("fstkkod"));
            URUN_REF = product;
            FIYATBUL_NORMAL();
            const double qty = l.Float("fmik");
            const double amount = qty != 0 && URUN_FIYATI != 0 ? qty * URUN_FIYATI : 0;
            Progress("  TALEP DETAY OKU : " + std::to_string(requestNumber_) + " " + d.name);
            const long long lineKey = SONINC(kLineKey);
            posting::InsertRow s(posting::LineColumns(), posting::kRequestInsert);
            s.AddKey("finc", posting::kLineKeys, lineKey)
                .Add("ftip", d.type)
                .Add("firsno", requestNumber_)
                .Add("fsira", l.Integer("fsira"))
                .Add("ftip3", 0)
                .Add("flotno", 0)
                .Add("fmusref", d.account)
                .Add("fstkref", product)
                .Add("Fhizem", 1)
                .Add("fkulno", salesman);
            posting::DateColumns(s, "f", t);
            s.AddDate("fkfatar", t)
                .Add("fkfano", 0)
                .Add("fkaino", 0)
                .Add("fservis", 0)
                .Add("fstk", 1)
                .Add("fcari", 1)
                .Add("fkhd", 1)
                .AddAmount("fmik", qty)
                .Add("fmik1", 0)
                .Add("fmik2", 0)
                .AddAmount("ffiy", URUN_FIYATI)
                .AddAmount("ftut", amount)
                .AddAmount("fmat", amount)
                .Add("fkdor", 0)
                .AddText("fbr", l.Text("fbir"))
                .AddText("Fyukno", batch.TALEP_KODU)
                .Add("fkbirno", choices.ANA.AKTIF_BIRIM)
                .Add("fkdtut", 0)
                .AddAmount("fnet", amount);
            for (const char* c : {"fpisk", "fisk", "fisk3", "fisk4", "fisk5", "fpisb", "fpisf", "fmisk", "fistu1",
                                  "fistu2", "fistu3", "fistu4", "fistu5", "fistub", "fistuf"})
                s.Add(c, 0);
            s.Add("fdepno", d.depot).Add("fdepno1", d.depot1).Add("fnn3", AKTARIM_NO1);
            Audit(s, "f");
            WriteLine(s);
            KeyWritten("FHAR", lineKey);
            Progress("  TALEP DETAY YAZ : " + std::to_string(requestNumber_) + " " + d.name);
        });
        if (!holdRows_) lines_.Flush();  // the document's lines, before the next document is named
    }
}
