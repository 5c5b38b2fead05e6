#include "desktop/forms/run_screen.h"

#include "platform/ui/application.h"
#include "platform/ui/message.h"

namespace window_parts {

desktop::CopyRunner WindowCopyRunner(ui::Edit& status, const unsigned& limitMs) {
    return [&status, &limitMs](const std::string& program, const std::vector<std::string>& args) {
        return desktop::RunCopyTool(program, args, limitMs, [&](unsigned ms) {
            status.SetText(desktop::CopyProgress(args, ms));
            ui::Application::ProcessMessages();
        });
    };
}

void ShowRunMessage(const std::string& message) { ui::ShowMessage(message); }

void WaitAnswering(unsigned ms) { ui::Application::Wait(ms); }

// The window system's own requests served too: a window that closed or moved away over this one is not
// left painted there while the run goes on.
void PaintNow() {
    ui::Application::GetHost().Repaint();
    ui::Application::GetHost().ServePaint();
}

}  // namespace window_parts
