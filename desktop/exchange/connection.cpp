#include "desktop/exchange/connection.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "desktop/settings/server_wait.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace desktop {

void ConnectActiveFirm(const MainWindowState& a, mysql::Connection& c) {
    c.Disconnect();
    c.SetDatabase(text::Trim(a.AKTIF_DB));
    c.SetServer(text::Trim(a.AKTIF_SERVER));
    c.SetUsername(text::Trim(a.AKTIF_USER));
    c.SetPassword(text::Trim(a.AKTIF_PASSWORD));
    c.SetAnswerTimeout(ReadServerWait(kServerWaitFile).value_or(mysql::kDefaultAnswerTimeout));
    std::string cannot;
    try {
        c.Connect();
        // A node accepts connections whatever its state in the cluster.
        const mysql::Connection::NodeState node = c.Node();
        cannot = NodeCannotServe(c, node);
        if (node.member && cannot.empty()) {
            mysql::Command wait(&c);
            wait.SetSQL("Set session wsrep_sync_wait=1");
            wait.Execute();
        }
    } catch (const mysql::EMySqlError& e) {
        // Which server refused, not only the library's words.
        c.Disconnect();
        throw std::runtime_error(text::W("SERVER BAĞLANTISI KURULAMADI  >>  ") + c.Server() + " / " + c.Database() +
                                 Detail(e.Message()));
    }
    if (!cannot.empty()) {
        c.Disconnect();
        throw std::runtime_error(cannot);
    }
}

std::string NodeCannotServe(mysql::Connection& c, const mysql::Connection::NodeState& node) {
    if (node.Serves()) return {};
    const bool cutOff = node.status != "Primary";
    return text::W("KÜME DÜĞÜMÜ HİZMET VERMİYOR  >>  ") + c.Server() + " / " + c.Database() + "\r\n" +
           (cutOff ? text::W("Bu düğüm kümenin öteki düğümlerinden kopmuş, çoğunluğun dışında kalmış "
                             "(wsrep_cluster_status : ") + node.status +
                         text::W("): kümenin kayıtlarını ne okutuyor ne yazıyor.")
                   : text::W("Bu düğüm kümeye katılıyor, kümenin kayıtlarını henüz almadı (wsrep_local_state_comment : ") +
                         node.state + ").") +
           text::W("\r\nKümenin öteki düğümleri hizmet verir: firma ayarlarında sunucu olarak onlardan biri yazılınca "
                   "işlem yapılabilir. Bu düğüm kümeye dönünce kendiliğinden eşitlenir.");
}

std::string NodeCannotServe(mysql::Connection& c) {
    // Asked anew when the session that failed was closed (a cut-off node refuses even a rollback).
    try {
        return NodeCannotServe(c, c.Node());
    } catch (const mysql::EMySqlError&) {
        return {};  // nothing known of it
    }
}

std::string ReplicaBehind(mysql::Connection& c) {
    const mysql::Connection::ReplicaState r = c.Replica();
    if (!r.replica || r.behind == 0) return {};
    return text::W("OKUNAN SUNUCU ANA SUNUCUNUN GERİSİNDE  >>  ") + c.Server() + " / " + c.Database() + "\r\n" +
           (r.behind > 0
                ? text::W("Bu sunucu bir yedek (replica): ana sunucuda yazılanları ") + std::to_string(r.behind) +
                      text::W(" saniye geriden uyguluyor; son ") + std::to_string(r.behind) +
                      text::W(" saniyede yazılanlar okunanlarda yok.")
                : text::W("Bu sunucu bir yedek (replica) ve ana sunucudan gelenleri uygulamıyor (yedekleme durmuş): "
                          "o zamandan beri ana sunucuda yazılanlar okunanlarda yok."));
}

std::string ServerNotAnswering(const mysql::Connection& c) {
    return text::W("SUNUCU CEVAP VERMEDİ  >>  ") + c.Server() + " / " + c.Database() + "\r\n" +
           text::W("Sunucu ") + std::to_string(c.ReadTimeout()) +
           text::W(" saniye içinde cevap vermedi ya da bağlantı koptu.");
}

ServerWaitLine::ServerWaitLine(mysql::Connection& c, RunView& view, int line)
    : c_(c), before_(c.WaitHook()), view_(view), line_(line) {
    c_.SetWaitHook([this](unsigned waitedMs) {
        // Each second once: the hook hears every slice.
        if (waitedMs < 1000 || waitedMs % 1000 >= mysql::Connection::kWaitSliceMs) return;
        AskWindow([&] {
            drawn_ = true;
            view_.WaitLine(line_, ServerWaitText(what_, waitedMs));
            view_.Paint();
        });
    });
}

ServerWaitLine::~ServerWaitLine() {
    c_.SetWaitHook(std::move(before_));
    // Also while a failure travels on: what the window throws here goes no further.
    if (drawn_) try {
            view_.WaitLineEnds(line_);
        } catch (...) {
        }
}

std::string ServerWaitText(const std::string& what, unsigned waitedMs) {
    return (what.empty() ? text::W("  SUNUCUNUN CEVABI BEKLENİYOR ...") : what) + "   " + std::to_string(waitedMs / 1000) +
           " sn";
}

std::string Detail(const std::string& words) {
    return text::W("\r\n\r\nAyrıntı : \"") + words + "\"";
}

bool OpenAndFind(mysql::Query& q, const std::string& sql) {
    q.Close();
    q.SetSQL(sql);
    q.Open();
    q.First();
    return !q.Eof();
}

std::vector<TDepo> ReadDepots(mysql::Connection& c, int limit) {
    std::vector<TDepo> depots;
    mysql::Query q(&c);
    q.SetSQL("Select * from FHDEPO where FDPAD<>\"\" order by FDPNO");
    q.Open();
    for (q.First(); !q.Eof() && static_cast<int>(depots.size()) < limit; q.Next()) {
        TDepo d;
        d.FDPNO = q.FieldByName("FDPNO").AsInteger();
        d.FDPHESREF = q.FieldByName("FDPHESREF").AsInteger();
        d.FDPAD = q.FieldByName("FDPAD").AsString();
        d.FDPRMZ = q.FieldByName("FDPRMZ").AsString();
        depots.push_back(d);
    }
    q.Close();
    return depots;
}

int DepotCount(mysql::Connection& c) {
    mysql::Query q(&c);
    q.SetSQL("Select * from PAR8_NUMARATOR where PRKEY=1");
    q.Open();
    const int n = q.Eof() ? 0 : static_cast<int>(q.FieldByName("PRDEPADT").AsInteger());
    q.Close();
    return n;
}

std::vector<std::string> SalesmanList(mysql::Connection& c, const std::function<std::string(const std::string&)>& name) {
    mysql::Query q(&c);
    q.SetSQL("Select * from PARAM_PLAS where SPAD<>'' order by SPINC");
    q.Open();
    std::vector<std::string> lines;
    for (q.First(); !q.Eof() && static_cast<int>(lines.size()) < kMaxSalesmen; q.Next())
        lines.push_back(text::Format("%.2d", static_cast<long long>(lines.size()) + 1) + " - " +
                        files::LineText(name(text::Trim(q.FieldByName("SPAD").AsString()))));
    q.Close();
    return lines;
}

std::string SalesmanListFile(const std::string& surucu) { return surucu + "\\Vorka\\giden\\Plas.txt"; }

std::string CopyToolProgram(const std::string& dir, const std::string& name) {
    if (!dir.empty()) return (std::filesystem::path(dir) / name).string();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_regular_file(exe.parent_path() / name, ec)) return (exe.parent_path() / name).string();
    return name;
}

}  // namespace desktop
