#include "uploader/upload/upload.h"

#include <exception>
#include <optional>

#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/text/text.h"

namespace upload {

Screen::~Screen() = default;

uint16_t PortOf(const std::string& typed) {
    const std::string s = text::Trim(typed);
    if (s.empty() || s.size() > 5) return 0;
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    const int n = std::stoi(s);
    return n <= 65535 ? static_cast<uint16_t>(n) : 0;
}

void Connect(net::TcpClient& link, const std::string& host, uint16_t port, Screen& screen) {
    if (port == 0) {
        screen.AddStatus("Error on connect: invalid port");
        return;
    }
    link.Connect(host, port);
}

namespace {

// One message and its pauses; false when it did not go out whole (the connection said why). An empty
// message is not sent.
bool Message(net::TcpClient& link, const std::string& message, Screen& screen, Result& r) {
    screen.Sending(message);
    if (message.empty()) return true;
    const bool whole = link.SendMessage(message) == static_cast<int>(message.size());
    screen.Pause(kBekleMs);
    if (message[0] == 'R')
        for (int i = 0; i < kHeaderPauses; ++i) screen.Pause(kBekleMs);
    if (whole) r.sent.push_back(message);
    return whole;
}

// The send file read line by line as it goes out: a line the file cannot give ends the upload with the
// lines before it sent.
class SendFile {
public:
    explicit SendFile(const std::string& path) : file_(path) { file_.Reset(); }
    std::optional<std::string> Next() {
        if (file_.Eof()) return std::nullopt;
        return file_.ReadLn();
    }

private:
    files::TextFile file_;
};

}  // namespace

Result Send(net::TcpClient& link, const Order& order, Screen& screen) {
    Result r;
    if (order.connect) {
        Connect(link, order.host, order.port, screen);
        screen.Pause(kBekleMs);
        screen.Pause(kBekleMs);
    }
    if (order.demo) {
        r.failed = !Message(link, order.demoText, screen, r);
        return r;
    }

    screen.ClearStatus();
    const bool found = files::FileExists(order.file);
    if (found) {
        std::optional<SendFile> file;
        try {
            file.emplace(order.file);
        } catch (const std::exception& e) {
            r.status = text::W("DOSYA OKUNAMADI : ") + order.file + "\r\n" + e.what();
            return r;
        }
        for (;;) {
            std::optional<std::string> line;
            try {
                line = file->Next();
            } catch (const std::exception& e) {
                // Not the whole file went out: no end marker, which would tell the office it had the day.
                r.status = text::W("DOSYA OKUNAMADI : ") + order.file + "\r\n" + e.what();
                return r;
            }
            if (!line) break;
            if (!line->empty()) {
                if ((*line)[0] == 'F') ++r.invoices;
                if ((*line)[0] == 'D') ++r.details;
                if ((*line)[0] == 'T') ++r.collections;
            }
            if (!Message(link, *line, screen, r)) {
                r.failed = true;
                return r;
            }
            screen.ClearStatus();
        }
    }

    if (r.invoices + r.details + r.collections == 0) {
        // Said, not left as two empty boxes: the salesman would not know whether anything went out.
        r.status = text::W("  GÖNDERİLECEK KAYIT YOK\r\n  ") + order.file +
                   (found ? text::W("\r\n  fatura ve tahsilat yok") : text::W(" bulunamadı"));
        return r;
    }
    // The end marker is tested too, and the summary waits until the office's side has acknowledged every
    // byte: a marker only copied into the socket's buffer may never arrive.
    if (!Message(link, "S01:", screen, r) || !link.WaitUntilDelivered()) {
        r.failed = true;
        return r;
    }
    r.status = Summary(r);
    return r;
}

std::string Summary(const Result& r) {
    return text::W("  GONDERILEN KAYITLAR \r\n"
                   "  --------------------------------------\r\n"
                   "     Fatura Adedi   = ") +
           std::to_string(r.invoices) + text::W("\r\n     Fatura Detayı  = ") + std::to_string(r.details) +
           "\r\n     Tahsilat Adedi = " + std::to_string(r.collections) + "\r\n";
}

}  // namespace upload
