// The posting on a firm's cluster: the firm's row and the count of the firm's postings, why the cluster
// ended an attempt and the attempts again, and the refusals of a server or tables that a posting must not
// write to (a replica, tables a node keeps to itself, a firm's row left by something else).
#include <algorithm>
#include <cmath>
#include <random>

#include "desktop/exchange/connection.h"
#include "desktop/exchange/posting.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

namespace {

// The identity table's row of the posting under way: no record's (VTABLO names a table, VREF a key above 0).
const char* const kFirmRowTable = "KILIT";

// The identity table's row that counts the firm's postings on a cluster in VNO: each posting's transaction
// raises it, so that one that the cluster ended tells from it whether another posting was taken meanwhile
// (it moved on) or the rows of another session of the firm were (it did not).
const char* const kCountRowTable = "SAYAC";

// The longest pause after the first attempt the cluster ended, half as long again after each one after
// it; each pause is between two thirds of its longest and its longest, and so never shorter than the one
// before. The first is shorter than a desktop takes to load its next day for review: a posting that lost
// comes back before the one that won can be under way again.
constexpr double kFirstPauseMs = 60;
constexpr double kPauseGrowth = 1.5;

std::string FirmRowWhere() {
    return std::string(" where VTABLO='") + kFirmRowTable + "' and VREF=0";
}

}  // namespace

PostingResult Posting::NORMAL_AKTAR() {
    ServerWaitLine waiting(Mcn1(), view_, 3);
    const std::uint64_t start = sys::GetTickCount();
    PostingResult r = Attempt();
    Ended why = ended_;
    std::string said = refusal_;
    int attempts = 1;
    // Ended on a cluster, the posting wrote nothing: it is posted again as a new posting, reading what was
    // written meanwhile (a copy of the same batch is then replaced, as by any repost). The pauses spread
    // the desktops that lost to each other over time.
    while (why != Ended::No && attempts < kAttempts) {
        const unsigned pause = RetryPause(attempts);
        if (sys::GetTickCount() - start + pause > RetryPatience() * 1000ull) break;
        Progress(RetryLine(why, attempts + 1));
        PauseDrawn(pause);
        Posting retry(Mcn1(), choices, firm, batch, selection_, view_);
        r = retry.Attempt();
        why = retry.ended_;
        said = retry.refusal_;
        ++attempts;
    }
    if (why != Ended::No) r.failure = RefusedMessage(why, said, attempts);
    return r;
}

unsigned Posting::RetryPause(int failedAttempts) {
    const auto longest = static_cast<unsigned>(kFirstPauseMs * std::pow(kPauseGrowth, failedAttempts - 1));
    // A device's own randomness each time: the desktops that lost together must not wait alike, and a
    // generator seeded once would be the same in every copy of a process.
    std::random_device device;
    return std::uniform_int_distribution<unsigned>(longest * 2 / 3, longest)(device);
}

unsigned Posting::RetryPatience() { return LockPatience(); }

std::string Posting::RetryLine(Ended why, int attempt) {
    return W(why == Ended::ByPosting ? "  BAŞKA BİR MASAÜSTÜNÜN AKTARIMI ÖNCE YAZILDI; AKTARIM YENİDEN YAPILIYOR ("
                                     : "  FİRMANIN BAŞKA BİR OTURUMU AYNI SATIRLARI YAZDI; AKTARIM YENİDEN YAPILIYOR (") +
           std::to_string(attempt) + "/" + std::to_string(kAttempts) + W(", en çok ") +
           std::to_string(RetryPatience()) + " sn) ...";
}

void Posting::PauseDrawn(unsigned ms) {
    // The window drawn with the line that says why, no input taken.
    AskWindow([&] { view_.Paint(); });
    for (unsigned left = ms; left > 0;) {
        const unsigned step = std::min(left, mysql::Connection::kWaitSliceMs);
        sys::Sleep(step);
        left -= step;
        AskWindow([&] { view_.Paint(); });
    }
}

std::string Posting::RefusedMessage(Ended why, const std::string& said, int attempts) {
    const std::string tried = std::to_string(attempts);
    if (why == Ended::ByPosting)
        return W("AKTARIM YAPILAMADI  >>  aynı anda başka bir masaüstünün bu firmaya aktarımı yazıldı; bu aktarım ") +
               tried +
               W(" kez denendi, hiçbir kaydı yazılmadı.\r\nO aktarım bitince aktarımı tekrarlayınız: önceki kopyanın "
                 "yerine yazar, hiçbir kayıt iki kez yazılmaz.") +
               desktop::Detail(said);
    return NothingWritten() + FirmSessionHeldRows() + W("\r\nAktarım ") + tried + W(" kez denendi.") +
           desktop::Detail(said);
}

Posting::Ended Posting::WhyEnded() {
    try {
        return PostingsCounted() > postingsBefore_ ? Ended::ByPosting : Ended::ByOther;
    } catch (const mysql::EMySqlError&) {
        return Ended::ByOther;  // not known: no other posting is named
    }
}

