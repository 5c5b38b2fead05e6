// The posting of a reviewed terminal file into the business database: the frame around the steps
// (new customers, documents, lines, collections, requests), the batch identity every row carries,
// the stock switch at the end and the closing message. One posting is one transaction: a failure
// anywhere leaves the server as it was and names the record and the column. Tables that cannot take
// part in a transaction (an older engine) are posted statement by statement, as before, and then a
// failure says that the run was partly written and that posting the same batch again completes it.
#include "desktop/exchange/posting.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/posting_rows.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

using text::W;

namespace posting {

RecordDate ReadDate(const std::string& date, int pryil) {
    RecordDate t;
    t.text = text::Copy(date, 1, 2) + "." + text::Copy(date, 4, 2) + "." + text::Copy(date, 7, 4);
    auto part = [&](int index, int count) {
        const std::string s = text::Copy(t.text, index, count);
        long long v = 0;
        if (!text::TryStrToInt(s, v) || v < 0)
            throw text::EConvertError("'" + s + "' is not a valid integer value");
        return v;
    };
    t.day = part(1, 2);
    t.month = part(4, 2);
    t.year = part(7, 4);
    t.periodMonth = t.month + (t.year == pryil + 1 ? 12 : 0) + (t.year == pryil + 2 ? 24 : 0);
    t.key = text::Format("%.4d%.2d%.2d", t.year, t.month, t.day);
    t.date = t.year * 10000 + t.month * 100 + t.day;
    return t;
}

long long TerminalDay(const std::string& date) {
    try {
        const RecordDate t = ReadDate(date, 0);
        return t.day >= 1 && t.day <= 31 && t.month >= 1 && t.month <= 12 ? text::StrToInt(t.key) : 0;
    } catch (const text::EConvertError&) {
        return 0;
    }
}

void InsertRow::NextByName(std::string_view column) {
    if (count_ >= names_.size() || column != names_[count_])
        throw std::logic_error(std::string(column) + " is not the next column of " + map_.Table() + "'s insert");
    ++count_;
}

InsertRow& InsertRow::AddKey(std::string_view column, KeyTable table, long long key) {
    if (keyCount_ == kMaxKeys) throw std::logic_error(map_.Table() + "'s insert has more keys than a row holds");
    Next(column);
    keys_[keyCount_++] = {values_.Integer(key), table, key};
    return *this;
}

const std::string& InsertRow::Head() const {
    if (count_ != names_.size())
        throw std::logic_error(map_.Table() + "'s insert is missing its column " + std::string(names_[count_]));
    return map_.Head(insert_);
}

const mysql::RowValues& InsertRow::Values() const {
    Head();  // every column given
    return values_;
}

void InsertRow::ShiftedValues(const long long (&shift)[kKeyTables], std::string& out) const {
    out.assign(Values().Bytes());
    for (std::size_t k = 0; k < keyCount_; ++k)
        if (shift[keys_[k].table] != 0) mysql::MoveInteger(out.data() + keys_[k].at, shift[keys_[k].table]);
}

std::string InsertRow::Row() const {
    std::string row;
    mysql::AppendRowText(row, Values().Bytes());
    return row;
}

void HeldRows::Add(const InsertRow& row, const std::string& label) {
    const std::string_view bytes = row.Values().Bytes();
    if (chunks_.empty() || (!chunks_.back().bytes.empty() && chunks_.back().bytes.size() + bytes.size() > kChunkBytes)) {
        chunks_.emplace_back().bytes.reserve(std::max(bytes.size(), kChunkBytes));
    }
    Chunk& c = chunks_.back();
    const std::size_t start = c.bytes.size();
    for (std::size_t k = 0; k < row.keyCount_; ++k) {
        const InsertRow::KeyAt& key = row.keys_[k];
        c.keys.push_back({static_cast<std::uint32_t>(start + key.at), static_cast<std::uint8_t>(key.table)});
        long long& lowest = lowest_[key.table];
        if (lowest == 0 || key.key < lowest) lowest = key.key;
        highest_[key.table] = std::max(highest_[key.table], key.key);
    }
    c.bytes += bytes;
    c.ends.push_back(static_cast<std::uint32_t>(c.bytes.size()));
    if (labels_.empty() || labels_.back().second != label) labels_.emplace_back(rows_, label);
    ++rows_;
}

void DateColumns(InsertRow& s, const char* p, const RecordDate& t) {
    const std::string f = p;
    s.AddDate(f + "ktar", t).Add(f + "kyil", t.year).Add(f + "kay", t.month).Add(f + "kgun", t.day).Add(f + "kay9", t.periodMonth);
}

std::string NameBeforeCode(const std::string& name) {
    const std::string s = text::Trim(name);
    const int eq = text::Pos('=', s);
    return eq > 0 ? text::Trim(text::Copy(s, 1, eq - 1)) : s;
}

std::string LoadCodeOf(const std::string& name) {
    const int eq = text::Pos('=', name);
    return eq > 0 ? text::Trim(text::Copy(name, eq + 1, 30)) : std::string();
}

std::string CreateIdentityTable() {
    return std::string("Create table if not exists ") + kIdentityTable +
           " (VTABLO varchar(6) not null, VREF int not null, VGUN int not null, VNO int not null, "
           "primary key (VTABLO, VREF), key VGUNNO (VGUN, VNO)) engine=InnoDB";
}

std::string IdentityJoin(const char* table, const char* key) {
    return std::string(" left join ") + kIdentityTable + " V on V.VTABLO='" + table + "' and V.VREF=" + table + "." +
           key;
}

}  // namespace posting

