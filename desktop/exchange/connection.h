#pragma once
// What the export and the import share: the main window's settings they run with, the connection opened
// on the active firm, the firm's depots and salesmen, and where the outside copy tools are found.
#include <functional>
#include <string>
#include <vector>

#include "desktop/exchange/run_view.h"
#include "platform/mysql/mysql.h"

namespace desktop {

// The main window's state the transfer windows read (empty when there is no main window).
struct MainWindowState {
    std::string AKTIF_DB, AKTIF_SERVER, AKTIF_USER, AKTIF_PASSWORD, BAS_DIZIN;
    int CIHAZ_OS = 0;
    int AKTIF_BIRIM = 0;
    std::string LFIR, ECB2, EYER2, Ebr2, Ebr3;
};

// A lookup on a query: the statement opened, true when it has a row (the query stands on it).
bool OpenAndFind(mysql::Query& q, const std::string& sql);

// Where a transfer window's files lie: the drive of the start folder and the device's.
struct TransferPlaces {
    std::string SURUCU;  // "<drive>", the first two characters of the start folder
    std::string UZANTI;  // ".s3d" for an Android device
    std::string ANDROID_SURUCU, ANDROID_YER;
};

// The salesman lists hold at most this many.
inline constexpr int kMaxSalesmen = 60;

// Closes the connection and opens it again on the active firm's database, server, user and password
// (each trimmed), waiting for the server as long as Rbekleme.txt says. A refusal names the server and the
// database, never the password. On a node of a cluster every read of the session then waits until the node
// has applied what the cluster accepted before it (wsrep_sync_wait); a node that cannot serve is refused
// with NodeCannotServe's message.
void ConnectActiveFirm(const MainWindowState& a, mysql::Connection& c);

// The message of a cluster's node that cannot serve: cut off from the majority of the cluster, or still
// taking the cluster's state as it joins; it names the node and says that another node serves. Empty where
// the node serves, on a server that is no node, and when the connection cannot tell.
std::string NodeCannotServe(mysql::Connection& c, const mysql::Connection::NodeState& node);
std::string NodeCannotServe(mysql::Connection& c);
// On a replica that lags behind its primary, or applies nothing of it: the message saying how far behind
// it is and what the reads then miss. Empty otherwise, and where the user may not see it.
std::string ReplicaBehind(mysql::Connection& c);

// The head of a message for a run whose connection was lost (the server did not answer in time, or went
// away): the server, the database and how long was waited.
std::string ServerNotAnswering(const mysql::Connection& c);

// For its lifetime: while the connection waits for the server, a line of the view says so and for how long,
// once a second from the first second on ("  SUNUCUNUN CEVABI BEKLENİYOR ...   3 sn", or what Say gave),
// shown even where the run's lines are hidden (RunView::WaitLine), and the window is drawn, no input taken
// (a question just answered is then no longer on the screen).
class ServerWaitLine {
public:
    ServerWaitLine(mysql::Connection& c, RunView& view, int line);
    ~ServerWaitLine();
    ServerWaitLine(const ServerWaitLine&) = delete;
    ServerWaitLine& operator=(const ServerWaitLine&) = delete;
    // What the line says while the wait lasts, before the seconds; empty: the server's answer is awaited.
    void Say(std::string what) { what_ = std::move(what); }

private:
    mysql::Connection& c_;
    std::function<void(unsigned)> before_;  // the hook of an outer one, back when this one ends
    RunView& view_;
    int line_;
    bool drawn_ = false;
    std::string what_;
};
std::string ServerWaitText(const std::string& what, unsigned waitedMs);

// The system's own words on a failure (the server's, mostly in English), as the quoted detail that ends a
// message: "\r\n\r\nAyrıntı : \"...\"".
std::string Detail(const std::string& words);

// A depot of the firm.
struct TDepo {
    long long FDPNO = 0;
    long long FDPHESREF = 0;
    std::string FDPAD, FDPRMZ;
};
// The firm's named depots in the order of their numbers, at most `limit`.
std::vector<TDepo> ReadDepots(mysql::Connection& c, int limit);
// How many depots the firm's numbering table counts (PRDEPADT), 0 without it.
int DepotCount(mysql::Connection& c);

// The firm's salesmen as the transfer windows list them and write them into Plas.txt, "01 - <name>" (at
// most kMaxSalesmen), each name trimmed and given by `name`. A control character in a name would break
// the file's lines: it becomes a blank.
std::vector<std::string> SalesmanList(mysql::Connection& c, const std::function<std::string(const std::string&)>& name);
// <drive>\Vorka\giden\Plas.txt, the salesman list the terminal reads.
std::string SalesmanListFile(const std::string& surucu);

// The copy tool `name`: in `dir` when set, otherwise next to the running program (where the build puts
// the stand-ins of tools/), otherwise the bare name, found on PATH. It is started with an argument list.
std::string CopyToolProgram(const std::string& dir, const std::string& name);

}  // namespace desktop
