// The form, its controls, the connection's events and the small handlers.
#include "uploader/form_main.h"

#include "common/terminal/har_defaults.h"
#include "platform/files/paths.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "platform/ui/builder.h"

using text::W;

const char* const TFormMain::kDemoText =
    "VORKA TERMINAL DENEME MESAJI\r\n"
    "1234567890\r\n"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
    "abcdefghijklmnopqrstuvwxyz";

namespace {

void EditFont(ui::Control& c) {
    ui::Font f = c.Font();
    f.name = "Times New Roman";
    f.size = 12;
    f.color = ui::clBlack;
    c.SetFont(f);
}

}  // namespace

TFormMain::TFormMain() : ui::Form("FormMain") {
    SetCaption(W("VORKA >>  LNET   Terminal Uygulaması"));
    SetBounds(0, 0, 240, 294);
    SetColor(ui::Rgb(234, 234, 234));

    LabelPort = &Add<ui::Label>("LabelPort");
    LabelPort->SetCaption("Port");
    LabelPort->SetPosition(2, 5);
    ui::Builder b(*this);
    EditPort = b.Ed(*this, "EditPort", 37, 6, 59, 23);
    EditPort->SetText("3308");
    EditPort->SetColor(ui::Rgb(232, 255, 232));
    EditFont(*EditPort);
    LabelHostName = &Add<ui::Label>("LabelHostName");
    LabelHostName->SetCaption("Host");
    LabelHostName->SetPosition(3, 35);
    EditIP = b.Ed(*this, "EditIP", 37, 33, 77, 23);
    EditIP->SetText(terminal::kDefaultServerAddress);
    EditIP->SetColor(ui::Rgb(255, 255, 225));
    EditFont(*EditIP);

    ButtonConnect = b.Btn(*this, "ButtonConnect", W("Bağlan"), 120, 6, 69, 23);
    ButtonDiconnect = b.Btn(*this, "ButtonDiconnect", W("Bağlantı Kes"), 120, 33, 69, 21);
    CIKIS = b.Btn(*this, "CIKIS", W("ÇIKIŞ"), 194, 6, 43, 22);
    Button1 = b.Btn(*this, "Button1", W("Temizle"), 194, 31, 43, 20);
    But_GONDER = b.Btn(*this, "But_GONDER", W("Gönder"), 194, 54, 43, 22);

    Pls = &Add<ui::Label>("Pls");
    Pls->SetCaption("Pls");
    Pls->SetPosition(6, 60);
    {
        ui::Font f = Pls->Font();
        f.name = "Times New Roman";
        f.size = 13;
        f.color = ui::clMaroon;
        Pls->SetFont(f);
    }

    // Tall enough for the five lines of the summary (83 pixels cut its heading off); the box of the
    // message being sent gives up the room, keeping four lines for the demo text.
    MemoText = b.Make<ui::Memo>(*this, "MemoText", 0, 79, 238, 113);
    MemoText->SetColor(ui::Rgb(242, 255, 245));
    // The status wraps: a cause such as "Error on connect: connection refused" is wider than the box.
    MemoText->SetWordWrap(true);
    EditFont(*MemoText);
    EditSend1 = b.Make<ui::Memo>(*this, "EditSend1", 0, 190, 238, 89);
    // A record line is wider than the box: it wraps, so the whole message shows while it is sent.
    EditSend1->SetWordWrap(true);
    EditSend1->SetText(kDemoText);
    EditFont(*EditSend1);

    NetTimer = &Add<ui::Timer>("NetTimer");
    NetTimer->SetInterval(100);
    NetTimer->OnTimer = [this](ui::Control&) { LTCP.Poll(); };

    ButtonConnect->OnClick = [this](ui::Control&) { ButtonConnectClick(); };
    ButtonDiconnect->OnClick = [this](ui::Control&) { DiconnectButtonClick(); };
    CIKIS->OnClick = [this](ui::Control&) { CIKISClick(); };
    Button1->OnClick = [this](ui::Control&) { Button1Click(); };
    But_GONDER->OnClick = [this](ui::Control&) { But_GONDERClick(); };
    Pls->OnClick = [this](ui::Control&) { DEMO_ILX(); };
    Pls->OnDblClick = [this](ui::Control&) { DEMO_ILX(); };
    OnShow = [this](ui::Form&) { FormShow(); };

    LTCP.OnConnect = [this] { LTCPComponentConnect(); };
    LTCP.OnError = [this](const std::string& m) { LTCPComponentError(m); };
    LTCP.OnDisconnect = [this] { LTcpComponentDisconnect(); };

    EditPort->SetFocus();
}

// Read from its first line: the caret at the end would scroll a summary's heading out of view.
void TFormMain::SetStatus(const std::string& text) {
    MemoText->SetText(text);
    MemoText->SetSelection(0, 0);
}

void TFormMain::AddStatus(const std::string& line) {
    const std::string& t = MemoText->Text();
    const bool newLine = !t.empty() && t.back() != '\n';
    MemoText->SetText(t + (newLine ? "\r\n" : "") + line);
    const int end = static_cast<int>(MemoText->Text().size());
    MemoText->SetSelection(end, 0);
}

void TFormMain::LTCPComponentConnect() { SetStatus("Connected to remote host"); }

void TFormMain::LTCPComponentError(const std::string& message) { AddStatus(message); }

void TFormMain::LTcpComponentDisconnect() { AddStatus("Connection lost"); }


void TFormMain::DiconnectButtonClick() {
    BAGLI = 0;
    LTCP.Disconnect();
    SetStatus("Disconnected");
}

void TFormMain::CIKISClick() {
    if (BAGLI > 0) DiconnectButtonClick();
    Close();
}

void TFormMain::Button1Click() {
    MemoText->Clear();
    EditSend1->Clear();
}

void TFormMain::DEMO_ILX() {
    DEMO = DEMO + 1 > 1 ? 0 : DEMO + 1;
    if (DEMO == 1) {
        Pls->SetCaption("Pls: " + PLASKOD + " - d");
        EditSend1->SetText(DEMOTXT);
    } else {
        Pls->SetCaption("Plas : " + PLASKOD);
        EditSend1->Clear();
    }
}

int StartVorkaterm() {
    files::SetSide(files::Side::Terminal);
    ui::Application::UseTerminalRules();
    ui::Application::SetTitle("TCP/UDP Test case");
    TFormMain f;
    ui::Application::Run(f);
    return 0;
}
