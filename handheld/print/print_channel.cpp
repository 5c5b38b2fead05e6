// The print channel (port or print file), the page frame, the pause after a line and the header data.
#include <cerrno>
#include <memory>
#include <optional>

#include "common/terminal/payment_kinds.h"
#include "handheld/day/day_messages.h"
#include "handheld/print/layouts.h"
#include "handheld/print/print_frame.h"
#include "platform/files/file_ops.h"
#include "platform/files/text_file.h"
#include "platform/system/clock.h"
#include "platform/system/port_device.h"
#include "platform/text/datetime.h"
#include "platform/text/strings.h"

namespace handheld_print {

namespace {

PrintScreen& Screen() {
    static PrintScreen screen;
    return screen;
}

std::shared_ptr<void> PrintSign(const std::string& text) { return Screen().sign ? Screen().sign(text) : nullptr; }

}  // namespace

void SetPrintScreen(PrintScreen screen) { Screen() = std::move(screen); }

void PrintInfo(const std::string& message) {
    if (Screen().info) Screen().info(message);
}

void PrintPause(std::uint32_t ms) {
    if (Screen().wait) Screen().wait(ms);
    else sys::SleepServing(ms, [] {});
}

}  // namespace handheld_print

namespace handheld_print {

namespace {

const char* const kErrorType = "EInOutError";
constexpr int kWriteFault = 29;  // what a port that stops taking bytes reports

int IoCodeOfErrno(int err) {
    switch (err) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case EISDIR:
        case EROFS: return 5;
        case ENOSPC: return 101;
        default: return 2;
    }
}

}  // namespace

namespace {

class FileChannel : public OutputChannel {
public:
    explicit FileChannel(const std::string& name) : name_(name), file_(name) { file_.Rewrite(); }
    ~FileChannel() override { Close(); }
    bool WriteLine(std::string_view text) override {
        if (failure_) return false;
        try {
            file_.WriteLn(text);
            return true;
        } catch (const files::EInOutError& e) {
            Failed(e);
            return false;
        }
    }
    bool Close() override {
        if (!file_.IsOpen()) return !failure_;
        try {
            file_.Close();
        } catch (const files::EInOutError& e) {
            Failed(e);
        }
        // Given up (the close lets the file go even when it fails): whatever the disk took is no printout.
        if (failure_) files::DeleteFile(name_);
        return !failure_;
    }
    std::string FailureText() const override {
        if (failure_ && failure_->diskFull) return DiskFullText(name_);
        return PrintFailureText(kErrorType, failure_ ? failure_->message : files::EInOutError::MessageFor(kWriteFault));
    }

private:
    struct Failure {
        bool diskFull;
        std::string message;
    };
    void Failed(const files::EInOutError& e) {
        if (!failure_) failure_ = Failure{e.DiskFull(), e.what()};
    }
    std::string name_;
    files::TextFile file_;
    std::optional<Failure> failure_;
};

// Paced by the pause after each line, a printout on the port takes seconds: the sign says so until
// the port is closed.
class PortChannel : public OutputChannel {
public:
    bool Open(const std::string& name) {
        if (!port_.Open(name)) return false;
        sign_ = PrintSign(kPrintingSign);
        return true;
    }
    bool WriteLine(std::string_view text) override {
        std::string bytes(text);
        bytes += "\r\n";
        return port_.Write(bytes);
    }
    bool Close() override {
        port_.Close();
        sign_.reset();
        return true;
    }
    std::string FailureText() const override { return WriteFaultText(); }

private:
    sys::PortDevice port_;
    std::shared_ptr<void> sign_;
};

}  // namespace

std::unique_ptr<OutputChannel> OpenOutputChannel(bool toFile, const std::string& name, std::string& failure) {
    failure.clear();
    if (toFile) {
        try {
            return std::make_unique<FileChannel>(name);
        } catch (const files::EInOutError& e) {
            failure = PrintFailureText(kErrorType, e.what());
            return nullptr;
        }
    }
    auto port = std::make_unique<PortChannel>();
    errno = 0;
    if (!port->Open(name)) {
        failure = PrintFailureText(kErrorType, files::EInOutError::MessageFor(IoCodeOfErrno(errno)));
        return nullptr;
    }
    return port;
}

std::string WriteFaultText() { return PrintFailureText(kErrorType, files::EInOutError::MessageFor(kWriteFault)); }

std::string PrintFailureText(const std::string& errorType, const std::string& message) {
    return errorType + "\r\n================\r\n\r\nYAZICI BAGLANTISI YOK\r\n\r\n" + message;
}

PrintJob::PrintJob(TBelge& f, LayoutFrame frame) : f_(f), frame_(std::move(frame)) {}
PrintJob::~PrintJob() {
    if (out_) out_->Close();
}

void PrintJob::Fail(const std::string& text) {
    PrintInfo(text);
    f_.YAZ_HATA = 1;
}

