#include "platform/qt/host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QSpacerItem>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/qt/impl.h"
#include "platform/qt/report_render.h"
#include "platform/system/sip.h"
#include "platform/ui/form.h"

namespace qt {

namespace {
QtHost* g_current = nullptr;
ReportPreviewHost g_reports;  // the programs' reports open the preview
}

QtHost::Impl::Impl(QtHost& h) : host(h) { key_clock.start(); }

QtHost::Impl::~Impl() {
    for (auto& [target, event] : held) delete event;
    for (auto& [c, e] : entries)
        if (c->Kind() == ui::ControlKind::Form && e.widget) delete e.widget.data();
}

Entry* QtHost::Impl::Find(const ui::Control& c) {
    auto it = entries.find(&c);
    return it == entries.end() ? nullptr : &it->second;
}

const Entry* QtHost::Impl::Find(const ui::Control& c) const {
    auto it = entries.find(&c);
    return it == entries.end() ? nullptr : &it->second;
}

Entry& QtHost::Impl::Ensure(ui::Control& c) {
    if (Entry* e = Find(c)) return *e;
    // A control of a form built before this host came: the form first, which brings it along with its
    // parents (made one by one from here, a panel would still be half made when its children are).
    ui::Control* top = &c;
    while (top->Parent()) top = top->Parent();
    if (top != &c && top->Kind() == ui::ControlKind::Form) {
        Ensure(*top);
        if (Entry* e = Find(c)) return *e;
    }
    Entry& e = entries[&c];
    e.control = &c;
    Create(e);
    // A form built before this host was installed brings its controls along.
    if (c.Kind() == ui::ControlKind::Form)
        for (ui::Control* k : static_cast<ui::Form&>(c).Controls()) Ensure(*k);
    return e;
}

void QtHost::Impl::Forget(ui::Control& c) {
    auto it = entries.find(&c);
    if (it == entries.end()) return;
    Entry e = std::move(it->second);
    entries.erase(it);
    for (QObject* o : e.sources) {
        if (!o) continue;
        o->removeEventFilter(this);
        disconnect(o, nullptr, this, nullptr);
        owners.erase(o);
    }
    if (e.control->Kind() == ui::ControlKind::Form) modal_loops.erase(static_cast<const ui::Form*>(&c));
    // An object whose event is being handled further up the stack may only go later.
    auto drop = [this](QObject* o) {
        if (depth > 0)
            o->deleteLater();
        else
            delete o;
    };
    if (e.timer) {
        e.timer->stop();
        drop(e.timer);
    }
    if (!e.widget) return;
    if (e.control->Kind() == ui::ControlKind::Form) {
        e.widget->hide();
        drop(e.widget);
    } else if (!e.widget->window() || e.widget->window() == e.widget) {
        drop(e.widget);
    }
    // Other widgets go with their form's window.
}

// ---- QtHost ----

QtHost::QtHost() : impl_(std::make_unique<Impl>(*this)) {
    LoadFaces();
    // Qt's own dialogs and buttons (the print dialog, an edit's menu) speak Turkish, the users' language:
    // Qt's translations, Debian's qt6-translations-l10n (scripts/setup installs it).
    impl_->turkish = std::make_unique<QTranslator>();
    if (impl_->turkish->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(impl_->turkish.get());
    else
        impl_->turkish.reset();
    g_current = this;
    ui::Application::SetHost(this);
    ui::Application::SetMessageHost(this);
    report::SetHost(&g_reports);
    sys::SetSipObserver([this](bool) { impl_->UpdateSip(); });
}

QtHost::~QtHost() {
    sys::SetSipObserver({});
    if (&ui::Application::GetHost() == this) ui::Application::SetHost(nullptr);
    if (&ui::Application::GetMessageHost() == this) ui::Application::SetMessageHost(nullptr);
    if (&report::GetHost() == &g_reports) report::SetHost(nullptr);
    if (g_current == this) g_current = nullptr;
}

QtHost* QtHost::Current() { return g_current; }

void QtHost::Created(ui::Control& c) { impl_->Ensure(c); }

void QtHost::Destroyed(ui::Control& c) { impl_->Forget(c); }

void QtHost::Changed(ui::Control& c, ui::Property p) { impl_->Apply(impl_->Ensure(c), p); }

void QtHost::RunModal(ui::Form& f) {
    impl_->Ensure(f);
    QEventLoop loop;
    impl_->modal_loops[&f] = &loop;
    while (f.IsModal() && !impl_->pending) loop.exec(QEventLoop::DialogExec);
    impl_->modal_loops.erase(&f);
    impl_->RethrowPending();
}

void QtHost::Run() {
    QEventLoop loop;
    impl_->main_loop = &loop;
    while (!ui::Application::Terminated() && !impl_->pending) loop.exec();
    impl_->main_loop = nullptr;
    impl_->RethrowPending();
}

void QtHost::ProcessEvents() {
    impl_->FlushAll();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    impl_->FlushAll();
    impl_->RethrowPending();
}

void QtHost::Wake() {
    if (ui::Application::Terminated() && impl_->main_loop) impl_->main_loop->quit();
    if (impl_->wake_pending) return;
    impl_->wake_pending = true;
    QTimer::singleShot(0, impl_.get(), [this] {
        impl_->wake_pending = false;
        if (impl_->paint_only > 0) {
            impl_->wake_after_paint = true;  // posted work runs once the busy wait is over
            return;
        }
        impl_->Person([] { ui::Application::RunPosted(); });
        if (ui::Application::Terminated() && impl_->main_loop) impl_->main_loop->quit();
    });
}

// Paints the windows straight away; no event is taken from the queue, so clicks and keys wait for the
// loop, as they did behind the terminal's busy waits.
void QtHost::Repaint() {
    impl_->FlushAll();
    for (auto& [c, e] : impl_->entries)
        if (c->Kind() == ui::ControlKind::Form && e.widget && e.widget->isVisible()) e.widget->repaint();
}

// The window system's requests (an uncovered or moved window is drawn again) and the model's changes;
// input stays queued by the window system, and what reaches the widgets anyway is held back (input.cpp),
// so no handler runs inside the handler that waits.
void QtHost::ServePaint() {
    impl_->FlushAll();
    ++impl_->paint_only;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    --impl_->paint_only;
    if (impl_->paint_only > 0) return;
    if (impl_->depth == 0) impl_->DeliverHeld();  // else once the handler that waits returns
    if (impl_->wake_after_paint) {
        impl_->wake_after_paint = false;
        Wake();
    }
}

// On a screen that windows share, a window that closes leaves what it covered to be drawn by the windows
// under it once the window system asks them; a window manager takes away its frame a moment later. Until
// the window is asked (at most kUncoverMs) the system's requests to draw are served, no input taken.
void QtHost::Impl::DrawUncovered(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    struct Exposed : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Expose) seen = true;
            return false;
        }
    } exposed;
    handle->installEventFilter(&exposed);
    QElapsedTimer waited;
    waited.start();
    while (!exposed.seen && waited.elapsed() < kUncoverMs) {
        host.ServePaint();
        if (!exposed.seen) QThread::msleep(2);
    }
    handle->removeEventFilter(&exposed);
    host.ServePaint();
}

