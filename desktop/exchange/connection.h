#pragma once
// What the export and import windows share: what they read of the main window, the data module's
// connection opened on the active firm, and where the outside copy tools are found.
#include <string>

#include "platform/mysql/mysql.h"

namespace desktop {

// The main window's state the transfer windows read (empty when there is no main window).
struct MainWindowState {
    std::string AKTIF_DB, AKTIF_SERVER, AKTIF_USER, AKTIF_PASSWORD, BAS_DIZIN;
    int CIHAZ_OS = 0;
    int AKTIF_BIRIM = 0;
    std::string LFIR, ECB2, EYER2, Ebr2, Ebr3;
};
MainWindowState ReadMainWindow();

// The data module's connection; a logic error when the data module is not created.
mysql::Connection& DataModuleConnection();

// Closes the connection and opens it again on the active firm's database, server, user and password
// (each trimmed), waiting for the server as long as Rbekleme.txt says. A refusal names the server and the
// database, never the password.
void ConnectActiveFirm(const MainWindowState& a, mysql::Connection& c);

// The head of a message for a run whose connection was lost (the server did not answer in time, or went
// away): the server, the database and how long was waited.
std::string ServerNotAnswering(const mysql::Connection& c);

// The copy tool `name`: in `dir` when set, otherwise next to the running program (where the build puts
// the stand-ins of tools/), otherwise the bare name, found on PATH. It is started with an argument list.
std::string CopyToolProgram(const std::string& dir, const std::string& name);

}  // namespace desktop