long long Posting::PostingsCounted() {
    mysql::Query q(&Mcn1());
    return OpenAndFind(q, std::string("Select VNO from ") + posting::kIdentityTable + " where VTABLO='" +
                              kCountRowTable + "' and VREF=0")
               ? q.FieldByName("VNO").AsInteger()
               : 0;
}

void Posting::CountPosting() {
    Send(std::string("Insert into ") + posting::kIdentityTable + " (VTABLO,VREF,VGUN,VNO) values ('" + kCountRowTable +
         "',0,0,1) on duplicate key update VNO=VNO+1");
}

bool Posting::FirmRowHeld() {
    try {
        mysql::Query q(&Mcn1());
        return OpenAndFind(q, std::string("Select VREF from ") + posting::kIdentityTable + FirmRowWhere());
    } catch (const mysql::EMySqlError& e) {
        return e.Code() != 1213;  // the cluster's word only now
    }
}

std::string Posting::FirmRowDeletion() { return std::string("Delete from ") + posting::kIdentityTable + FirmRowWhere(); }

bool Posting::TakeFirmRow() {
    const std::string row = std::string("Insert into ") + posting::kIdentityTable + " (VTABLO,VREF,VGUN,VNO) values ('" +
                            kFirmRowTable + "',0,0,0)";
    try {
        Send(row);
        return true;
    } catch (const mysql::EMySqlError& e) {
        if (e.Code() != 1062) throw;  // 1062: the row is there
    }
    // The row stands committed: a posting takes its own out in its own transaction, where no other sees it,
    // so something else left it. No posting of the firm is under way on this server (its lock is held
    // here), and one on another node writes this row too, which the cluster lets only one of the two
    // commit: it goes, in this transaction.
    try {
        Send(FirmRowDeletion());
        Send(row);
        return true;
    } catch (const mysql::EMySqlError& e) {
        if (e.ConnectionLost() || e.Code() == 1213) throw;
        strayFirmRow_ = e.Message();
        return false;
    }
}

std::string Posting::StrayFirmRowMessage() const {
    return W("AKTARIM YAPILMADI  >>  ") + posting::kIdentityTable +
           W(" tablosunda firmanın aktarım satırı (VTABLO '") + kFirmRowTable +
           W("', VREF 0) duruyor ve silinemedi; onu bir aktarım bırakmadı (aktarım kendi satırını bitmeden siler). "
             "Hiçbir kayıt yazılmadı.\r\n\r\nSatır silinince aktarım yapılabilir:  DELETE FROM ") +
           posting::kIdentityTable + FirmRowWhere() + desktop::Detail(strayFirmRow_);
}

std::string Posting::ReadOnlyMessage() const {
    return W("AKTARIM YAPILMADI  >>  ") + Mcn1().Server() + " / " + Mcn1().Database() +
           W(" yalnızca okumaya açık bir sunucu (read_only): bir ana sunucunun yedeği ya da salt okunur bir düğüm; "
             "hiçbir kayıt yazılmadı.\r\nAktarım ana sunucuya ya da kümenin bir düğümüne yapılır: firma ayarlarında o "
             "sunucu yazılınca aktarım yapılabilir.");
}

std::string Posting::NotReplicatedMessage() {
    const std::map<std::string, std::string> engines = Mcn1().TableEngines(posting::kTablesWritten);
    std::string named, alter;
    int count = 0;
    for (const std::string& t : posting::kTablesWritten) {
        const auto e = engines.find(t);
        if (e == engines.end() || text::UpperCase(e->second) == "INNODB") continue;
        named += (named.empty() ? "" : ", ") + t + " (" + e->second + ")";
        alter += "\r\nALTER TABLE " + t + " ENGINE=InnoDB";
        ++count;
    }
    if (count == 0) return {};
    return W("AKTARIM YAPILMADI  >>  firmanın ") + named + (count > 1 ? W(" tabloları") : W(" tablosu")) +
           W(" InnoDB değil; hiçbir kayıt yazılmadı.\r\nKüme (Galera) yalnızca InnoDB tablolarının satırlarını öteki "
             "düğümlere yazar: bu düğümden yazılanlar öteki düğümlerde olmaz, düğümler birbirinden ayrılır. Kümenin "
             "istediği: aktarımın yazdığı tabloların (HPLAN, FHARIN, FHAR, HAR) hepsi InnoDB ve birincil anahtarlı."
             "\r\n\r\nTablolar InnoDB'ye çevrilince aktarım yapılabilir:") +
           alter;
}

Posting::AutocommitOff::AutocommitOff(mysql::Connection& c, bool on) : c_(c), on_(on) {
    if (!on_) return;
    mysql::Command set(&c_);
    set.SetSQL("Set session autocommit=0");
    set.Execute();
}

Posting::AutocommitOff::~AutocommitOff() {
    if (!on_ || !c_.Connected()) return;
    try {
        mysql::Command set(&c_);
        set.SetSQL("Set session autocommit=1");
        set.Execute();
    } catch (const mysql::EMySqlError&) {
        c_.Disconnect();  // a session left as it is must not take the window's next statements
    }
}

}  // namespace desktop