bool PrintJob::Open() {
    S = 0;
    if (frame_.topSkip != TopSkip::None) {
        // ATLA that is no whole number (an empty setting) counts as 0: the layout's own top skip.
        long long v = 0;
        if (!text::TryStrToInt(text::Trim(f_.ATLA()), v)) v = 0;
        S = v == 0 ? frame_.defaultTopSkip : static_cast<int>(v);
        if (frame_.topSkipCut > 0 && S >= frame_.topSkipCut) S -= frame_.topSkipCut;
    }
    M = std::string(frame_.margin, ' ');
    C = 0;
    name_ = f_.DOSYAYA() == 1 ? frame_.file : f_.YAZPORT();
    std::string failure;
    out_ = OpenOutputChannel(f_.DOSYAYA() == 1, name_, failure);
    if (!out_) {
        PrintInfo(failure);
        f_.YAZ_HATA = 1;
        return false;
    }
    if (!frame_.openingByBody) Opening();
    return true;
}

void PrintJob::Opening() {
    LineNoPause(frame_.opening);
    if (frame_.openingPaused) Pause();
    if (S > 1) {
        const int n = frame_.topSkip == TopSkip::SkipAll ? S : S - 1;
        for (int i = 0; i < n; ++i) {
            LineNoPause(frame_.topSkipLine);
            if (frame_.topSkipPaused) Pause();
        }
    }
}

void PrintJob::Write(std::string_view text) {
    // Once the printer stopped taking bytes the rest of the printout is dropped (and reported at the end).
    if (failed_ || !out_) return;
    if (!out_->WriteLine(text)) failed_ = true;
}

void PrintJob::Line(std::string_view text, int weight) {
    LineNoPause(text, weight);
    if (frame_.bodyPaused) Pause();
}

void PrintJob::LineNoPause(std::string_view text, int weight) {
    Write(text);
    C += weight;
}

void PrintJob::Pause() {
    if (!failed_) YAZ_BEKLE(f_);
}

void PrintJob::Finish() {
    int n = 0;
    switch (frame_.fill) {
        case Fill::None: break;
        case Fill::FixedLines: n = frame_.fillCount; break;
        case Fill::UpTo:
            if (frame_.fillOnlyBelow == 0 || C < frame_.fillOnlyBelow) n = C < frame_.fillCount ? frame_.fillCount - C : 0;
            break;
        case Fill::Thirds:
            if (C < 33) n = 33 - C;
            else if (C > 33 && C < 66) n = 66 - C;
            else if (C > 66 && C < 99) n = 99 - C;
            break;
        case Fill::Page66:
            n = 7;
            if (C > 132) C -= 66;
            if (C < 66) n = 66 - C;
            break;
    }
    for (int i = 1; i <= n; ++i) {
        const bool last = i == n && frame_.fill == Fill::Page66;
        LineNoPause(last ? frame_.lastFillLine : frame_.fillLine, 0);
        Pause();
    }
    if (!frame_.closing.empty()) {
        LineNoPause(frame_.closing, 0);
        if (frame_.closingPaused) Pause();
    }
    if (!out_->Close()) failed_ = true;
    const std::string failure = failed_ ? out_->FailureText() : std::string();
    out_.reset();
    if (frame_.reloadHeader) BASLIK_HAZIRLA(f_);
    if (failed_) {
        // A printer that stopped in the middle, or a print file the disk had no room for, is a failed
        // print too: the layout-62 caller must not store the document as printed.
        Fail(failure);
        return;
    }
    if (f_.DOSYAYA() == 1) PrintInfo(name_ + "\r\n\r\n>>  OLUSTURULDU");
}

void PrintLayout(TBelge& f, const LayoutFrame& frame, const std::function<void(PrintJob&)>& body) {
    PrintJob job(f, frame);
    if (!job.Open()) return;
    body(job);
    job.Finish();
}

}  // namespace handheld_print

void handheld_print::YAZ_BEKLE(TBelge& f) {
    if (f.DOSYAYA() == 1) return;
    handheld_print::PrintPause(f.FISTIP() == 10 ? handheld_print::kShortLinePauseMs : handheld_print::kLinePauseMs);
}

void handheld_print::BASLIK_HAZIRLA(TBelge& f) {
    const handheld_document::InWords y = handheld_document::YAZIYLA(f.TNET);
    f.YAZI = y.YAZI;
    f.YAZI2 = y.YAZI2;
    f.SEKTORSW = 0;
    for (int i = 1; i <= f.SATSAY(); ++i)
        if (f.Line(i).SSEKTOR > 40) f.SEKTORSW = 1;
    f.KDVMAT.fill(0);
    f.KDVTUT.fill(0);
    f.KDVORAN.fill(0);
    // The device writes the time without a leading zero in the hour ("9:05:33").
    const text::DateTime now = sys::Now();
    f.HSAAT = handheld_print::ClockText(text::FormatDateTime("h:nn:ss", now));
    const terminal::PaymentKind* pay = terminal::PaymentKindOfLetter(text::Trim(f.Payment()));
    f.HODEME = pay ? pay->printedWord : "";
    f.DETAYKOD = f.AMKOD;
    MUSTERI_DETAY(f);
}
