#include "tests/support/message_log.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/ui/application.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

namespace {
constexpr char kEnd = '\x1e';  // between two messages; no message text holds it
}

MessageLog::MessageLog(std::filesystem::path file, bool answerAll)
    : file_(std::move(file)), answerAll_(answerAll), inner_(&ui::Application::GetMessageHost()) {
    ui::Application::SetMessageHost(this);
}

MessageLog::~MessageLog() { ui::Application::SetMessageHost(inner_); }

ui::Answer MessageLog::Show(const ui::Message& message) {
    // Straight to the file, past any buffer: a kill may follow at once.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const std::string record = message.text + kEnd;
        [[maybe_unused]] const ssize_t n = ::write(fd, record.data(), record.size());
        ::close(fd);
    }
    if (!answerAll_) return inner_->Show(message);
    switch (message.buttons) {
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
        case ui::Buttons::RetryCancel: return ui::Answer::Retry;
        case ui::Buttons::AbortRetryIgnore: return ui::Answer::Ignore;
        default: return ui::Answer::OK;
    }
}

std::vector<std::string> MessageLog::Texts() const {
    std::vector<std::string> out;
    const std::string all = ReadBytes(file_);
    for (size_t b = 0, e; (e = all.find(kEnd, b)) != std::string::npos; b = e + 1) out.push_back(all.substr(b, e - b));
    return out;
}

void MessageLog::Clear() { std::filesystem::remove(file_); }

}  // namespace testsupport
