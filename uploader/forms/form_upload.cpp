// FormShow with the upload's settings, and "Gönder": the fields read into the upload's order, the upload
// run, and what it returned shown.
#include "common/terminal/terminal_files.h"
#include "platform/net/host_address.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "uploader/forms/form_main.h"
#include "uploader/upload/settings.h"

namespace {

const char* const kHata = "Baglanti HATA si";

}  // namespace

class TFormMain::UploadScreen : public upload::Screen {
public:
    explicit UploadScreen(TFormMain& f) : f_(f) {}
    void Sending(const std::string& message) override { f_.EditSend1->SetText(message); }
    void AddStatus(const std::string& line) override { f_.AddStatus(line); }
    void ClearStatus() override { f_.MemoText->Clear(); }
    // The window is drawn anew so that the message shows during the pause; a person's input waits for the
    // upload's end.
    void Pause(uint32_t ms) override { ui::Application::WaitWithoutInput(ms); }

private:
    TFormMain& f_;
};

void TFormMain::FormShow() {
    BAGLI = 0;
    const upload::Settings s = upload::ReadSettings(sys::Now());
    for (const std::string& e : s.errors) AddStatus(e);
    PLASKOD = s.PLASKOD;
    PLASNO = s.PLASNO;
    SUNUCU = s.SUNUCU;

    DEMO = 0;
    DEMOTXT = EditSend1->Text();
    EditSend1->Clear();

    Pls->SetCaption("Plas : " + PLASKOD);
    // A code that is no number names no send file and no port: nothing is sent rather than another
    // salesman's file to another port.
    if (PLASNO < 0) {
        EditPort->SetText("");
        AddStatus("Invalid salesman code in \\Vorka\\har.txt: " + PLASKOD);
    } else {
        EditPort->SetText(std::to_string(upload::OfficePort(PLASNO)));
    }
    EditIP->SetText(SUNUCU);
}

void TFormMain::ShowConnectionFailure() {
    // The cause under the failure: what ended or prevented the connection, else the error just shown.
    std::string cause = LTCP.LastFailure();
    if (cause.empty()) cause = text::Trim(MemoText->Text());
    SetStatus(cause.empty() ? std::string(kHata) : std::string(kHata) + "\r\n" + cause);
}

void TFormMain::BAGLAN() {
    BAGLI = 1;
    UploadScreen screen(*this);
    upload::Connect(LTCP, text::Trim(EditIP->Text()), upload::PortOf(EditPort->Text()), screen);
}

void TFormMain::ButtonConnectClick() { BAGLAN(); }

void TFormMain::But_GONDERClick() {
    MemoText->Clear();
    EditSend1->Clear();
    if (DEMO != 1 && PLASNO < 0) {
        SetStatus(text::W("PLASİYER KODU GEÇERSİZ : ") + PLASKOD + "\r\n\\Vorka\\har.txt");
        return;
    }
    upload::Order order;
    order.host = text::Trim(EditIP->Text());
    order.port = upload::PortOf(EditPort->Text());
    // A connection refused or lost is dialled again: the flag of an earlier attempt is no connection.
    order.connect = !LTCP.Connected() && !LTCP.Connecting();
    if (order.connect) {
        // An address such as "." names no host: say so and leave the field to be typed over rather than
        // dial it.
        if (!net::IsUsableHost(order.host)) {
            SetStatus(text::W("SUNUCU ADRESİ GEÇERSİZ : \"") + order.host + "\"" +
                      (order.host == SUNUCU ? "\r\n\\Vorka\\har.txt" : "") +
                      text::W("\r\nOfisin adresini Host alanına yazınız"));
            EditIP->SetFocus();
            EditIP->SelectAll();
            return;
        }
        BAGLI = 1;
    }
    order.demo = DEMO == 1;
    order.demoText = DEMOTXT;
    order.file = terminal::SendFileOf(PLASNO);

    UploadScreen screen(*this);
    const upload::Result r = upload::Send(LTCP, order, screen);
    if (r.failed) {
        ShowConnectionFailure();
    } else if (!r.status.empty()) {
        SetStatus(r.status);
    }
}
