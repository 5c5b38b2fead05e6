#include "platform/ui/message.h"

#include "platform/ui/application.h"

namespace ui {

namespace {
Answer Show(const std::string& text, const std::string& caption, MessageType type, Buttons buttons) {
    return Application::GetMessageHost().Show({text, caption, type, buttons});
}
}  // namespace

void ShowMessage(const std::string& text) { Show(text, "", MessageType::None, Buttons::OK); }
void ShowInformation(const std::string& text, const std::string& caption) {
    Show(text, caption, MessageType::Information, Buttons::OK);
}
void ShowWarning(const std::string& text, const std::string& caption) {
    Show(text, caption, MessageType::Warning, Buttons::OK);
}
void ShowError(const std::string& text, const std::string& caption) {
    Show(text, caption, MessageType::Error, Buttons::OK);
}
Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, MessageType type) {
    return Show(text, caption, type, buttons);
}
Answer MessageDlg(const std::string& text, MessageType type, Buttons buttons) {
    return Show(text, "", type, buttons);
}
bool AskYesNo(const std::string& text, const std::string& caption) {
    return Show(text, caption, MessageType::Confirmation, Buttons::YesNo) == Answer::Yes;
}

}  // namespace ui