// A dark strip across the foot of the window a person works in, as the soft input panel's.
void QtHost::BusySignChanged() {
    const std::string& text = ui::Application::BusySign();
    if (text.empty()) {
        if (impl_->busy) impl_->busy->hide();
        return;
    }
    ui::Form* f = ui::Application::ActiveForm();
    QWidget* window = f ? WidgetOf(*f) : nullptr;
    if (!window) return;
    if (!impl_->busy || impl_->busy->parentWidget() != window) {
        delete impl_->busy.data();
        impl_->busy = MakeStrip(window, QStringLiteral("BUSY"));
    }
    constexpr int kHeight = 26;
    impl_->busy->setText(Q(text));
    impl_->busy->setGeometry(0, std::max(0, window->height() - kHeight), window->width(), kHeight);
    impl_->busy->show();
    impl_->busy->raise();
}

QWidget* QtHost::BusyStrip() const { return impl_->busy && impl_->busy->isVisible() ? impl_->busy.data() : nullptr; }

QWidget* QtHost::WidgetOf(const ui::Control& c) const {
    const Entry* e = impl_->Find(c);
    return e ? e->widget.data() : nullptr;
}

QWidget* QtHost::SipStripOf(const ui::Form& f) const {
    const Entry* e = impl_->Find(f);
    return e ? e->sip : nullptr;
}

void QtHost::Flush() { impl_->FlushAll(); }

// ---- message boxes ----

int TitleBarWidth(const QString& title) {
    // Title bars draw in bold beside the window's icon and its three buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons;
}

