#pragma once
// TFormMain: the upload client's one form. "Gönder" hands the send file \Vorka\db<N>.txt, the address and
// the port to the upload (uploader/upload), which sends it line by line to the office's receiving program
// (port 3307 + N) and then "S01:"; the form shows what went out.
//
// Member functions by topic: form_main.cpp (the form, its controls and small handlers), form_upload.cpp
// (FormShow with the settings read, and "Gönder").
//
// The hidden server mode and the UDP and IPv6 choices are left out: nothing on the screen reaches them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/tcp_client.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "uploader/upload/upload.h"

class TFormMain : public ui::Form {
public:
    TFormMain();

    // One pacing wait of the upload, asked of the system clock.
    static constexpr uint32_t kBekleMs = upload::kBekleMs;
    // The sample text of demo mode (EditSend1's text when the form is built).
    static const char* const kDemoText;

    // --- Controls -------------------------------------------------------------------------------------
    ui::Label* LabelPort = nullptr;
    ui::Edit* EditPort = nullptr;
    ui::Label* LabelHostName = nullptr;
    ui::Edit* EditIP = nullptr;
    ui::Button* ButtonConnect = nullptr;    // "Bağlan"
    ui::Button* ButtonDiconnect = nullptr;  // "Bağlantı Kes"
    ui::Button* CIKIS = nullptr;            // "ÇIKIŞ"
    ui::Button* Button1 = nullptr;          // "Temizle"
    ui::Button* But_GONDER = nullptr;       // "Gönder"
    ui::Label* Pls = nullptr;               // salesman; a click switches demo mode
    ui::Memo* MemoText = nullptr;           // the status area
    ui::Memo* EditSend1 = nullptr;          // the message being sent
    ui::Timer* NetTimer = nullptr;          // lets the connection report between the handlers

    // --- State ----------------------------------------------------------------------------------------
    net::TcpClient LTCP;
    int DEMO = 0;          // 1 demo mode
    int BAGLI = 0;         // 1 once a connect was attempted, until "Bağlantı Kes" ("Gönder" dials when none holds)
    std::string SUNUCU;    // server address
    std::string PLASKOD;   // salesman code, two characters
    int PLASNO = -1;       // PLASKOD as a number; -1 when it is not one
    std::string DEMOTXT;

    // --- Handlers and routines ------------------------------------------------------------------------
    void FormShow();
    void But_GONDERClick();
    void BAGLAN();
    // "Baglanti HATA si" and the cause in the status area: the upload stopped.
    void ShowConnectionFailure();
    void ButtonConnectClick();
    void DiconnectButtonClick();
    void CIKISClick();
    void Button1Click();
    void DEMO_ILX();
    void LTCPComponentConnect();
    void LTCPComponentError(const std::string& message);
    void LTcpComponentDisconnect();

private:
    void SetStatus(const std::string& text);
    void AddStatus(const std::string& line);
    // What the upload shows while it runs: the message in EditSend1, the status area, the pauses.
    class UploadScreen;
};

// Program start: the terminal's paths, the title, the form and the message loop.
int StartVorkaterm();