namespace desktop {

namespace {

// The firm's postings go one at a time, whichever desktop runs them, by two locks. This named lock of the
// firm's database is taken before the posting reads anything it decides on (whether a customer or a
// document is there, the next keys) and let go when its transaction has ended: on a server it makes a
// posting wait, saying so, for one under way; it is taken before the transaction (whose first read then
// sees the last posting's commit) and before the identity table is made; it holds on tables without
// transactions too; it is no row of the firm's tables, so that the firm's own programs never wait for it;
// and the server lets it go with a session that is lost. A name of at most 64 characters whatever the
// database's: a hash of the whole name, so that two firms never share one.
//
// A named lock is a node's own on a cluster, where a posting on another node takes it at the same moment:
// there the firm's row in the identity table (posting::kFirmRow), written as the transaction's first
// statement and taken out again before its commit, makes two postings at once two writers of one row,
// which the cluster lets only one of commit; the other is ended before it writes anything, and posted
// again (posting_cluster.cpp).
const char* const kPostingLock = "Concat('VORKA_AKTARIM ', Sha1(Lower(Database())))";

}  // namespace

Posting::Posting(mysql::Connection& cn, const ImportChoices& c, const ImportFirm& f, ReviewBatch& b,
                 const PostingSelection& selection, RunView& view)
    : ImportServer(cn, c, f, b),
      selection_(selection),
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
      command_(&cn),
      lines_(&cn),
      identities_(&cn),
      headers_(&cn),
      ledger_(&cn),
      customers_(&cn) {}

void Posting::Progress(const std::string& text) { AskWindow([&] { view_.Line(3, text); }); }

void Posting::Tell(const std::string& message) { AskWindow([&] { view_.Tell(message); }); }

void Posting::Audit(posting::InsertRow& s, const std::string& p) const {
    // A record never changed yet: the change columns hold no user and the empty date.
    static const long long kEmptyDate = 18991231;
    static const char* const kHeader[] = {"finlogykulno", "finlogykulad", "finlogytar", "finlogysaat",
                                          "finlogukulno", "finlogukulad", "finlogutar", "finlogusaat"};
    static const char* const kLine[] = {"flogykulno", "flogykulad", "flogytar", "flogysaat",
                                        "flogukulno", "flogukulad", "flogutar", "flogusaat"};
    const char* const* c = p == "fin" ? kHeader : kLine;
    s.Add(c[0], 1)
        .AddText(c[1], AKTARIM_ETIKETI)
        .AddDate(c[2], systemDay_)
        .AddText(c[3], AKTARIM_SAATI)
        .Add(c[4], 0)
        .AddText(c[5], "")
        .AddDate(c[6], kEmptyDate)
        .AddText(c[7], "");
}

TSqliteDatabase& Posting::TerminalFile() {
    if (!file_) {
        file_ = std::make_unique<TSqliteDatabase>(KAYNAK_DOSYA);
        // One read of the file from the first query to the posting's end (nothing is written to it): the
        // file is locked once, not once for each statement, and every step reads the same file.
        file_->Execute("begin");
    }
    return *file_;
}

void Posting::WriteIdentity(const char* table, long long key, long long day, long long number) {
    posting::InsertRow s(posting::IdentityColumns());
    s.AddText("VTABLO", table)
        .AddKey("VREF", std::string(table) == "HAR" ? posting::kLedgerKeys : posting::kHeaderKeys, key)
        .Add("VGUN", day)
        .Add("VNO", number);
    if (holdRows_) return Hold(posting::kKeyTables, s);
    // Written before its row: without a transaction a row left without its identity (the connection lost
    // between the two) would not be found as its record's copy again, while an identity left without its
    // row is replaced when its key is taken again, as is one whose row the firm's programs deleted.
    Send(s.Statement());
}

void Posting::Hold(int group, const posting::InsertRow& s) {
    std::vector<HeldHead>& heads = held_[group];
    const std::string* head = &s.Head();  // each insert's head is its map's, one string
    if (heads.empty() || heads.back().head != head) {
        auto same = std::find_if(heads.begin(), heads.end(), [&](const HeldHead& h) { return h.head == head; });
        if (same == heads.end()) same = heads.insert(heads.end(), HeldHead{head, {}});
        same->rows.Add(s, record_);
        return;
    }
    heads.back().rows.Add(s, record_);
}

void Posting::WriteHeld() {
    if (std::all_of(std::begin(held_), std::end(held_), [](const auto& g) { return g.empty(); })) return;
    long long shift[posting::kKeyTables] = {};
    struct Table {
        posting::KeyTable keys;
        const char* name;
        const char* key;
        mysql::InsertRows& rows;
    };
    // In the order a firm's program writes them (a document, its lines, its ledger row), so that one
    // waiting on the posting, or the posting on it, never waits in a circle.
    const Table tables[] = {{posting::kHeaderKeys, "FHARIN", "FININC", headers_},
                            {posting::kLineKeys, "FHAR", "FINC", lines_},
                            {posting::kLedgerKeys, "HAR", "HINC", ledger_}};
    // Statements of the size every server takes (mysql::kInsertBytes): larger ones were no quicker on
    // the server, held up to 16 MiB twice over in the program while sent, and made a refused row's
    // search send every row of its statement again alone.
    auto send = [&](std::vector<HeldHead>& heads, mysql::InsertRows& rows) {
        rows.SetMaxBytes(mysql::kInsertBytes);
        for (HeldHead& h : heads)
            h.rows.Take(shift, [&](std::string_view row, const std::string& label) { rows.Add(*h.head, row, label); });
        rows.Flush();
        heads.clear();
    };
    long long headers[2] = {0, 0};  // the lowest and highest header key written
    for (const Table& t : tables) {
        std::vector<HeldHead>& heads = held_[t.keys];
        if (heads.empty()) continue;
        long long lowest = 0, highest = 0;
        for (const HeldHead& h : heads) {
            const long long low = h.rows.Lowest(t.keys);
            if (low != 0 && (lowest == 0 || low < lowest)) lowest = low;
            highest = std::max(highest, h.rows.Highest(t.keys));
        }
        if (t.keys == posting::kLineKeys && linesLocked_) {
            // Locked as the document lines began to go: nothing was written above them since.
            shift[t.keys] = linesShift_;
            send(heads, t.rows);
            continue;
        }
        // Read again under the lock it keeps to the end: a row another program wrote since the keys were
        // counted moves this run's keys above it, in every row that names them.
        const long long top =
            OpenAndFind(Qm2, std::string("Select Max(") + t.key + ") as ADET from " + t.name + " for update")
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
        SendChange("Update FHARIN set FINPESINC=FINPESINC+" + std::to_string(shift[posting::kLedgerKeys]) +
              " where FININC between " + std::to_string(headers[0]) + " and " + std::to_string(headers[1]) +
              " and FINPESINC<>0");
    send(held_[posting::kKeyTables], identities_);
}

void Posting::DeleteHeader(long long key) {
    SendChange("Delete FHARIN, V from FHARIN" + posting::IdentityJoin("FHARIN", "FININC") +
          " where FININC=" + std::to_string(key));
}

void Posting::FlushBatched() {
    // The identities before the rows they name, as one by one.
    identities_.Flush();
    headers_.Flush();
    ledger_.Flush();
}

void Posting::Send(const std::string& sql) {
    lines_.Flush();
    FlushBatched();
    command_.SetSQL(sql);
    command_.Execute();
}

void Posting::SendChange(const std::string& sql) {
    Send(sql);
    ForgetKeys();  // a deletion may free the highest key
}

void Posting::WriteLine(const posting::InsertRow& s) {
    if (!holdRows_) return lines_.Add(s.Head(), s.Values(), record_);
    // A document's lines go as they come once a statement of them is held and the lines' key is locked;
    // the request's are held to the end.
    const bool documentLine = &s.Head() == &posting::LineColumns().Head(posting::kDocumentInsert);
    if (!linesLocked_ || !documentLine) {
        Hold(posting::kLineKeys, s);
        if (documentLine && (linesHeld_ += s.Values().Bytes().size()) >= mysql::kInsertBytes && !onNode_) LockLines();
        return;
    }
    long long shift[posting::kKeyTables] = {};
    shift[posting::kLineKeys] = linesShift_;
    s.ShiftedValues(shift, shifted_);
    lines_.Add(s.Head(), shifted_, record_);
}

void Posting::LockLines() {
    // As WriteHeld does for each table: the largest key read under the lock kept to the end, and this
    // run's keys moved above it; the lines' key is locked while the headers' is (since the steps began)
    // and before the ledger's, the order of a firm's program.
    const long long top =
        OpenAndFind(Qm2, "Select Max(FINC) as ADET from FHAR for update") ? Qm2.FieldByName("ADET").AsInteger() : 0;
    Qm2.Close();
    long long lowest = 0;
    for (const HeldHead& h : held_[posting::kLineKeys]) {
        const long long low = h.rows.Lowest(posting::kLineKeys);
        if (low != 0 && (lowest == 0 || low < lowest)) lowest = low;
    }
    linesShift_ = lowest != 0 && top >= lowest ? top - lowest + 1 : 0;
    linesLocked_ = true;
    long long shift[posting::kKeyTables] = {};
    shift[posting::kLineKeys] = linesShift_;
    for (HeldHead& h : held_[posting::kLineKeys])
        h.rows.Take(shift, [&](std::string_view row, const std::string& label) { lines_.Add(*h.head, row, label); });
    held_[posting::kLineKeys].clear();
}

int Posting::FindDocument(const std::string& date, const std::string& code, long long number, int ftip, int kind) const {
    const auto found = documentIndex_.find({date, code, number, ftip});
    if (found == documentIndex_.end()) return 0;
    // The first entry, in the table's order, whose customer is known now and of the kind asked for.
    for (int k : found->second) {
        const DocumentEntry& b = BELGE_TABLOSU[k];
        if (b.MUSREF > 0 && (kind < 0 || b.TUR == kind)) return k + 1;
    }
    return 0;
}

const Posting::ServerProduct& Posting::FindProduct(const std::string& code) {
    auto known = products_.find(code);
    if (known != products_.end()) return known->second;
    // At the first, every product of the file's lines and request lines at once (the posting writes no
    // product), each code once, without SQLite sorting the day's lines for it; kept as the few values
    // the steps take, not as the server's rows.
    std::unordered_set<std::string> seen{code};
    std::vector<std::string> codes{code};
    if (products_.empty()) {
        for (const char* sql : {"Select fstkkod from FHAR", "Select fstkkod from TFHAR"})
            posting::EachRow(TerminalFile(), sql, [&](TSqliteQueryResults& q) {
                if (std::string c = q.Text("fstkkod"); seen.insert(c).second) codes.push_back(std::move(c));
            });
    }
    mysql::KeyRows rows(&Mcn1(), "Select MREF,M1KEY,MTIP1 from HPLAN   where M1MS>99", "M1KEY", BIRIM_SART);
    // A day's thousands of products in one statement: the server turns a long list of keys into a table of
    // its own and reads HPLAN once for each statement (three statements of 5,000 keys took twice one's time).
    rows.SetKeysPerStatement(20000);
    rows.Load(codes);
    products_.reserve(products_.size() + codes.size());
    for (const std::string& c : codes) {
        ServerProduct u;
        if (const mysql::Query* q = rows.Find(c)) {
            u.found = true;
            u.MREF = q->FieldByName("MREF").AsInteger();
            u.MTIP1 = q->FieldByName("MTIP1").AsInteger();
        }
        products_.emplace(c, u);
    }
    return products_.at(code);
}

void Posting::NowAt(const std::string& kind, const std::string& number, const std::string& code,
                          const std::string& name) {
    record_ = "Belge   : " + kind + (number.empty() ? "" : "   No : " + number);
    if (!code.empty() || !name.empty()) record_ += "\r\n" + W("Müşteri : ") + code + "  " + name;
}

std::string Posting::DocumentKind(int kind) const {
    if (kind == 50) return W("İrsaliye");
    if (kind == 60) return W("İade");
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

std::string Posting::NothingWritten() {
    return W("AKTARIM YAPILAMADI  >>  hiçbir kayıt yazılmadı; sunucu aktarımdan önceki gibidir.");
}

std::string Posting::FirmSessionHeldRows() {
    return W("\r\nFirmanın başka bir oturumu aynı satırları tutuyordu; aynı aktarım tekrar yapılınca yazılır, hiçbir "
             "kayıt iki kez yazılmaz.");
}

std::string Posting::FailureMessage(const std::exception& e, bool whole, bool atCommit) const {
    const auto* server = dynamic_cast<const mysql::EMySqlError*>(&e);
    const bool lost = server && server->ConnectionLost();
    std::string m;
    if (lost && atCommit) {
        // The commit was sent and its answer never came: the server may still have kept it.
        m = W("AKTARIM SONUCU BİLİNMİYOR  >>  sunucu kaydın tamamlandığını bildirmedi; aktarım ya tümüyle "
              "yazıldı ya da hiç yazılmadı.\r\nSunucu cevap verince aynı aktarım tekrar yapılmalı: önceki "
              "kopyanın yerine yazar, hiçbir kayıt iki kez yazılmaz.");
    } else {
        m = whole ? NothingWritten()
                  : W("AKTARIM YARIM KALDI  >>  kayıtların bir kısmı yazıldı (sunucunun tabloları toplu kaydı "
                      "desteklemiyor).\r\nAynı aktarım tekrar yapılınca tamamlanır.");
    }
    const std::string said = server ? server->Message() : std::string(e.what());
    // The connection broke: no record or row was refused. Without a transaction the record it had come to
    // tells how far the posting was written.
    if (lost)
        return m + "\r\n\r\n" + desktop::ServerNotAnswering(Mcn1()) +
               (whole || record_.empty() ? std::string() : "\r\n\r\n" + record_) + desktop::Detail(said);
    // A node that left the cluster, or began to join it again, in the middle: its state is the cause.
    if (server) {
        if (const std::string node = NodeCannotServe(Mcn1()); !node.empty())
            return m + "\r\n\r\n" + node + desktop::Detail(said);
    }
    // Another session of the firm held what the posting was to write (a deadlock, a lock wait).
    if (server && (server->Code() == 1213 || server->Code() == 1205) && whole) m += FirmSessionHeldRows();
    if (!record_.empty()) m += "\r\n\r\n" + record_;
    const std::string column = ColumnOf(said);
    if (!column.empty()) m += "\r\nAlan    : " + column;
    return m + desktop::Detail(said);
}

std::string Posting::UnknownRecord(const mysql::InsertRows& rows) {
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

bool Posting::TakePostingLock(mysql::NamedLock& lock) {
    try {
        if (lock.TryFor(0)) return true;
    } catch (const mysql::EMySqlError& e) {
        // A cluster node that refuses named locks (some versions do): the firm's row alone serialises.
        if (e.Code() == 1235) return true;
        throw;
    }
    const std::string waitingFor = W("  BAŞKA BİR MASAÜSTÜNÜN AKTARIMI BEKLENİYOR ...");
    Progress(waitingFor);
    ServerWaitLine waiting(Mcn1(), view_, 3);
    waiting.Say(waitingFor);
    // In steps no longer than the server's lock wait, so that each answer comes well within the read
    // timeout; five times the wait for an answer in all.
    for (unsigned left = LockPatience(); left > 0;) {
        const unsigned step = std::min(left, Mcn1().LockWait());
        if (lock.TryFor(step)) return true;
        left -= step;
    }
    return false;
}

unsigned Posting::LockPatience() { return 5 * Mcn1().AnswerTimeout(); }

std::string Posting::LockWaitMessage(mysql::NamedLock& lock) {
    const long long holder = lock.Holder();
    return W("AKTARIM YAPILMADI  >>  bu firmaya başka bir aktarım sürüyor") +
           (holder > 0 ? W(" (sunucu oturumu ") + std::to_string(holder) + ")" : std::string()) + "; " +
           std::to_string(LockPatience()) +
           W(" saniye beklendi, hiçbir kayıt yazılmadı.\r\nO aktarım bitince aktarımı tekrarlayınız.");
}

std::string Posting::IdentityTableMessage() const {
    return W("AKTARIM YAPILMADI  >>  ") + posting::kIdentityTable +
           W(" tablosu toplu kaydı desteklemiyor (motoru işlem almıyor), firmanın tabloları destekliyor; hiçbir "
             "kayıt yazılmadı.\r\nYarım kalan bir aktarım bu tablodaki silinen satırları geri getiremez, sonraki "
             "aktarım da kayıtları iki kez yazar.\r\n\r\nTablo InnoDB'ye çevrilince aktarım yapılabilir:  "
             "ALTER TABLE ") +
           posting::kIdentityTable + " ENGINE=InnoDB";
}

// "Stok" at "Hayır": the documents posted are taken out of the stock.
void Posting::TakeOutOfStock() {
    record_ = W("Belge   : stok durumu (FINSTK, FSTK)");
    // Every date a document was posted with is flagged, not only the last date of the posting:
    // documents of other days would otherwise stay counted in the stock.
    std::vector<std::string> dates = documentDates_;
    dates.push_back(lastDate_);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    for (const std::string& d : dates) {
        posting::RecordDate t;  // 0, 0, 0 when no step took a date
        if (!d.empty()) t = posting::ReadDate(d, PRYIL);
        const std::string salesman = std::to_string(text::StrToInt(PLASIYER_NO));
        auto when = [&](const char* y, const char* m, const char* g) {
            return std::string(" and ") + y + "=" + std::to_string(t.year) + " and " + m + "=" + std::to_string(t.month) +
                   " and " + g + "=" + std::to_string(t.day);
        };
        SendChange("Update FHARIN set FINSTK=2  where FIN3=" + std::to_string(AKTARIM_NO1) + " and FINKULNO=" + salesman +
              " and FINFTIP=" + std::to_string(TIP1) + when("FINKYIL", "FINKAY", "FINKGUN"));
        SendChange("Update FHAR set FSTK=2  where FNN3=" + std::to_string(AKTARIM_NO1) + " and FKULNO=" + salesman +
              " and FTIP=" + std::to_string(TIP1) + when("FKYIL", "FKAY", "FKGUN"));
    }
}

PostingResult Posting::Attempt() {
    static const char* const kTags[] = {"TEV.DBH.", "TEV.DBV.", "TEV.FIL."};
    const std::string mdad = text::Trim(choices.YEDEK_ADI);
    const std::string tag = choices.KAYNAK_SECIM >= 1 && choices.KAYNAK_SECIM <= 3 ? kTags[choices.KAYNAK_SECIM - 1] : kTags[1];
    AKTARIM_ETIKETI = tag + (mdad.size() > 3 ? mdad.substr(mdad.size() - 3) : mdad);
    const text::DateTime now = sys::Now();
    SISTEM_TARIHI = text::FormatDateTime("yyyymmdd", now);
    AKTARIM_SAATI = text::FormatDateTime("hh:nn:ss", now);
    systemDay_ = text::StrToInt(SISTEM_TARIHI);

    r_ = {};
    ended_ = Ended::No;
    refusal_.clear();
    postingsBefore_ = 0;
    OKUNAN_TAHSILAT = 0;
    lastDate_.clear();
    documentDates_.clear();
    record_.clear();
    // FindDocument's index: a search of the whole table for every line made the posting grow with the square
    // of the day.
    documentIndex_.clear();
    for (std::size_t k = 0; k < BELGE_TABLOSU.size(); ++k) {
        DocumentEntry& b = BELGE_TABLOSU[k];
        b.YAZILAN_IRS = 0;
        // A new customer's key comes from this run's writing of the customer: one a posting that was
        // rolled back gave is no key on the server.
        if (b.YENI_MUSTERI) b.MUSREF = 0;
        documentIndex_[{b.TARIH, b.MUSKOD, b.IRS, b.FTIP}].push_back(static_cast<int>(k));
    }
    products_.clear();

    const int unit = choices.ANA.AKTIF_BIRIM;
    headerUnitTerm_ = unit > 0 ? " and FINBIRNO=" + std::to_string(unit) : "";
    lineUnitTerm_ = unit > 0 ? " and FKBIRNO=" + std::to_string(unit) : "";
    ledgerUnitTerm_ = unit > 0 ? " and HBIRNO=" + std::to_string(unit) : "";

    auto fail = [&](const std::string& message) {
        r_.failed = true;
        r_.failure = message;
        return r_;
    };
    // Before anything is written: whether the tables take part in a transaction, and whether every text
    // of the terminal fits its column (a failure here has written nothing).
    bool whole = false, cluster = false;
    std::string tooLong;
    // Held from before the posting's first read of the firm to the end of its transaction.
    mysql::NamedLock lock(Mcn1(), kPostingLock);
    try {
        // A node cut off from the cluster, or one still joining, refuses every statement on the tables
        // (its named locks too); a replica takes the writes of a user allowed to, and loses them to its
        // primary's: neither is written to.
        const mysql::Connection::NodeState node = Mcn1().Node();
        cluster = node.member;
        if (!node.Serves()) return fail(NothingWritten() + "\r\n\r\n" + NodeCannotServe(Mcn1(), node));
        if (Mcn1().ReadOnly()) return fail(ReadOnlyMessage());
        if (!TakePostingLock(lock)) return fail(LockWaitMessage(lock));
        // On a cluster each read waits until this node has applied every commit the cluster took before
        // it: the posting decides on what the last posting of the firm wrote, through whichever node.
        if (cluster) Send("Set session wsrep_sync_wait=1");
        whole = Mcn1().TablesTransactional(posting::kTablesWritten);
        // A node writes the rows of a table without transactions only into its own copy of it.
        if (cluster) {
            if (const std::string refused = NotReplicatedMessage(); !refused.empty()) return fail(refused);
        }
        // Only when missing: even "if not exists" needs the right to create tables, which a firm's user
        // may lack once an administrator has made the table.
        if (!HasIdentityTable()) {
            SendChange(posting::CreateIdentityTable());
        } else if (whole && !Mcn1().TablesTransactional({posting::kIdentityTable})) {
            // Its rows would stay deleted when the firm's rows come back in a rollback, and the next
            // posting would write those records again.
            return fail(IdentityTableMessage());
        }
        tooLong = CheckWidths();
    } catch (const WindowError& w) {
        std::rethrow_exception(w.error);
    } catch (const std::exception& e) {
        return fail(FailureMessage(e, true));
    }
    if (!tooLong.empty()) return fail(tooLong);
    record_.clear();

    bool committing = false;
    // On a cluster a node may end the transaction for another node's commit without saying so to the
    // statement under way (seen with a bulk insert): a statement after that would stand alone and stay.
    // With autocommit off it opens a transaction of its own instead, which the firm's row, missing there,
    // tells apart, and which is rolled back.
    const bool guarded = cluster && whole;
    onNode_ = guarded;
    AutocommitOff autocommitOff(Mcn1(), guarded);
    try {
        if (whole) {
            Mcn1().StartTransaction();
            // Before any read: what the posting reads is then of a moment when no other posting of the firm
            // was under way on this node, and one under way on another node is a writer of this row too.
            if (!TakeFirmRow()) {
                Mcn1().Rollback();
                return fail(StrayFirmRowMessage());
            }
            if (guarded) postingsBefore_ = PostingsCounted();
        }
        holdRows_ = Mcn1().InTransaction();
        // In the transaction a full statement goes while the next is built: a failure ends it whole.
        for (mysql::InsertRows* rows : {&lines_, &identities_, &headers_, &ledger_}) rows->SetSendAhead(holdRows_);
        linesLocked_ = false;
        linesShift_ = 0;
        linesHeld_ = 0;
        Steps();
        record_.clear();
        if (whole) {
            const std::string sql = FirmRowDeletion();
            Send(sql);
            if (guarded && command_.RowsAffected() != 1)
                throw mysql::EMySqlError("the posting's row of the firm was gone: the cluster had ended its transaction",
                                         sql, 1213);
            if (guarded) CountPosting();
        }
        committing = true;
        if (whole) Mcn1().Commit();
    } catch (const WindowError& w) {
        if (whole) Mcn1().Rollback();
        std::rethrow_exception(w.error);
    } catch (const std::exception& e) {
        const auto* server = dynamic_cast<const mysql::EMySqlError*>(&e);
        // A cluster ends a transaction whose rows another node's commit wrote (the firm's row first of all)
        // with a deadlock, at that commit or at its own, or silently, and the failure that follows is then
        // another (a key the other posting took): nothing of it stays, and the record it had come to is not
        // the cause.
        const bool ended =
            guarded && server && !server->ConnectionLost() && (server->Code() == 1213 || (!committing && !FirmRowHeld()));
        if (whole) Mcn1().Rollback();
        if (ended) {
            ended_ = WhyEnded();
            refusal_ = server->Message();
            return fail(RefusedMessage(ended_, refusal_, 1));
        }
        // A multi-row statement names the record of the row the server refused, or says that it is not
        // known: never the record the posting had come to meanwhile. A connection lost refused no row.
        const bool lost = server && server->ConnectionLost();
        for (const mysql::InsertRows* rows : {&lines_, &identities_, &headers_, &ledger_, &customers_}) {
            if (!rows->Failed()) continue;
            if (!rows->FailedLabel().empty()) record_ = rows->FailedLabel();
            else if (!lost) record_ = UnknownRecord(*rows);
        }
        return fail(FailureMessage(e, whole, whole && committing));
    }
    r_.closing = ClosingMessage();
    return r_;
}

void Posting::Steps() {
    if (SECILI_MUSTERI > 0) PostNewCustomers();
    // A firm's program writes a document's header, then its lines and its ledger row, each after reading
    // that table's largest key under a lock. The posting locks the headers' first as well, before it
    // changes or locks any line or ledger row, so that the two never wait on each other in a circle.
    // On a node the locks are its own: a firm's program on another node never waits for them, and its
    // write set, applied here, ends the posting that holds them. There the keys are locked only as each
    // table's rows go (WriteHeld), so that the program's entries end a posting only in those moments.
    if (holdRows_ && !onNode_) {
        OpenAndFind(Qm2, "Select Max(FININC) as ADET from FHARIN for update");
        Qm2.Close();
    }
    onServer_ = BatchOnServer();
    if (SECILI_FATURA + SECILI_SATIR > 0) {
        DeleteEarlierDocuments();
        PostHeaders();
    }
    if (SECILI_SATIR > 0) PostLines();
    if (SECILI_TAHSILAT > 0) PostCollections();
    if (SECILI_TALEP + SECILI_TALEP_SATIR > 0) PostRequests();
    if (SECILI_TALEP_SATIR > 0) PostRequestLines();
    MoveDocumentMarks();
    WriteHeld();
    if (choices.STOK == 0) TakeOutOfStock();
    lines_.Flush();
    FlushBatched();
}

std::string Posting::ClosingMessage() const {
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
