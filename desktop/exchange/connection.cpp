#include "desktop/exchange/connection.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "desktop/forms/dm.h"
#include "desktop/forms/fvund1.h"
#include "desktop/settings/server_wait.h"
#include "platform/text/text.h"

namespace desktop {

MainWindowState ReadMainWindow() {
    MainWindowState a;
    if (!Fvund1) return a;
    a.AKTIF_DB = Fvund1->AKTIF_DB;
    a.AKTIF_SERVER = Fvund1->AKTIF_SERVER;
    a.AKTIF_USER = Fvund1->AKTIF_USER;
    a.AKTIF_PASSWORD = Fvund1->AKTIF_PASSWORD;
    a.BAS_DIZIN = Fvund1->BAS_DIZIN;
    a.CIHAZ_OS = Fvund1->CIHAZ_OS;
    a.AKTIF_BIRIM = Fvund1->AKTIF_BIRIM;
    a.LFIR = Fvund1->LFIR->Caption();
    a.ECB2 = Fvund1->ECB2->Text();
    a.EYER2 = Fvund1->EYER2->Text();
    a.Ebr2 = Fvund1->Ebr2->Text();
    a.Ebr3 = Fvund1->Ebr3->Text();
    return a;
}

mysql::Connection& DataModuleConnection() {
    if (!DM) throw std::logic_error("the data module is not created");
    return DM->Mcn1;
}

void ConnectActiveFirm(const MainWindowState& a, mysql::Connection& c) {
    c.Disconnect();
    c.SetDatabase(text::Trim(a.AKTIF_DB));
    c.SetServer(text::Trim(a.AKTIF_SERVER));
    c.SetUsername(text::Trim(a.AKTIF_USER));
    c.SetPassword(text::Trim(a.AKTIF_PASSWORD));
    c.SetAnswerTimeout(ReadServerWait(kServerWaitFile).value_or(mysql::kDefaultAnswerTimeout));
    try {
        c.Connect();
    } catch (const mysql::EMySqlError& e) {
        // Which server refused, not only the library's words.
        throw std::runtime_error(text::W("SERVER BAĞLANTISI KURULAMADI  >>  ") + c.Server() + " / " + c.Database() +
                                 "\r\n\r\n" + e.Message());
    }
}

std::string ServerNotAnswering(const mysql::Connection& c) {
    return text::W("SUNUCU CEVAP VERMEDİ  >>  ") + c.Server() + " / " + c.Database() + "\r\n" +
           text::W("Sunucu ") + std::to_string(c.AnswerTimeout()) +
           text::W(" saniye içinde cevap vermedi ya da bağlantı koptu.");
}

std::string CopyToolProgram(const std::string& dir, const std::string& name) {
    if (!dir.empty()) return (std::filesystem::path(dir) / name).string();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_regular_file(exe.parent_path() / name, ec)) return (exe.parent_path() / name).string();
    return name;
}

}  // namespace desktop
