// The posting of a reviewed terminal file into the business database: the frame around the steps
// (new customers, documents, lines, collections, requests), the batch identity every row carries,
// the stock switch at the end and the closing message. One posting is one transaction: a failure
// anywhere leaves the server as it was and names the record and the column. Tables that cannot take
// part in a transaction (an older engine) are posted statement by statement, as before, and then a
// failure says that the run was partly written and that posting the same batch again completes it.
#include "desktop/exchange/posting.h"

#include <algorithm>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/posting_rows.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

using text::W;

namespace posting {

Tarih TarihOku(const std::string& date, int pryil) {
    Tarih t;
    t.text = text::Copy(date, 1, 2) + "." + text::Copy(date, 4, 2) + "." + text::Copy(date, 7, 4);
    auto part = [&](int index, int count) {
        const std::string s = text::Copy(t.text, index, count);
        long long v = 0;
        if (!text::TryStrToInt(s, v) || v < 0)
            throw text::EConvertError("'" + s + "' is not a valid integer value");
        return v;
    };
    t.gun = part(1, 2);
    t.ay = part(4, 2);
    t.yil = part(7, 4);
    t.ay9 = t.ay + (t.yil == pryil + 1 ? 12 : 0) + (t.yil == pryil + 2 ? 24 : 0);
    t.key = text::Format("%.4d%.2d%.2d", t.yil, t.ay, t.gun);
    return t;
}

long long TerminalGunu(const std::string& date) {
    try {
        const Tarih t = TarihOku(date, 0);
        return t.gun >= 1 && t.gun <= 31 && t.ay >= 1 && t.ay <= 12 ? text::StrToInt(t.key) : 0;
    } catch (const text::EConvertError&) {
        return 0;
    }
}

namespace {

// The items after `s`, a comma between each two; appended in place, as a statement is built once a row.
void Joined(std::string& s, const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) s += ',';
        s += items[i];
    }
}

}  // namespace

const std::string& Satir::Head() const {
    if (values_.size() != columns_.size())
        throw std::logic_error(map_.Table() + "'s insert is missing its column " + columns_[values_.size()]->name);
    return map_.Head(insert_);
}

std::string Satir::Row() const {
    Head();  // every column given
    std::string s = "(";
    Joined(s, values_);
    return s += ')';
}

HeldRow Satir::Held(std::string label) const {
    Head();  // every column given
    HeldRow r;
    r.label = std::move(label);
    r.text = "(";
    std::size_t next = 0;  // of keys_, in the order of the values
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (i) r.text += ',';
        if (next < keys_.size() && keys_[next].at == i) {
            r.keys.push_back({r.text.size(), keys_[next].table, keys_[next].key});
            ++next;
            continue;
        }
        r.text += values_[i];
    }
    r.text += ')';
    return r;
}

std::string HeldRow::Render(const long long (&shift)[kKeyTables]) const {
    std::string s;
    s.reserve(text.size() + 12 * keys.size());
    std::size_t from = 0;
    for (const Key& k : keys) {
        s.append(text, from, k.at - from);
        s += std::to_string(k.key + shift[k.table]);
        from = k.at;
    }
    return s.append(text, from, std::string::npos);
}

void TarihKolonlari(Satir& s, const char* p, const Tarih& t, const std::string& keyLiteral) {
    const std::string f = p;
    s.Add(f + "ktar", keyLiteral).Add(f + "kyil", t.yil).Add(f + "kay", t.ay).Add(f + "kgun", t.gun).Add(f + "kay9", t.ay9);
}

std::string AdKismi(const std::string& name) {
    const std::string s = text::Trim(name);
    const int eq = text::Pos('=', s);
    return eq > 0 ? text::Trim(text::Copy(s, 1, eq - 1)) : s;
}

std::string YukKodu(const std::string& name) {
    const int eq = text::Pos('=', name);
    return eq > 0 ? text::Trim(text::Copy(name, eq + 1, 30)) : std::string();
}

std::string KimlikTablosuOlustur() {
    return std::string("Create table if not exists ") + kKimlikTablosu +
           " (VTABLO varchar(6) not null, VREF int not null, VGUN int not null, VNO int not null, "
           "primary key (VTABLO, VREF), key VGUNNO (VGUN, VNO)) engine=InnoDB";
}

