// The upload: every line of the send file as one message, then "S01:" and the counts.
#include <exception>

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/net/host_address.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/ui/application.h"
#include "uploader/form_main.h"

namespace {

const char* const kHata = "Baglanti HATA si";

// The port as typed, 1 to 65535; 0 otherwise.
uint16_t PortOf(const std::string& typed) {
    const std::string s = text::Trim(typed);
    if (s.empty() || s.size() > 5) return 0;
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    const int n = std::stoi(s);
    return n <= 65535 ? static_cast<uint16_t>(n) : 0;
}

}  // namespace

// The window is drawn anew so that the message shows during the pause; a person's input waits for the
// upload's end, as with the original busy loop.
void TFormMain::BEKLE() { ui::Application::WaitWithoutInput(kBekleMs); }

void TFormMain::BAGLANTI_HATASI() {
    // The cause under the failure: what ended or prevented the connection, else the error just shown.
    std::string cause = LTCP.LastFailure();
    if (cause.empty()) cause = text::Trim(MemoText->Text());
    SetStatus(cause.empty() ? std::string(kHata) : std::string(kHata) + "\r\n" + cause);
}

void TFormMain::BAGLAN() {
    BAGLI = 1;
    const uint16_t port = PortOf(EditPort->Text());
    if (port == 0) {
        LTCPComponentError("Error on connect: invalid port");
        return;
    }
    LTCP.Connect(text::Trim(EditIP->Text()), port);
}

void TFormMain::GONDER() {
    EditSend1->SetText(MESAJ);
    if (MESAJ.empty()) return;
    LTCP.SendMessage(MESAJ);
    BEKLE();
    if (MESAJ[0] == 'R')
        for (int i = 0; i < 10; ++i) BEKLE();
}

void TFormMain::But_GONDERClick() {
    MemoText->Clear();
    EditSend1->Clear();
    if (DEMO != 1 && PLASNO < 0) {
        SetStatus(text::W("PLASİYER KODU GEÇERSİZ : ") + PLASKOD + "\r\n\\Vorka\\har.txt");
        return;
    }
    if (BAGLI == 0) {
        // An address such as "." names no host: say so and leave the field to be typed over rather
        // than dial it.
        const std::string host = text::Trim(EditIP->Text());
        if (!net::IsUsableHost(host)) {
            SetStatus(text::W("SUNUCU ADRESİ GEÇERSİZ : \"") + host + "\"" +
                      (host == SUNUCU ? "\r\n\\Vorka\\har.txt" : "") +
                      text::W("\r\nOfisin adresini Host alanına yazınız"));
            EditIP->SetFocus();
            EditIP->SelectAll();
            return;
        }
        BAGLAN();
        BEKLE();
        BEKLE();
    }

    if (DEMO == 1) {
        EditSend1->SetText(DEMOTXT);
        MESAJ = DEMOTXT;
        GONDER();
        if (StatusIsError()) BAGLANTI_HATASI();
        return;
    }

    MemoText->Clear();
    int faturalar = 0, detaylar = 0, tahsilatlar = 0;
    const std::string path = "\\Vorka\\db" + std::to_string(PLASNO) + ".txt";
    const bool found = files::FileExists(path);
    if (found) {
        try {
            files::TextFile f(path);
            f.Reset();
            while (!f.Eof()) {
                const std::string line = f.ReadLn();
                if (!line.empty()) {
                    if (line[0] == 'F') ++faturalar;
                    if (line[0] == 'D') ++detaylar;
                    if (line[0] == 'T') ++tahsilatlar;
                }
                MESAJ = line;
                EditSend1->SetText(line);
                GONDER();
                if (StatusIsError()) {
                    BAGLANTI_HATASI();
                    return;
                }
                MemoText->Clear();
            }
            f.Close();
        } catch (const std::exception& e) {
            // Not the whole file went out: no end marker, which would tell the office it had the day.
            SetStatus(text::W("DOSYA OKUNAMADI : ") + path + "\r\n" + e.what());
            return;
        }
    }

    if (faturalar + detaylar + tahsilatlar == 0) {
        // Said, not left as two empty boxes: the salesman would not know whether anything went out.
        SetStatus(text::W("  GÖNDERİLECEK KAYIT YOK\r\n  ") + path +
                  (found ? text::W("\r\n  fatura ve tahsilat yok") : text::W(" bulunamadı")));
        return;
    }
    MESAJ = "S01:";
    EditSend1->SetText(MESAJ);
    GONDER();
    // The end marker is tested too, and the summary waits until the office's side has acknowledged
    // every byte: a marker only copied into the socket's buffer may never arrive.
    if (StatusIsError() || !LTCP.WaitUntilDelivered()) {
        BAGLANTI_HATASI();
        return;
    }
    SetStatus(text::W("  GONDERILEN KAYITLAR \r\n"
                      "  --------------------------------------\r\n"
                      "     Fatura Adedi   = ") +
              std::to_string(faturalar) + text::W("\r\n     Fatura Detayı  = ") + std::to_string(detaylar) +
              "\r\n     Tahsilat Adedi = " + std::to_string(tahsilatlar) + "\r\n");
}
