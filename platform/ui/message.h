#pragma once
// Message boxes. All of them go through the installed MessageHost: the Qt host shows a dialog, the test
// driver answers from its script and records each one.
#include <string>

#include "platform/ui/types.h"

namespace ui {

enum class MessageType { None, Information, Warning, Error, Confirmation };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct Message {
    std::string text;     // 1254
    std::string caption;  // 1254; empty: the application's title
    MessageType type = MessageType::None;
    ui::Buttons buttons = ui::Buttons::OK;
};

class MessageHost {
public:
    virtual ~MessageHost();
    // Shows the message and returns the button chosen (Answer::Cancel, or No, when closed otherwise).
    virtual Answer Show(const Message& message) = 0;
};

// ShowMessage: the text with OK.
void ShowMessage(const std::string& text);
void ShowInformation(const std::string& text, const std::string& caption = "");
void ShowWarning(const std::string& text, const std::string& caption = "");
void ShowError(const std::string& text, const std::string& caption = "");
// MessageBox: a question (or notice) with a caption; returns the answer.
Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                  MessageType type = MessageType::Confirmation);
// MessageDlg: the text with the type's icon, under the application's title.
Answer MessageDlg(const std::string& text, MessageType type, Buttons buttons);
// Yes/No question: true on Yes.
bool AskYesNo(const std::string& text, const std::string& caption);

}  // namespace ui
