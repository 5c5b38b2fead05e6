#include "platform/qt/testing/screen_session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <stdexcept>

#include "platform/qt/host.h"
#include "platform/qt/testing/framed_display.h"
#include "platform/text/encoding.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace qt {

namespace {

ScreenSession* g_session = nullptr;

QSize SizeOf(Screen s) { return s == Screen::Terminal ? QSize(240, 320) : QSize(1280, 1024); }

// An environment variable as it was, put back at the end.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
    ~SavedVariable() {
        if (had_)
            qputenv(name_, value_);
        else
            qunsetenv(name_);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray value_;
};

// Handles events until done() holds or the time is up; false when it is up.
template <class Done>
bool WaitFor(Done done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace

struct ScreenSession::Impl : ui::MessageHost {
    int argc = 1;
    char name[16] = "vorka-screens";
    char* argv[2] = {name, nullptr};
    // In this order: the variables are put back after the display and the application have gone.
    SavedVariable platform{"QT_QPA_PLATFORM"};
    SavedVariable display_name{"DISPLAY"};
    std::optional<FramedDisplay> display;
    QString screen_config;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<QtHost> host;
    ui::Host* previous_host = nullptr;
    ui::MessageHost* previous_messages = nullptr;
    std::vector<std::string> messages;

    ui::Answer Show(const ui::Message& m) override {
        messages.push_back(text::ToUtf8(m.text));
        return ui::Answer::OK;
    }

    ~Impl() override {
        app.reset();
        if (!screen_config.isEmpty()) QFile::remove(screen_config);
    }

    void Offscreen(QSize size) {
        // The offscreen screen is 800 by 800 unless told otherwise.
        const QByteArray platform_now = qgetenv("QT_QPA_PLATFORM");
        if (!platform_now.isEmpty() && platform_now != "offscreen") return;
        screen_config = QDir::temp().filePath(QStringLiteral("vorka-screen-%1-%2x%3.json")
                                                  .arg(QCoreApplication::applicationPid())
                                                  .arg(size.width())
                                                  .arg(size.height()));
        QFile config(screen_config);
        if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                    R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(size.width())
                         .arg(size.height())
                         .toUtf8());
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen_config.toLocal8Bit());
    }
};

ScreenSession::ScreenSession(Screen screen) : impl_(std::make_unique<Impl>()) {
    const QSize size = SizeOf(screen);
    if (qgetenv("VORKA_SCREEN") == "framed") {
        if (QApplication::instance()) throw std::logic_error("a framed screen needs a QApplication of its own");
        impl_->display.emplace(size.width(), size.height());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", QByteArray::fromStdString(impl_->display->Name()));
    } else {
        impl_->Offscreen(size);
    }
    if (!QApplication::instance()) {
        ProvideRuntimeFolder();
        impl_->app = std::make_unique<QApplication>(impl_->argc, impl_->argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    impl_->previous_host = &ui::Application::GetHost();
    impl_->previous_messages = &ui::Application::GetMessageHost();
    impl_->host = std::make_unique<QtHost>();
    ui::Application::SetMessageHost(impl_.get());
    g_session = this;
}

ScreenSession::~ScreenSession() {
    if (g_session == this) g_session = nullptr;
    impl_->host.reset();
    // A test driver that worked before the session takes over again.
    ui::Application::SetHost(impl_->previous_host);
    ui::Application::SetMessageHost(impl_->previous_messages);
}

const std::vector<std::string>& ScreenSession::Messages() const { return impl_->messages; }

bool ScreenSession::Framed() const { return impl_->display.has_value(); }

ScreenSession* ScreenSession::Current() { return g_session; }

void Settle(QWidget* w) {
    if (!w || !g_session || !g_session->Framed()) return;
    // Shown, and the same place and frame for a tenth of a second.
    QRect last;
    QElapsedTimer still;
    still.start();
    WaitFor(
        [&] {
            const QRect now = w->frameGeometry().united(w->geometry());
            if (now != last) {
                last = now;
                still.restart();
            }
            return w->windowHandle() && w->windowHandle()->isExposed() && still.elapsed() >= 100;
        },
        5000);
}

bool SaveScreenshot(ui::Form& form, const std::string& png_path) {
    QtHost* host = QtHost::Current();
    if (!host) return false;
    // A form built before the host came is drawn from here on.
    if (!host->WidgetOf(form)) host->Changed(form, ui::Property::Visible);
    host->Flush();
    QWidget* w = host->WidgetOf(form);
    if (!w) return false;
    QCoreApplication::processEvents();
    if (g_session && g_session->Framed()) {
        w->raise();
        Settle(w);
        const QRect frame = w->frameGeometry() & w->screen()->geometry();
        return w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
            .save(QString::fromStdString(png_path), "PNG");
    }
    return w->grab().save(QString::fromStdString(png_path), "PNG");
}

}  // namespace qt

namespace qt {

bool SaveWholeScreen(const std::string& png_path) {
    QtHost* host = QtHost::Current();
    if (!host || !g_session || !g_session->Framed()) return false;
    host->Flush();
    QCoreApplication::processEvents();
    if (ui::Form* f = ui::Application::ActiveForm()) Settle(host->WidgetOf(*f));
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0).save(QString::fromStdString(png_path), "PNG");
}

}  // namespace qt
