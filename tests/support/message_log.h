#pragma once
// Every message box shown from now on, kept in a file as it is shown: a crash walk's child may die at
// any moment, and the parent then reads what the person saw before the kill.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/message.h"

namespace testsupport {

class MessageLog : public ui::MessageHost {
public:
    // In front of the installed message host. With answerAll each message is answered at once (OK, or
    // Yes to a question) instead of by the host behind: the restart after a kill, whose messages the
    // test reads afterwards rather than scripts.
    MessageLog(std::filesystem::path file, bool answerAll = false);
    ~MessageLog() override;
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    ui::Answer Show(const ui::Message& message) override;
    // The texts kept so far (1254), in order.
    std::vector<std::string> Texts() const;
    void Clear();

private:
    std::filesystem::path file_;
    bool answerAll_;
    ui::MessageHost* inner_;
};

}  // namespace testsupport