ui::Answer QtHost::Show(const ui::Message& m) {
    impl_->FlushAll();
    QWidget* parent = nullptr;
    if (ui::Form* f = ui::Application::ActiveForm())
        if (QWidget* w = WidgetOf(*f); w && w->isVisible()) parent = w;
    QMessageBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(Q(m.caption.empty() ? ui::Application::Title() : m.caption));
    box.setText(Q(m.text));
    box.setTextFormat(Qt::PlainText);
    switch (m.type) {
    case ui::MessageType::Information: box.setIcon(QMessageBox::Information); break;
    case ui::MessageType::Warning: box.setIcon(QMessageBox::Warning); break;
    case ui::MessageType::Error: box.setIcon(QMessageBox::Critical); break;
    case ui::MessageType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case ui::MessageType::None: break;
    }
    using SB = QMessageBox::StandardButton;
    SB escape = SB::Cancel;
    switch (m.buttons) {
    case ui::Buttons::OK: box.setStandardButtons(SB::Ok); escape = SB::Ok; break;
    case ui::Buttons::OKCancel: box.setStandardButtons(SB::Ok | SB::Cancel); break;
    case ui::Buttons::YesNo: box.setStandardButtons(SB::Yes | SB::No); escape = SB::No; break;
    case ui::Buttons::YesNoCancel: box.setStandardButtons(SB::Yes | SB::No | SB::Cancel); break;
    case ui::Buttons::RetryCancel: box.setStandardButtons(SB::Retry | SB::Cancel); break;
    case ui::Buttons::AbortRetryIgnore:
        box.setStandardButtons(SB::Abort | SB::Retry | SB::Ignore);
        escape = SB::Abort;
        break;
    }
    // The captions the users' Turkish Windows gave these buttons; the marked letter presses them.
    const std::pair<SB, const char*> turkish[] = {
        {SB::Ok, "Tamam"},        {SB::Cancel, "\xC4\xB0ptal"},        {SB::Yes, "&Evet"},
        {SB::No, "&Hay\xC4\xB1r"}, {SB::Abort, "&Durdur"}, {SB::Retry, "&Yeniden Dene"},
        {SB::Ignore, "&Yoksay"}};
    for (const auto& [which, caption] : turkish)
        if (QAbstractButton* b = box.button(which)) b->setText(QString::fromUtf8(caption));
    box.setEscapeButton(escape);
    // Qt sizes the box to its text; a longer title would be cut by the window manager's title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    // The tap or key that answers: a second tap of a double tap lands on the window under the box, and
    // a key's repeat on the control that has the focus there. A key held down since before the box came
    // (the Enter that asked) answers nothing by its repeats: the box takes a key pressed for it.
    struct Answer : QObject {
        Answer(QtHost::Impl& impl, QMessageBox& box) : impl(impl), box(box) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || (w != &box && !box.isAncestorOf(w))) return false;
            if (e->type() == QEvent::MouseButtonRelease) {
                at = static_cast<QMouseEvent*>(e)->timestamp();
                key = 0;
            } else if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
                auto* ke = static_cast<QKeyEvent*>(e);
                if (ke->isAutoRepeat()) return true;
                if (e->type() == QEvent::KeyPress) {
                    key = ke->key();
                    key_at = impl.TimeOf(*ke);
                }
            }
            return false;
        }
        QtHost::Impl& impl;
        QMessageBox& box;
        quint64 at = 0;
        int key = 0;
        QtHost::Impl::KeyTime key_at;
    } answer(*impl_, box);
    QCoreApplication::instance()->installEventFilter(&answer);
    box.exec();
    QCoreApplication::instance()->removeEventFilter(&answer);
    box.hide();
    // The handler that asked goes on (a posting after its question): what the box covered is drawn
    // again now, not once the handler returns.
    if (parent && impl_->depth > 0) impl_->DrawUncovered(*parent);
    if (answer.key != 0)
        impl_->AnsweredByKey(answer.key, answer.key_at);
    else if (answer.at != 0)
        impl_->GuardTaps(answer.at);
    QAbstractButton* clicked = box.clickedButton();
    switch (clicked ? box.standardButton(clicked) : escape) {
    case SB::Ok: return ui::Answer::OK;
    case SB::Yes: return ui::Answer::Yes;
    case SB::No: return ui::Answer::No;
    case SB::Abort: return ui::Answer::Abort;
    case SB::Retry: return ui::Answer::Retry;
    case SB::Ignore: return ui::Answer::Ignore;
    default: return m.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Cancel;
    }
}

// ---- programs ----

void ProvideRuntimeFolder() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    std::string dir = base + "/vorka-runtime-" + std::to_string(getuid());
    struct stat st{};
    const bool made = mkdir(dir.c_str(), 0700) == 0;
    if (!made) {
        const bool ours = lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
        if (!ours || chmod(dir.c_str(), 0700) != 0) {
            std::string pattern = base + "/vorka-runtime-XXXXXX";
            if (!mkdtemp(pattern.data())) return;  // Qt falls back (and warns)
            dir = pattern;
        }
    }
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

int RunApplication(int& argc, char** argv, const std::function<void()>& start) {
    ProvideRuntimeFolder();
    QApplication app(argc, argv);
    // Only the model ends the program (its main form closing).
    QApplication::setQuitOnLastWindowClosed(false);
    QtHost host;
    try {
        start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace qt
