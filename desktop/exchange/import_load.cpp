// The review load: each part of the terminal file in its step, the document table the posting works
// from, and the counts the pages show.
#include "desktop/exchange/import_load.h"

#include <memory>

#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
#include "common/terminal/collection_kinds.h"
#include "common/terminal/payment_kinds.h"
#include "desktop/exchange/import_rows.h"
#include "desktop/exchange/line_counts.h"
#include "desktop/exchange/posting_rows.h"
#include "desktop/exchange/terminal_tables.h"
#include "platform/text/text.h"

using import_rows::EachRow;
using text::W;

namespace desktop {

namespace {


long long DatePart(const std::string& date, int index, int count) {
    return text::StrToIntDef(text::Trim(text::Copy(date, index, count)), 0);
}

long long RowCount(TSqliteDatabase& terminal, const std::string& sql) {
    long long n = 0;
    EachRow(terminal, sql, [&](TSqliteQueryResults& q) { n = q.Integer("n"); });
    return n;
}

}  // namespace

memdata::Field& ReviewLoad::Fields::operator[](const char* name) {
    memdata::Field*& f = fields_[name];
    if (!f) f = &table_.FieldByName(name);
    return *f;
}

namespace {

void SetI(ReviewLoad::Fields& t, const char* f, long long v) { t[f].SetAsInteger(v); }
void SetF(ReviewLoad::Fields& t, const char* f, double v) { t[f].SetAsFloat(v); }
void SetS(ReviewLoad::Fields& t, const char* f, const std::string& v) { t[f].SetAsString(v); }

}  // namespace

ReviewLoad::ReviewLoad(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& f, ReviewBatch& b,
                       RunView& view)
    : ImportServer(cn, c, f, b), view_(view), gmus_(b.Gmus), gfharin_(b.Gfharin), gtah_(b.Gtah), gtharin_(b.Gtharin) {}

void ReviewLoad::ON_HAZIRLIK() {
    view_.ShowLines(true);
    view_.Line(1, "");
    view_.Line(2, "");
    batch.ClearCounts();
    CARI_SECIM = choices.CARI == 0 ? 2 : 1;
    STOK_SECIM = choices.STOK == 0 ? 2 : 1;

    // One connection to the terminal's file for the whole load.
    TSqliteDatabase terminal(KAYNAK_DOSYA);
    // A file without the handheld tables fails here, before any table of the review is touched.
    // Whether each part has rows (1 or 0): a count would read every line of the file.
    auto any = [&](const std::string& from) { return RowCount(terminal, "Select Count(*) as n from (Select 1 from " + from + " limit 1)"); };
    const long long newCustomers = choices.YENI_MUSTERI ? any("HPLAN where MYENES=1") : 0;
    const long long headerRows = any("FHARIN");
    const long long lineRows = any("FHAR");
    const long long collectionRows = any("FDEKONT");
    const long long requestHeaderRows = choices.TALEP ? any("TFHARIN") : 0;
    const long long requestLineRows = choices.TALEP ? any("TFHAR") : 0;
    batch.ClearTables();
    // The review's grids hear of the rows once they are all in, not of each value set while they come:
    // each notice had a grid read all the rows so far.
    struct Quiet {
        std::vector<memdata::Table*> tables;
        explicit Quiet(std::vector<memdata::Table*> t) : tables(std::move(t)) {
            for (memdata::Table* x : tables) x->DisableControls();
        }
        ~Quiet() {
            for (memdata::Table* x : tables) x->EnableControls();
        }
    } quiet({&batch.Gmus, &batch.Gfharin, &batch.Gtah, &batch.Gtharin});

    newCustomers_.clear();
    customers_.clear();
    // The customers of every code the steps look up, at once: the new customers', the documents' and the
    // collections' of customers made on the terminal.
    accounts_ = std::make_unique<mysql::KeyRows>(
        &Mcn1(), "Select MREF,M1KEY,MHES1,MYPB,MNOKTA,S3RMZ,MSERNO,MRUT from HPLAN  where M1MS<100 and MTIP1=" +
                     std::to_string(HESAP_TIPI), "M1KEY", BIRIM_SART);
    {
        std::vector<std::string> codes;
        auto add = [&](const char* sql) {
            EachRow(terminal, sql, [&](TSqliteQueryResults& q) { codes.push_back(q.Text("code")); });
        };
        if (newCustomers > 0) add("Select M1KEY as code from HPLAN where MYENES=1");
        if (headerRows + lineRows > 0) add("Select distinct finmuskod as code from FHARIN");
        if (collectionRows > 0) add("Select distinct thmkod as code from FDEKONT where thyenes=1");
        accounts_->Load(codes);
    }
    if (newCustomers > 0) LoadNewCustomers(terminal);
    if (headerRows + lineRows > 0) {
        LoadEmpties(terminal);
        LoadDocuments(terminal);
    }
    if (collectionRows > 0) LoadCollections(terminal);
    if (choices.TALEP && requestHeaderRows + requestLineRows > 0) LoadRequests(terminal, requestLineRows);
    Summarize();
    view_.Line(1, "");
    view_.Line(2, "");
    view_.ShowLines(false);
}

void ReviewLoad::LoadNewCustomers(TSqliteDatabase& terminal) {
    Fields& Gmus = gmus_;
    EachRow(terminal, terminal_tables::NewCustomers(""),
            [&](TSqliteQueryResults& q) {
                const std::string code = q.Text("M1KEY");
                const std::string name = text::UpperCase(q.Text("MHES1"));
                const std::string status = "  Yeni Hesap  : " + code + "   " + name;
                view_.Line(1, status);
                if (accounts_->Find(code)) return;
                ++batch.MUSTERI_SAYISI;
                Gmus.Append();
                SetI(Gmus, "MKSIR", batch.MUSTERI_SAYISI);
                SetI(Gmus, "MREF", q.Integer("MREF"));
                SetS(Gmus, "M1KEY", code);
                SetS(Gmus, "MHES1", name);
                SetI(Gmus, "MSERVIS", q.Integer("MSERVIS"));
                SetI(Gmus, "MODETIP", 0);
                SetI(Gmus, "MODEGUN", 20);
                for (const char* c : {"MADR1", "MADR2", "MILCE", "MIL", "MVDA", "MDIKKAT"})
                    SetS(Gmus, c, text::UpperCase(q.Text(c)));
                for (const char* c : {"MVNO", "MTCKM", "MTEL1", "MTEKEL"}) SetS(Gmus, c, q.Text(c));
                SetS(Gmus, "MBW1", "");
                Gmus.Post();
                newCustomers_.emplace(code, NewCustomer{name, q.Integer("MSERVIS")});
                view_.Line(2, status);
            });
    Qm1.Close();
}

// Whether a product is an empty (MTIP1 3), asked once for each product: the empties' quantities going
// out and coming back.
void ReviewLoad::LoadEmpties(TSqliteDatabase& terminal) {
    // The free lines, then the products of all of them at once.
    std::vector<std::pair<long long, double>> freeLines;
    EachRow(terminal, "Select FSTKREF,FMIK from FHAR where FMIK<>0 and FTUT=0",
            [&](TSqliteQueryResults& q) { freeLines.emplace_back(q.Integer("FSTKREF"), q.Float("FMIK")); });
    mysql::KeyRows products(&Mcn1(), "Select MREF,MTIP1,M1KEY,MHES1,S3KOR from HPLAN", "MREF");
    std::vector<long long> refs;
    for (const auto& line : freeLines) refs.push_back(line.first);
    products.LoadNumbers(refs);
    for (const auto& [ref, mik] : freeLines) {
        const mysql::Query* product = products.Find(ref);
        if (!product || product->FieldByName("MTIP1").AsInteger() != 3) continue;
        if (mik > 0) batch.BOS_CIKIS += mik;
        if (mik < 0) batch.BOS_GIRIS += -mik;
    }
}

const ReviewLoad::Customer& ReviewLoad::FindCustomer(const std::string& code) {
    auto known = customers_.find(code);
    if (known != customers_.end()) return known->second;
    Customer k;
    if (const mysql::Query* q = accounts_->Find(code)) {
        k.found = true;
        k.key = q->FieldByName("MREF").AsInteger();
        k.name = text::Trim(q->FieldByName("MHES1").AsString());
        k.codeText = text::Trim(q->FieldByName("S3RMZ").AsString());
        k.mypb = q->FieldByName("MYPB").AsInteger();
        k.mnokta = q->FieldByName("MNOKTA").AsInteger();
        k.mserno = q->FieldByName("MSERNO").AsInteger();
        k.mrut = q->FieldByName("MRUT").AsString();
    }
    return customers_.emplace(code, std::move(k)).first->second;
}

void ReviewLoad::LoadDocuments(TSqliteDatabase& terminal) {
    batch.BELGE_TABLOSU.clear();
    batch.BELGE_SAYISI = 0;
    // The lines of each customer key, number and kind, counted once for the whole file when the control
    // messages are on.
    std::unique_ptr<import_rows::LineCounts> lineCounts;
    if (KONTROL_SW == 1) lineCounts = std::make_unique<import_rows::LineCounts>(terminal, "FMUSREF", "");
    // The headers of other batches under the file's numbers, read at once: a document whose type, number,
    // customer and date one of them has is given a new number.
    otherCopies_ = HeadersUnderNumbers(terminal, " and FIN3<>" + std::to_string(AKTARIM_NO1));
    EachRow(terminal, terminal_tables::Headers(),
            [&](TSqliteQueryResults& q) {
                const std::string code = q.Text("finmuskod");
                const Customer& customer = FindCustomer(code);
                // A customer made on the terminal is listed with the name and series it is written with.
                const auto fresh = customer.found ? newCustomers_.end() : newCustomers_.find(code);
                const bool isNew = fresh != newCustomers_.end();
                const std::string date = choices.DocumentDate(q.Text("finktar"));
                if (KONTROL_SW == 1) {
                    const long long lines = lineCounts->Count(customer.key, q.Integer("finirs"),
                                                              import_rows::HeaderKind(q.Integer("finefat")));
                    view_.Tell("ON HAZIRLIK >>    KOD : " + code + "  " + customer.name + "\r\n\r\n" + " IRS : " +
                               std::to_string(q.Integer("finirs")) + "   TAR : " + date +
                               "   MusVY : " + (customer.found ? "1" : "0") + "\r\n\r\n" +
                               " DETAY SATIR : " + std::to_string(lines));
                }
                const DocumentEntry b = EntryOf(q, customer, isNew, date);
                batch.BELGE_TABLOSU.push_back(b);
                batch.BELGE_SAYISI = static_cast<int>(batch.BELGE_TABLOSU.size());
                if (!customer.found && !isNew) return;
                ListHeader(q, b, isNew ? fresh->second.name : customer.name,
                            isNew ? fresh->second.service : customer.mserno, customer.mrut);
            });
}

DocumentEntry ReviewLoad::EntryOf(TSqliteQueryResults& q, const Customer& customer, bool isNew, const std::string& date) {
    DocumentEntry b;
    b.IRS = q.Integer("finirs");
    b.AINO = q.Integer("finaino");
    b.TUR = import_rows::HeaderKind(q.Integer("finefat"));
    b.FTIP = TIP1;
    b.FTIP2 = TIP2;
    if (b.TUR == 60) {
        b.FTIP = 21;
        b.FTIP2 = 2;
    }
    if (OutsideTheYears(date, PRYIL)) ++batch.LIMIT_FATURA;

    b.YENI_IRS = b.IRS;
    // This batch's own earlier copy is deleted by the posting before it writes: it holds no number, or
    // every posting again would give the document new invoice and waybill numbers.
    if (otherCopies_.count({b.FTIP, b.IRS, customer.key, DatePart(date, 1, 2), DatePart(date, 4, 2),
                              DatePart(date, 7, 4)}))
        b.YENI_IRS = SONINC(kDocumentNumber);

    const std::string loadCode = posting::LoadCodeOf(q.Text("finmusad"));
    b.FATNO = firm.PRSTIL == 4 ? 0 : b.YENI_IRS;
    b.ISLEM = 1;
    b.DEPO = batch.SECILI_DEPO;
    b.CARI_SW = CARI_SECIM;
    b.STOK_SW = STOK_SECIM;
    b.LOT = loadCode.empty() ? choices.LOT : loadCode;
    if (b.TUR == 50) {
        b.CARI_SW = 2;
        b.ISLEM = 101;
        b.FATNO = 0;
        b.AINO = b.YENI_IRS;
        if (!customer.codeText.empty()) b.LOT = customer.codeText;
    } else if (b.TUR == 60) {
        b.CARI_SW = CARI_SECIM;
        b.STOK_SW = 2;
        b.AINO = b.YENI_IRS;
        b.FTIP2 = 2;
        b.DEPO = choices.IADE_DEPO;
        if (customer.mnokta == 2) {
            b.CARI_SW = 2;
            b.ISLEM = 101;
        }
        if (!customer.codeText.empty()) b.LOT = customer.codeText;
    }
    b.TARIH = date;
    b.MUSKOD = q.Text("finmuskod");
    b.MUSREF = customer.key;
    b.EFATURA = customer.mypb == 100 ? 1 : 0;
    b.NET = q.Float("finnet");
    b.TERMINAL_GUNU = posting::TerminalDay(q.Text("finktar"));
    b.AD = isNew ? newCustomers_.at(b.MUSKOD).name : customer.name;
    b.YENI_MUSTERI = isNew;
    return b;
}

// The page's row of a document whose customer the server knows or the file makes.
void ReviewLoad::ListHeader(TSqliteQueryResults& q, const DocumentEntry& b, const std::string& shownName, long long mserno,
                             const std::string& mrut) {
    Fields& Gfharin = gfharin_;
    ++batch.FATURA_SAYISI;
    const long long pay = q.Integer("finotp");
    const terminal::PaymentKind* kind = terminal::PaymentKindOf(pay);
    if (b.TUR != 60) ++(kind && kind->paidAtOnce ? batch.PESIN_SAYISI : batch.VERESIYE_SAYISI);
    std::string label = kind ? kind->reviewLabel : "";
    if (b.TUR == 50) label = "I";
    if (b.TUR == 60) {
        label = "AI";
        ++batch.IADE_SAYISI;
    }
    Gfharin.Append();
    SetI(Gfharin, "FINKSIR", batch.FATURA_SAYISI);
    SetI(Gfharin, "FININC", 0);
    SetI(Gfharin, "FINMUSREF", b.MUSREF);
    SetS(Gfharin, "FINMUSKOD", b.MUSKOD);
    SetS(Gfharin, "FINMUSAD", shownName);
    SetI(Gfharin, "FINSERNO", mserno);
    SetS(Gfharin, "FINRUT", mrut);
    SetS(Gfharin, "FINKTAR", b.TARIH);
    SetS(Gfharin, "FINTRX", ShortDate(b.TARIH));
    SetI(Gfharin, "FINIRS", b.IRS);
    SetI(Gfharin, "FINFANO", q.Integer("finfano"));
    SetS(Gfharin, "FINSVTAR", q.Text("finsvtar"));
    SetS(Gfharin, "FINSVSAAT", q.Text("finsvsaat"));
    SetI(Gfharin, "FINOTP", pay);
    SetS(Gfharin, "FINOTPX", label);
    SetI(Gfharin, "FINOGN", q.Integer("finogn"));
    SetF(Gfharin, "FINMIKTOP", q.Float("finmiktop"));
    SetI(Gfharin, "FINADET", q.Integer("finadet"));
    SetF(Gfharin, "FINTUT", q.Float("fintut"));
    const char* istu[] = {"FINISTU1", "FINISTU2", "FINISTU3", "FINISTU4", "FINISTU5"};
    for (int i = 0; i < 5; ++i) SetF(Gfharin, istu[i], q.Float(import_rows::kHeaderDiscounts[i]));
    SetF(Gfharin, "FINISTUB", 0);
    SetF(Gfharin, "FINISTUF", 0);
    SetF(Gfharin, "FINISMISK", q.Float("finismisk"));
    SetF(Gfharin, "FINISGEN", q.Float("finisgen"));
    SetF(Gfharin, "FINMAT", q.Float("finmat"));
    SetF(Gfharin, "FINKDTUT", q.Float("finkdtut"));
    SetF(Gfharin, "FINNET", b.NET);
    SetI(Gfharin, "FINYENES", q.Integer("finyenes"));
    SetS(Gfharin, "FINBW1", "");
    SetI(Gfharin, "FININ1", 0);
    SetI(Gfharin, "FININ2", b.TUR);
    Gfharin.Post();
    if (b.TUR != 60) batch.FATURA_NET_TOPLAM += b.NET;
    view_.Line(2, "  Fatura Ust  : " + std::to_string(b.IRS) + "   " + shownName);
}

void ReviewLoad::LoadCollections(TSqliteDatabase& terminal) {
    Fields& Gtah = gtah_;
    EachRow(terminal, terminal_tables::Collections(""),
            [&](TSqliteQueryResults& q) {
                std::string code = q.Text("thmkod");
                long long key = q.Integer("thmref");
                std::string name = q.Text("thmad");
                const long long number = q.Integer("thno");
                if (q.Integer("thyenes") == 1) {
                    name.clear();
                    if (const mysql::Query* c = accounts_->Find(code)) {
                        key = c->FieldByName("MREF").AsInteger();
                        name = c->FieldByName("MHES1").AsString();
                        code = c->FieldByName("M1KEY").AsString();
                    }
                }
                const std::string& date = choices.ISLEM_TARIHI;
                if (OutsideTheYears(date, PRYIL)) ++batch.LIMIT_TAHSILAT;
                std::string due = q.Text("thvade");
                // A due date without a digit ("", "  .  .    ") reads as none, as ".." does.
                const bool noDigit = due.find_first_of("0123456789") == std::string::npos;
                if (text::Trim(text::Copy(due, 2, 2)) == ".." || text::Trim(text::Copy(due, 3, 2)) == ".." ||
                    noDigit || VADE_SW == 0)
                    due = date;

                ++batch.TAHSILAT_SAYISI;
                const long long type = q.Integer("thtip");
                const double amount = q.Float("thtut");
                std::string typeLabel;
                if (const terminal::CollectionKind* kind = terminal::CollectionKindOf(type)) {
                    typeLabel = kind->reviewLabel;
                    const auto place = static_cast<std::size_t>(terminal::CollectionKindIndex(type));
                    ++batch.TAH_ADET[place];
                    batch.TAH_TUTAR[place] += amount;
                }
                ++batch.TAH_ADET_TOP;
                batch.TAH_TUTAR_TOP += amount;
                const bool cash = q.Integer("thtip2") == 2;
                ++(cash ? batch.TAH_ADET_P : batch.TAH_ADET_V);
                (cash ? batch.TAH_TUTAR_P : batch.TAH_TUTAR_V) += amount;

                Gtah.Append();
                SetI(Gtah, "TKSIR", batch.TAHSILAT_SAYISI);
                SetI(Gtah, "THINC", q.Integer("thinc"));
                SetI(Gtah, "THNO", number);
                SetI(Gtah, "THTIP", type);
                SetS(Gtah, "THTIPX", typeLabel);
                SetF(Gtah, "THTUT", amount);
                SetS(Gtah, "THMKOD", code);
                SetS(Gtah, "THMAD", name);
                SetI(Gtah, "THMREF", key);
                SetS(Gtah, "THTAR", date);
                SetS(Gtah, "THVADE", due);
                SetI(Gtah, "THVGUN", q.Integer("thvgun"));
                for (const char* c : {"THACIK", "THACIK2"}) SetS(Gtah, c, text::Trim(q.Text(c)));
                SetI(Gtah, "THBANNO", q.Integer("thbanno"));
                SetS(Gtah, "THBANAD", text::Trim(q.Text("thbanad")));
                for (const char* c : {"THYENES", "THTIP2"}) SetI(Gtah, c, q.Integer(c));
                SetS(Gtah, "THBW1", "");
                SetI(Gtah, "THIN1", 0);
                SetS(Gtah, "THBW2", cash ? "P" : "V");
                Gtah.Post();
                view_.Line(2, "  TAHSILAT  : " + std::to_string(number) + "   " + name);
            });
}

void ReviewLoad::LoadRequests(TSqliteDatabase& terminal, long long requestLineRows) {
    Fields& Gtharin = gtharin_;
    batch.TALEP_KODU = "T" + PLASIYER_NO;
    bool first = true;
    EachRow(terminal, "Select FMIK,FISK4,FIRSNO from TFHAR where FMIK<>0 ", [&](TSqliteQueryResults& q) {
        batch.TALEP_MIKTAR_TOPLAM += q.Float("FMIK");
        batch.TALEP_MEVCUT_TOPLAM += q.Float("FISK4");
        if (first) batch.TALEP_KODU = "T" + q.Text("FIRSNO");
        first = false;
    });
    batch.TALEP_TARIHI = choices.TALEP_TARIHI;
    if (OutsideTheYears(batch.TALEP_TARIHI, PRYIL)) ++batch.LIMIT_TALEP;
    const std::string days = RequestDays(terminal);
    const bool identities = HasIdentityTable();
    const long long mark = identities ? SalesmansMarks().header : 0;
    for (const int ftip : {40, 140}) {
        long long& earlier = ftip == 40 ? batch.ESKI_TALEP40 : batch.ESKI_TALEP140;
        if (OpenAndFind(Qm2, RequestDocuments(days, std::to_string(ftip), identities, mark)))
            earlier = Qm2.FieldByName("FININC").AsInteger();
        Qm2.Close();
    }
    EachRow(terminal, terminal_tables::RequestHeaders(""),
            [&](TSqliteQueryResults& q) {
                if (requestLineRows <= 0) return;  // the file's request lines, counted above
                ++batch.TALEP_SAYISI;
                Gtharin.Append();
                SetI(Gtharin, "FINKSIR", batch.TALEP_SAYISI);
                SetI(Gtharin, "FININC", 0);
                SetI(Gtharin, "FINMUSREF", text::StrToIntDef(PLASIYER_NO, 0));
                SetS(Gtharin, "FINMUSKOD", PLASIYER_NO);
                SetS(Gtharin, "FINMUSAD", PLASIYER_NO + " MAL TALEBI");
                SetS(Gtharin, "FINKTAR", batch.TALEP_TARIHI);
                SetS(Gtharin, "FINTRX", ShortDate(batch.TALEP_TARIHI));
                SetI(Gtharin, "FINIRS", q.Integer("finirs"));
                SetS(Gtharin, "FINBW1", "");
                Gtharin.Post();
                view_.Line(2, "  TALEP Ust  : " + q.Text("finirs") + "   " + PLASIYER_NO + " MAL TALEBI");
            });
}

void ReviewLoad::FindRequestDepots() {
    batch.MERKEZ_DEPO_NO = 0;
    const TDepo* merkez = firm.DEPO_BUL("0");
    if (!merkez && !firm.DEPO_TABLOSU.empty() && firm.DEPO_SAYISI > 0) {
        batch.MERKEZ_DEPO_NO = firm.DEPO_TABLOSU.front().FDPNO;
        merkez = firm.DEPO_BUL(std::to_string(batch.MERKEZ_DEPO_NO));
    }
    batch.MERKEZ_DEPO_REF = merkez ? merkez->FDPHESREF : 0;
    batch.MERKEZ_DEPO_ADI = merkez ? merkez->FDPAD : std::string();
    batch.ARAC_DEPO_NO = text::StrToIntDef(text::Trim(PLASIYER_NO), 0);
    const TDepo* arac = firm.DEPO_BUL(PLASIYER_NO);
    if (!arac && choices.DEPO_SECILI) {
        batch.ARAC_DEPO_NO = batch.SECILI_DEPO;
        arac = firm.DEPO_BUL(std::to_string(batch.ARAC_DEPO_NO));
    }
    batch.ARAC_DEPO_REF = arac ? arac->FDPHESREF : 0;
    batch.ARAC_DEPO_ADI = arac ? arac->FDPAD : std::string();
}

// The pages start at their first rows; the documents count without the returns.
void ReviewLoad::Summarize() {
    if (batch.MUSTERI_SAYISI > 0) batch.Gmus.First();
    if (batch.FATURA_SAYISI > 0) {
        batch.FATURA_SAYISI -= batch.IADE_SAYISI;
        batch.Gfharin.First();
    }
    if (batch.TAHSILAT_SAYISI > 0) batch.Gtah.First();
    if (batch.TALEP_SAYISI > 0) {
        batch.Gtharin.First();
        FindRequestDepots();
    }
}

}  // namespace desktop