std::string KimlikBagi(const char* table, const char* key) {
    return std::string(" left join ") + kKimlikTablosu + " V on V.VTABLO='" + table + "' and V.VREF=" + table + "." +
           key;
}

}  // namespace posting

namespace desktop {

namespace {

// The firm's postings go one at a time, whichever desktop runs them: each takes this named lock of the
// firm's database before it reads anything it decides on (whether a customer or a document is there, the
// next keys) and lets it go when its transaction has ended, so that what several postings at once leave
// is what they leave one after the other. A named lock rather than a lock row of this system's table or
// locking reads of the firm's tables: it is taken before the transaction (whose first read then sees the
// last posting's commit) and before the identity table is made, in one step, whatever the posting is to
// write; it holds on tables without transactions too; it is no row of the firm's tables, so that the
// firm's own programs never wait for it; and the server lets it go with a session that is lost.
const char* const kAktarimKilidi = "Left(Concat('VORKA_AKTARIM ', Lower(Database())), 64)";

}  // namespace

Posting::Posting(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& f, ReviewBatch& b,
                 const PostingSelection& selection, RunView& view)
    : ImportServer(cn, c, f, b),
      secim(selection),
      SECILI_MUSTERI(selection.SECILI_MUSTERI),
      SECILI_FATURA(selection.SECILI_FATURA),
      SECILI_SATIR(selection.SECILI_SATIR),
      SECILI_TALEP(selection.SECILI_TALEP),
      SECILI_TALEP_SATIR(selection.SECILI_TALEP_SATIR),
      SECILI_TAHSILAT(selection.SECILI_TAHSILAT),
      MUSTERI_LISTESI(selection.MUSTERI_LISTESI),
      SATIR_LISTESI(selection.SATIR_LISTESI),
      TAHSILAT_LISTESI(selection.TAHSILAT_LISTESI),
      BELGE_TABLOSU(b.BELGE_TABLOSU),
      view_(view),
      komut_(&cn),
      satirlar_(&cn),
      kimlikler_(&cn),
      basliklar_(&cn),
      defter_(&cn),
      musteriler_(&cn) {}

void Posting::Goster(const std::string& text) { AskWindow([&] { view_.Line(3, text); }); }

void Posting::Soyle(const std::string& message) { AskWindow([&] { view_.Tell(message); }); }

void Posting::Denetim(posting::Satir& s, const std::string& p) const {
    // A record never changed yet: the change columns hold no user and the empty date.
    static const std::string kBosTarih = text::FormatDateTime("yyyymmdd", text::EncodeDate(1899, 12, 31));
    if (denetim_[0].empty()) {
        denetim_[0] = Metin(AKTARIM_ETIKETI);
        denetim_[1] = Metin(SISTEM_TARIHI);
        denetim_[2] = Metin(AKTARIM_SAATI);
        denetim_[3] = Metin(kBosTarih);
    }
    s.Add(p + "logykulno", 1)
        .Add(p + "logykulad", denetim_[0])
        .Add(p + "logytar", denetim_[1])
        .Add(p + "logysaat", denetim_[2])
        .Add(p + "logukulno", 0)
        .Add(p + "logukulad", posting::kBos)
        .Add(p + "logutar", denetim_[3])
        .Add(p + "logusaat", posting::kBos);
}

TSqliteDatabase& Posting::Dosya() {
    if (!dosya_) {
        dosya_ = std::make_unique<TSqliteDatabase>(KAYNAK_DOSYA);
        // One read of the file from the first query to the posting's end (nothing is written to it): the
        // file is locked once, not once for each statement, and every step reads the same file.
        dosya_->Execute("begin");
    }
    return *dosya_;
}

void Posting::KimlikYaz(const char* table, long long key, long long day, long long number) {
    posting::Satir s(posting::IdentityColumns());
    s.Add("VTABLO", "'" + std::string(table) + "'")
        .AddKey("VREF", std::string(table) == "HAR" ? posting::kLedgerKeys : posting::kHeaderKeys, key)
        .Add("VGUN", day)
        .Add("VNO", number);
    if (holdRows_) return Hold(posting::kKeyTables, s);
    // Written before its row: without a transaction a row left without its identity (the connection lost
    // between the two) would not be found as its record's copy again, while an identity left without its
    // row is replaced when its key is taken again, as is one whose row the firm's programs deleted.
    YAZ(s.Statement());
}

void Posting::Hold(int group, const posting::Satir& s) {
    std::vector<HeldHead>& heads = held_[group];
    const std::string* head = &s.Head();  // each insert's head is its map's, one string
    if (heads.empty() || heads.back().head != head) {
        auto same = std::find_if(heads.begin(), heads.end(), [&](const HeldHead& h) { return h.head == head; });
        if (same == heads.end()) same = heads.insert(heads.end(), HeldHead{head, {}});
        same->rows.push_back(s.Held(AKTARILAN));
        return;
    }
    heads.back().rows.push_back(s.Held(AKTARILAN));
}

void Posting::WriteHeld() {
    if (std::all_of(std::begin(held_), std::end(held_), [](const auto& g) { return g.empty(); })) return;
    // As much in one statement as the server takes, with room for its head; no more than 16 MiB, which
    // every client library sends.
    std::size_t packet = 1 << 20;
    if (Bul(Qm2, "Select @@max_allowed_packet as ADET")) packet = static_cast<std::size_t>(Qm2.FieldByName("ADET").AsInteger());
    Qm2.Close();
    const std::size_t bytes = std::min<std::size_t>(packet, 16u << 20) - 16 * 1024;
    long long shift[posting::kKeyTables] = {};
    struct Table {
        posting::KeyTable keys;
        const char* name;
        const char* key;
        mysql::InsertRows& rows;
    };
    // In the order a firm's program writes them (a document, its lines, its ledger row), so that one
    // waiting on the posting, or the posting on it, never waits in a circle.
    const Table tables[] = {{posting::kHeaderKeys, "FHARIN", "FININC", basliklar_},
                            {posting::kLineKeys, "FHAR", "FINC", satirlar_},
                            {posting::kLedgerKeys, "HAR", "HINC", defter_}};
    auto send = [&](std::vector<HeldHead>& heads, mysql::InsertRows& rows) {
        rows.SetMaxBytes(bytes);
        for (HeldHead& h : heads) {
            for (posting::HeldRow& r : h.rows) {
                rows.Add(*h.head, r.Render(shift), std::move(r.label));
                r = {};  // what is sent is not held twice
            }
        }
        rows.Flush();
        heads.clear();
    };
    long long headers[2] = {0, 0};  // the lowest and highest header key written
    for (const Table& t : tables) {
        std::vector<HeldHead>& heads = held_[t.keys];
        if (heads.empty()) continue;
        long long lowest = 0, highest = 0;
        for (const HeldHead& h : heads)
            for (const posting::HeldRow& r : h.rows)
                for (const posting::HeldRow::Key& k : r.keys)
                    if (k.table == t.keys) {
                        if (lowest == 0 || k.key < lowest) lowest = k.key;
                        highest = std::max(highest, k.key);
                    }
        // Read again under the lock it keeps to the end: a row another program wrote since the keys were
        // counted moves this run's keys above it, in every row that names them.
        const long long top =
            Bul(Qm2, std::string("Select Max(") + t.key + ") as ADET from " + t.name + " for update")
                ? Qm2.FieldByName("ADET").AsInteger()
                : 0;
        Qm2.Close();
        if (top >= lowest) shift[t.keys] = top - lowest + 1;
        if (t.keys == posting::kHeaderKeys) {
            headers[0] = lowest + shift[t.keys];
            headers[1] = highest + shift[t.keys];
        }
        send(heads, t.rows);
    }
    // The headers went out before the ledger's keys moved: their cash receipts' keys follow.
    if (shift[posting::kLedgerKeys] != 0 && headers[1] != 0)
        KOMUT("Update FHARIN set FINPESINC=FINPESINC+" + std::to_string(shift[posting::kLedgerKeys]) +
              " where FININC between " + std::to_string(headers[0]) + " and " + std::to_string(headers[1]) +
              " and FINPESINC<>0");
    send(held_[posting::kKeyTables], kimlikler_);
}

void Posting::BaslikSil(long long key) {
    KOMUT("Delete FHARIN, V from FHARIN" + posting::KimlikBagi("FHARIN", "FININC") +
          " where FININC=" + std::to_string(key));
}

void Posting::TopluYaz() {
    // The identities before the rows they name, as one by one.
    kimlikler_.Flush();
    basliklar_.Flush();
    defter_.Flush();
}

void Posting::YAZ(const std::string& sql) {
    satirlar_.Flush();
    TopluYaz();
    komut_.SetSQL(sql);
    komut_.Execute();
}

void Posting::KOMUT(const std::string& sql) {
    YAZ(sql);
    AnahtarlariUnut();  // a deletion may free the highest key
}

void Posting::SatirYaz(const posting::Satir& s) {
    if (holdRows_) return Hold(posting::kLineKeys, s);
    satirlar_.Add(s.Head(), s.Row(), AKTARILAN);
}

int Posting::BelgeBul(const std::string& date, const std::string& code, long long number, int ftip, int tur) const {
    const auto found = belgeDizini_.find({date, code, number, ftip});
    if (found == belgeDizini_.end()) return 0;
    // The first entry, in the table's order, whose customer is known now and of the kind asked for.
    for (int k : found->second) {
        const TBelge& b = BELGE_TABLOSU[k];
        if (b.MUSREF > 0 && (tur < 0 || b.TUR == tur)) return k + 1;
    }
    return 0;
}

const Posting::TUrun& Posting::UrunBul(const std::string& code) {
    auto known = urunler_.find(code);
    if (known != urunler_.end()) return known->second;
    if (!urunSatirlari_) {
        // Every product of the file's lines and request lines at once (the posting writes no product).
        urunSatirlari_ = std::make_unique<mysql::KeyRows>(&Mcn1(), "Select MREF,M1KEY,MTIP1 from HPLAN   where M1MS>99",
                                                          "M1KEY", BIRIM_SART);
        std::vector<std::string> codes;
        for (const char* sql : {"Select distinct fstkkod from FHAR", "Select distinct fstkkod from TFHAR"})
            posting::EachRow(Dosya(), sql, [&](TSqliteQueryResults& q) { codes.push_back(q.FieldAsText(0)); });
        urunSatirlari_->Load(codes);
    }
    TUrun u;
    if (const mysql::Query* q = urunSatirlari_->Find(code)) {
        u.found = true;
        u.MREF = q->FieldByName("MREF").AsInteger();
        u.MTIP1 = q->FieldByName("MTIP1").AsInteger();
    }
    return urunler_.emplace(code, u).first->second;
}

void Posting::Aktariliyor(const std::string& kind, const std::string& number, const std::string& code,
                          const std::string& name) {
    AKTARILAN = "Belge   : " + kind + (number.empty() ? "" : "   No : " + number);
    if (!code.empty() || !name.empty()) AKTARILAN += "\r\n" + W("Müşteri : ") + code + "  " + name;
}

std::string Posting::BelgeTuru(int tur) const {
    if (tur == 50) return W("İrsaliye");
    if (tur == 60) return W("İade");
    return ALSAT == 2 ? W("Alış Faturası") : W("Satış Faturası");
}

namespace {

// The column a server's message names: "... for column 'MHES1' at row 1" or "... for column
// `db`.`FHARIN`.`FINKTAR` at row 1".
std::string ColumnOf(const std::string& message) {
    const std::size_t at = message.find("column ");
    if (at == std::string::npos) return {};
    std::string rest = message.substr(at + 7);
    if (rest.empty() || (rest[0] != '\'' && rest[0] != '`')) return {};
    std::size_t end = 0;
    std::string column;
    while (end < rest.size() && (rest[end] == '\'' || rest[end] == '`')) {
        const char quote = rest[end];
        const std::size_t close = rest.find(quote, end + 1);
        if (close == std::string::npos) return {};
        column = rest.substr(end + 1, close - end - 1);
        end = close + 1;
        if (end < rest.size() && rest[end] == '.') ++end;
    }
    return column;
}

}  // namespace

std::string Posting::AktarimHatasi(const std::exception& e, bool whole, bool atCommit) const {
    const auto* server = dynamic_cast<const mysql::EMySqlError*>(&e);
    const bool lost = server && server->ConnectionLost();
    std::string m;
    if (lost && atCommit) {
        // The commit was sent and its answer never came: the server may still have kept it.
        m = W("AKTARIM SONUCU BİLİNMİYOR  >>  sunucu kaydın tamamlandığını bildirmedi; aktarım ya tümüyle "
              "yazıldı ya da hiç yazılmadı.\r\nSunucu cevap verince aynı aktarım tekrar yapılmalı: önceki "
              "kopyanın yerine yazar, hiçbir kayıt iki kez yazılmaz.");
    } else {
        m = whole ? W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı; sunucu aktarımdan önceki gibidir.")
                  : W("AKTARIM YARIM KALDI  >>  kayıtların bir kısmı yazıldı (sunucunun tabloları toplu kaydı "
                      "desteklemiyor).\r\nAynı aktarım tekrar yapılınca tamamlanır.");
    }
    if (lost) m += "\r\n\r\n" + desktop::ServerNotAnswering(Mcn1());
    // Another session of the firm held what the posting was to write (a deadlock, a lock wait).
    if (server && (server->Code() == 1213 || server->Code() == 1205) && whole)
        m += W("\r\nFirmanın başka bir oturumu aynı satırları tutuyordu; aynı aktarım tekrar yapılınca yazılır, hiçbir "
               "kayıt iki kez yazılmaz.");
    const std::string said = server ? server->Message() : std::string(e.what());
    if (!AKTARILAN.empty()) m += "\r\n\r\n" + AKTARILAN;
    const std::string column = ColumnOf(said);
    if (!column.empty()) m += "\r\nAlan    : " + column;
    return m + "\r\n\r\n" + said;
}

std::string Posting::BilinmeyenKayit(const mysql::InsertRows& rows) {
    // The table of "Insert Into fhar (...) values " or "Replace into VORKA_AKTARILAN (...) values ".
    std::string table = text::UpperCase(rows.FailedHead());
    const std::size_t into = table.find("INTO ");
    table = into == std::string::npos ? std::string() : table.substr(into + 5);
    table = text::Trim(table.substr(0, table.find('(')));
    const std::vector<std::string>& labels = rows.FailedLabels();
    std::string m = W("Belge   : bilinmiyor (sunucu reddettiği satırı bildirmedi)\r\nTablo   : ") + table + ", " +
                    std::to_string(labels.size()) + W(" satırlık tek bir yazımda");
    if (!labels.empty())
        m += W("; ilk satırı:\r\n") + labels.front() + W("\r\nson satırı:\r\n") + labels.back();
    return m;
}

bool Posting::AktarimKilidiAl(mysql::NamedLock& kilit) {
    if (kilit.TryFor(0)) return true;
    Goster(W("  BAŞKA BİR MASAÜSTÜNÜN AKTARIMI BEKLENİYOR ..."));
    // In steps no longer than the server's lock wait, so that each answer comes well within the read
    // timeout; five times the wait for an answer in all.
    for (unsigned left = KilitBeklemesi(); left > 0;) {
        const unsigned step = std::min(left, Mcn1().LockWait());
        if (kilit.TryFor(step)) return true;
        left -= step;
    }
    return false;
}

unsigned Posting::KilitBeklemesi() { return 5 * Mcn1().AnswerTimeout(); }

std::string Posting::KilitBeklemeHatasi(mysql::NamedLock& kilit) {
    const long long holder = kilit.Holder();
    return W("AKTARIM YAPILMADI  >>  bu firmaya başka bir aktarım sürüyor") +
           (holder > 0 ? W(" (sunucu oturumu ") + std::to_string(holder) + ")" : std::string()) + "; " +
           std::to_string(KilitBeklemesi()) +
           W(" saniye beklendi, hiçbir kayıt yazılmadı.\r\nO aktarım bitince aktarımı tekrarlayınız.");
}

std::string Posting::KimlikTablosuHatasi() const {
    return W("AKTARIM YAPILMADI  >>  ") + posting::kKimlikTablosu +
           W(" tablosu toplu kaydı desteklemiyor (motoru işlem almıyor), firmanın tabloları destekliyor; hiçbir "
             "kayıt yazılmadı.\r\nYarım kalan bir aktarım bu tablodaki silinen satırları geri getiremez, sonraki "
             "aktarım da kayıtları iki kez yazar.\r\n\r\nTablo InnoDB'ye çevrilince aktarım yapılabilir:  "
             "ALTER TABLE ") +
           posting::kKimlikTablosu + " ENGINE=InnoDB";
}

// "Stok" at "Hayır": the documents posted are taken out of the stock.
void Posting::STOK_DISI() {
    AKTARILAN = W("Belge   : stok durumu (FINSTK, FSTK)");
    // Every date a document was posted with is flagged, not only the last date of the posting:
    // documents of other days would otherwise stay counted in the stock.
    std::vector<std::string> dates = BELGE_TARIHLERI;
    dates.push_back(SON_TARIH);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    for (const std::string& d : dates) {
        posting::Tarih t;  // 0, 0, 0 when no step took a date
        if (!d.empty()) t = posting::TarihOku(d, PRYIL);
        const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
        auto when = [&](const char* y, const char* m, const char* g) {
            return std::string(" and ") + y + "=" + std::to_string(t.yil) + " and " + m + "=" + std::to_string(t.ay) +
                   " and " + g + "=" + std::to_string(t.gun);
        };
        KOMUT("Update FHARIN set FINSTK=2  where FIN3=" + std::to_string(AKTARIM_NO1) + " and FINKULNO=" + salesman +
              " and FINFTIP=" + std::to_string(TIP1) + when("FINKYIL", "FINKAY", "FINKGUN"));
        KOMUT("Update FHAR set FSTK=2  where FNN3=" + std::to_string(AKTARIM_NO1) + " and FKULNO=" + salesman +
              " and FTIP=" + std::to_string(TIP1) + when("FKYIL", "FKAY", "FKGUN"));
    }
}

PostingResult Posting::NORMAL_AKTAR() {
    static const char* const kTags[] = {"TEV.DBH.", "TEV.DBV.", "TEV.FIL."};
    const std::string mdad = text::Trim(choices.YEDEK_ADI);
    const std::string tag = choices.KAYNAK_SECIM >= 1 && choices.KAYNAK_SECIM <= 3 ? kTags[choices.KAYNAK_SECIM - 1] : kTags[1];
    AKTARIM_ETIKETI = tag + (mdad.size() > 3 ? mdad.substr(mdad.size() - 3) : mdad);
    const text::DateTime now = sys::Now();
    SISTEM_TARIHI = text::FormatDateTime("yyyymmdd", now);
    AKTARIM_SAATI = text::FormatDateTime("hh:nn:ss", now);
    for (std::string& d : denetim_) d.clear();

    r_ = {};
    OKUNAN_TAHSILAT = 0;
    SON_TARIH.clear();
    BELGE_TARIHLERI.clear();
    AKTARILAN.clear();
    // BelgeBul's index: a search of the whole table for every line made the posting grow with the square
    // of the day.
    belgeDizini_.clear();
    for (std::size_t k = 0; k < BELGE_TABLOSU.size(); ++k) {
        TBelge& b = BELGE_TABLOSU[k];
        b.YAZILAN_IRS = 0;
        // A new customer's key comes from this run's writing of the customer: one a posting that was
        // rolled back gave is no key on the server.
        if (b.YENI_MUSTERI) b.MUSREF = 0;
        belgeDizini_[{b.TARIH, b.MUSKOD, b.IRS, b.FTIP}].push_back(static_cast<int>(k));
    }
    urunler_.clear();

    const int unit = choices.ANA.AKTIF_BIRIM;
    FIN_BIRIM_TERIMI = unit > 0 ? " and FINBIRNO=" + std::to_string(unit) : "";
    FHAR_BIRIM_TERIMI = unit > 0 ? " and FKBIRNO=" + std::to_string(unit) : "";
    HAR_BIRIM_TERIMI = unit > 0 ? " and HBIRNO=" + std::to_string(unit) : "";

    auto fail = [&](const std::string& message) {
        r_.failed = true;
        r_.failure = message;
        return r_;
    };
    // Before anything is written: whether the tables take part in a transaction, and whether every text
    // of the terminal fits its column (a failure here has written nothing).
    bool whole = false;
    std::string tooLong;
    // Held from the posting's first look at the server to the end of its transaction.
    mysql::NamedLock kilit(Mcn1(), kAktarimKilidi);
    try {
        if (!AktarimKilidiAl(kilit)) return fail(KilitBeklemeHatasi(kilit));
        whole = Mcn1().TablesTransactional(posting::kYazilanTablolar);
        // Only when missing: even "if not exists" needs the right to create tables, which a firm's user
        // may lack once an administrator has made the table.
        if (!KimlikTablosuVar()) {
            KOMUT(posting::KimlikTablosuOlustur());
        } else if (whole && !Mcn1().TablesTransactional({posting::kKimlikTablosu})) {
            // Its rows would stay deleted when the firm's rows come back in a rollback, and the next
            // posting would write those records again.
            return fail(KimlikTablosuHatasi());
        }
        tooLong = SIGMA_KONTROL();
    } catch (const WindowError& w) {
        std::rethrow_exception(w.error);
    } catch (const std::exception& e) {
        return fail(AktarimHatasi(e, true));
    }
    if (!tooLong.empty()) return fail(tooLong);
    AKTARILAN.clear();

    bool committing = false;
    try {
        if (whole) Mcn1().StartTransaction();
        holdRows_ = Mcn1().InTransaction();
        Adimlar();
        AKTARILAN.clear();
        committing = true;
        if (whole) Mcn1().Commit();
    } catch (const WindowError& w) {
        if (whole) Mcn1().Rollback();
        std::rethrow_exception(w.error);
    } catch (const std::exception& e) {
        if (whole) Mcn1().Rollback();
        // A multi-row statement names the record of the row the server refused, or says that it is not
        // known: never the record the posting had come to meanwhile.
        for (const mysql::InsertRows* rows : {&satirlar_, &kimlikler_, &basliklar_, &defter_, &musteriler_})
            if (rows->Failed()) AKTARILAN = rows->FailedLabel().empty() ? BilinmeyenKayit(*rows) : rows->FailedLabel();
        return fail(AktarimHatasi(e, whole, whole && committing));
    }
    r_.closing = KapanisMesaji();
    return r_;
}

void Posting::Adimlar() {
    if (SECILI_MUSTERI > 0) YeniMusteriAktar();
    // A firm's program writes a document's header, then its lines and its ledger row, each after reading
    // that table's largest key under a lock. The posting locks the headers' first as well, before it
    // changes or locks any line or ledger row, so that the two never wait on each other in a circle.
    if (holdRows_) {
        Bul(Qm2, "Select Max(FININC) as ADET from FHARIN for update");
        Qm2.Close();
    }
    onServer_ = BatchOnServer();
    EskiTahsilatKimlikleri();
    if (SECILI_FATURA + SECILI_SATIR > 0) {
        FaturaSil();
        FaturaUstAktar();
    }
    if (SECILI_SATIR > 0) FaturaDetayAktar();
    if (SECILI_TAHSILAT > 0) TahsilatAktar();
    if (SECILI_TALEP + SECILI_TALEP_SATIR > 0) TalepAktar();
    if (SECILI_TALEP_SATIR > 0) TalepDetayAktar();
    WriteHeld();
    if (choices.STOK == 0) STOK_DISI();
    satirlar_.Flush();
    TopluYaz();
}

std::string Posting::KapanisMesaji() const {
    if (SECILI_MUSTERI + SECILI_FATURA + SECILI_SATIR + SECILI_TALEP + SECILI_TAHSILAT == 0) return {};
    std::string m = "VERiLER  AKTARILDI ..... : \r\n\r\n\r\n";
    if (SECILI_MUSTERI > 0) m += W("Yeni Musteri kaydı  =  ") + std::to_string(r_.MUSTERI_SAYISI) + "\r\n";
    if (SECILI_FATURA > 0) m += "Fatura   Adedi . .   =  " + std::to_string(r_.FATURA_SAYISI) + "\r\n";
    if (SECILI_TAHSILAT > 0) m += "Tahsilat Adedi . .   =  " + std::to_string(r_.TAHSILAT_SAYISI) + "\r\n";
    if (SECILI_TALEP > 0) m += "TALEP    Adedi . .   =  " + std::to_string(r_.TALEP_SAYISI) + "\r\n";
    if (!r_.AKTARILMAYAN_TAHSILAT.empty()) {
        m += W("\r\nAKTARILMAYAN TAHSİLAT (müşteri kodu sunucuda yok) :\r\n");
        for (const std::string& t : r_.AKTARILMAYAN_TAHSILAT) m += t + "\r\n";
    }
    return m;
}

}  // namespace desktop
