// The Qt host holds the mirror: model changes show on the widgets, a person's keys, typing and clicks
// on the widgets reach the model with the right codes and events, and forms can be photographed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/memdata/table.h"
#include "platform/qt/faces.h"
#include "platform/qt/host.h"
#include "platform/qt/testing/person.h"
#include "platform/qt/testing/screen_check.h"
#include "platform/qt/testing/screen_session.h"
#include "platform/qt/widgets.h"
#include "platform/system/sip.h"
#include "platform/text/encoding.h"
#include "platform/ui/ui.h"
#include "tests/support/instant_clock.h"

namespace {

using text::W;

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "platform_qt_test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Unless a test shows real message boxes, every message is recorded and answered OK, so that an
// unexpected one fails the test instead of waiting for a person.
struct Recorder : ui::MessageHost {
    ui::Answer Show(const ui::Message& m) override {
        texts.push_back(text::ToUtf8(m.text));
        return ui::Answer::OK;
    }
    std::vector<std::string> texts;
};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Reset();
        ui::Application::UseDesktopRules();
        host = std::make_unique<qt::QtHost>();
        ui::Application::SetMessageHost(&messages);
    }
    void TearDown() override {
        EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
        host.reset();
        ui::Application::SetMessageHost(nullptr);
        sys::SipShowIM(false);
    }
    template <class T>
    T* W_(const ui::Control& c) {
        host->Flush();
        return qobject_cast<T*>(host->WidgetOf(c));
    }
    void Settle() { host->ProcessEvents(); }

    std::unique_ptr<qt::QtHost> host;
    Recorder messages;
};

void SendKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// What the window system sends for a double-click: press, release, double-click, release.
void DoubleClick(QWidget* w, QPoint pos) {
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
}

TEST_F(QtHostTest, ModelChangesShowOnTheirWidgets) {
    ui::Form f("F");
    f.SetBounds(10, 20, 240, 294);
    auto& pan = f.Add<ui::Panel>("PAN");
    pan.SetBounds(0, 0, 240, 120);
    auto& lab = f.Add<ui::Label>(pan, "LAB");
    lab.SetBounds(4, 4, 100, 16);
    auto& ed = f.Add<ui::Edit>(pan, "ED");
    ed.SetBounds(4, 24, 100, 20);
    auto& chk = f.Add<ui::CheckBox>(pan, "CHK");
    auto& but = f.Add<ui::Button>(pan, "BUT");
    auto& memo = f.Add<ui::Memo>("MEMO");
    auto& lv = f.Add<ui::ListView>("LV");
    auto& grid = f.Add<ui::StringGrid>("SG");
    int changes = 0;
    ed.OnChange = [&](ui::Control&) { ++changes; };
    f.Show();

    f.SetCaption(W("SATIŞ"));
    lab.SetCaption(W("ÇĞİŞı"));
    lab.SetFont({"Tahoma", 12, true, false, false, ui::clRed});
    pan.SetColor(ui::Rgb(234, 253, 217));
    ed.SetPasswordChar('*');
    ed.SetText("abc");
    ed.SetReadOnly(true);
    chk.SetChecked(true);
    but.SetEnabled(false);
    memo.SetLines({W("Şu"), "ok"});
    lv.AddColumn("Kod", -1);
    lv.AddColumn("Tutar", -50);
    lv.AddRow({"1", "10,00"});
    lv.AddRow({"2", "20,00"});
    lv.SetItemIndex(1);
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetCell(1, 2, W("Ğ"));

    EXPECT_EQ(host->WidgetOf(f)->windowTitle(), U("SATIŞ"));
    QCoreApplication::processEvents();  // the frame known, the window is put by it
    EXPECT_EQ(host->WidgetOf(f)->frameGeometry().topLeft(), QPoint(10, 20));
    auto* l = W_<QLabel>(lab);
    EXPECT_EQ(l->text(), U("ÇĞİŞı"));
    EXPECT_EQ(l->geometry(), QRect(4, 4, 100, 16));
    EXPECT_TRUE(l->font().bold());
    EXPECT_EQ(l->font().pixelSize(), 16);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(W_<QLabel>(pan)->palette().color(QPalette::Window), QColor(234, 253, 217));
    auto* le = W_<QLineEdit>(ed);
    EXPECT_EQ(le->text(), "***");
    EXPECT_TRUE(le->isReadOnly());
    EXPECT_EQ(changes, 1);  // the code's change only, nothing echoed back
    EXPECT_TRUE(W_<QCheckBox>(chk)->isChecked());
    EXPECT_FALSE(W_<QPushButton>(but)->isEnabled());
    EXPECT_EQ(W_<QPlainTextEdit>(memo)->toPlainText(), U("Şu\nok"));

    auto* tw = W_<QTreeWidget>(lv);
    ASSERT_EQ(tw->topLevelItemCount(), 2);
    EXPECT_EQ(tw->headerItem()->text(1), "Tutar");
    EXPECT_EQ(tw->columnWidth(0), 1);   // a key column stays out of sight
    EXPECT_EQ(tw->columnWidth(1), 50);  // the amount column stays visible, right-aligned
    EXPECT_EQ(tw->topLevelItem(1)->text(1), "20,00");
    EXPECT_TRUE(tw->topLevelItem(1)->textAlignment(1) & Qt::AlignRight);
    EXPECT_TRUE(tw->topLevelItem(1)->isSelected());
    EXPECT_FALSE(tw->topLevelItem(0)->isSelected());
    EXPECT_EQ(W_<QTableWidget>(grid)->item(2, 1)->text(), U("Ğ"));

    // Hiding a panel hides what stands on it; showing it again brings it back.
    pan.Hide();
    EXPECT_TRUE(l->isHidden() == false && !l->isVisible());
    EXPECT_TRUE(W_<QLabel>(pan)->isHidden());
    pan.Show();
    EXPECT_TRUE(l->isVisible());
}

TEST_F(QtHostTest, ComboChoiceOfAPersonFiresChangeAndCodeDoesNotEcho) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& co = f.Add<ui::ComboBox>("CO");
    co.SetStyle(ui::ComboStyle::DropDownList);
    co.SetItems({W("Bir"), W("İki"), W("Üç")});
    std::vector<int> seen;
    co.OnChange = [&](ui::Control&) { seen.push_back(co.ItemIndex()); };
    f.Show();
    auto* cb = W_<QComboBox>(co);

    co.SetItemIndex(2);  // desktop rules: code fires no change
    EXPECT_EQ(cb->currentText(), U("Üç"));
    EXPECT_TRUE(seen.empty());

    emit cb->activated(1);  // a person's choice in the drop-down
    EXPECT_EQ(co.ItemIndex(), 1);
    EXPECT_EQ(co.Text(), W("İki"));
    EXPECT_EQ(seen, std::vector<int>{1});

    QTest::keyClick(cb, Qt::Key_Down);
    EXPECT_EQ(cb->currentIndex(), 2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // Typing into an editable combo goes through the model, which finds the item typed.
    co.SetStyle(ui::ComboStyle::DropDown);
    co.SetText("");
    seen.clear();
    ASSERT_NE(cb->lineEdit(), nullptr);
    QTest::keyClicks(cb->lineEdit(), "Bir");
    EXPECT_EQ(co.Text(), "Bir");
    EXPECT_EQ(cb->lineEdit()->text(), "Bir");
    EXPECT_EQ(seen, (std::vector<int>{-1, -1, 0}));
}

TEST_F(QtHostTest, KeysReachTheModelAsVirtualKeyCodes) {
    struct Case {
        int qt_key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},  {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Tab, Qt::NoModifier, "\t", 9},      {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", 8}, {Qt::Key_Shift, Qt::ShiftModifier, "", 16},
        {Qt::Key_Up, Qt::NoModifier, "", 38},        {Qt::Key_Down, Qt::NoModifier, "", 40},
        {Qt::Key_Delete, Qt::NoModifier, "", 46},    {Qt::Key_F1, Qt::NoModifier, "", 112},
        {Qt::Key_F3, Qt::NoModifier, "", 114},       {Qt::Key_F5, Qt::NoModifier, "", 116},
        {Qt::Key_F9, Qt::NoModifier, "", 120},       {Qt::Key_0, Qt::NoModifier, "0", 48},
        {Qt::Key_9, Qt::NoModifier, "9", 57},        {Qt::Key_A, Qt::NoModifier, "a", 65},
        {Qt::Key_Z, Qt::ShiftModifier, "Z", 90},     {Qt::Key_0, Qt::KeypadModifier, "0", 96},
        {Qt::Key_9, Qt::KeypadModifier, "9", 105},   {Qt::Key_Comma, Qt::NoModifier, ",", 188},
        {Qt::Key_Minus, Qt::NoModifier, "-", 189},   {Qt::Key_Period, Qt::NoModifier, ".", 190},
        {0x15E, Qt::NoModifier, "ş", 222},
    };
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& ed = f.Add<ui::Edit>("ED");
    ed.SetBounds(0, 0, 100, 20);
    auto& other = f.Add<ui::Edit>("OTHER");
    other.SetBounds(0, 30, 100, 20);
    ed.SetText("xy");
    int key_seen = -1;
    int changes = 0;
    ed.OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) {
        key_seen = key;
        key = 0;  // swallowed: the edit must do nothing with it
    };
    ed.OnChange = [&](ui::Control&) { ++changes; };
    f.Show();
    ed.SetFocus();
    auto* le = W_<QLineEdit>(ed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        key_seen = -1;
        SendKey(le, c.qt_key, c.mods, QString::fromUtf8(c.text));
        EXPECT_EQ(key_seen, c.vk);
        EXPECT_EQ(ed.Text(), "xy");
        EXPECT_EQ(le->text(), "xy");
        EXPECT_EQ(f.ActiveControl(), &ed);  // a swallowed Tab moves nothing
    }
    EXPECT_EQ(changes, 0);
}

// Every key let go reaches the model, which tells Shift let go alone from Shift held for a capital.
TEST_F(QtHostTest, KeyUpsReachTheModelAndShiftAloneIsToldFromShiftWithALetter) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& ed = f.Add<ui::Edit>("ED");
    ed.SetBounds(0, 0, 100, 20);
    std::vector<std::pair<int, bool>> ups;
    ed.OnKeyUp = [&](ui::Control&, int& key, ui::ShiftState) {
        ups.emplace_back(key, ui::Application::KeyUpAlone());
    };
    f.Show();
    auto* le = W_<QLineEdit>(ed);
    QTest::keyClick(le, 'A', Qt::ShiftModifier);
    QTest::keyPress(le, Qt::Key_Shift);
    QTest::keyPress(le, Qt::Key_Shift, Qt::ShiftModifier, -1);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
    QApplication::sendEvent(le, &repeat);  // a key held down repeats: not let go yet
    QTest::keyRelease(le, Qt::Key_Shift);
    EXPECT_EQ(ed.Text(), "A");
    EXPECT_EQ(ups, (std::vector<std::pair<int, bool>>{{'A', true}, {ui::VK_SHIFT, false}, {ui::VK_SHIFT, true}}));
}

// A number field refuses a letter typed through the widget and a paste that makes no number.
TEST_F(QtHostTest, ANumberFieldTakesOnlyWhatMakesANumberTypedOrPasted) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& ed = f.Add<ui::Edit>("ED");
    ed.SetBounds(0, 0, 100, 20);
    ed.SetNumberRule({});
    f.Show();
    auto* le = W_<QLineEdit>(ed);
    QTest::keyClicks(le, "1a.5.-");
    EXPECT_EQ(ed.Text(), "1.5");
    EXPECT_EQ(le->text(), QStringLiteral("1.5"));
    QApplication::clipboard()->setText(QStringLiteral("2x"));
    QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed.Text(), "1.5");
    QApplication::clipboard()->setText(QStringLiteral("25"));
    QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed.Text(), "1.525");
    EXPECT_EQ(le->text(), QStringLiteral("1.525"));
}

TEST_F(QtHostTest, TypingEditsTheModelAndASwallowedKeyLeavesTheWidgetUnchanged) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& ed = f.Add<ui::Edit>("ED");
    ed.SetBounds(0, 0, 100, 20);
    std::vector<int> keys;
    std::vector<std::string> texts;
    ed.OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) {
        keys.push_back(key);
        if (key == 'X') key = 0;
    };
    ed.OnChange = [&](ui::Control&) { texts.push_back(ed.Text()); };
    f.Show();
    auto* le = W_<QLineEdit>(ed);

    QTest::keyClicks(le, "ab");
    SendKey(le, Qt::Key_X, Qt::ShiftModifier, "X");
    SendKey(le, 0x11E, Qt::NoModifier, U("ğ"));
    SendKey(le, Qt::Key_Backspace, Qt::NoModifier, "\b");
    SendKey(le, 0x15E, Qt::ShiftModifier, U("Ş"));
    EXPECT_EQ(ed.Text(), W("abŞ"));
    EXPECT_EQ(le->text(), U("abŞ"));
    EXPECT_EQ(keys, (std::vector<int>{'A', 'B', 'X', 222, 8, 222}));
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "ab", W("abğ"), "ab", W("abŞ")}));

    // The widget moves the caret itself; the model types where the caret is.
    QTest::keyClick(le, Qt::Key_Home);
    EXPECT_EQ(ed.SelStart(), 0);
    QTest::keyClick(le, Qt::Key_C);
    EXPECT_EQ(ed.Text(), W("cabŞ"));
    EXPECT_EQ(le->cursorPosition(), 1);

    // The length limit is the model's.
    ed.SetMaxLength(4);
    QTest::keyClick(le, Qt::Key_D);
    EXPECT_EQ(le->text(), U("cabŞ"));

    // A memo keeps CR LF between its lines; the widget shows one line break and the caret after it.
    auto& memo = f.Add<ui::Memo>("MEMO");
    memo.SetBounds(0, 30, 150, 60);
    auto* pt = W_<QPlainTextEdit>(memo);
    memo.SetFocus();
    QTest::keyClicks(pt, "a");
    QTest::keyClick(pt, Qt::Key_Return);
    QTest::keyClicks(pt, "b");
    EXPECT_EQ(memo.Text(), "a\r\nb");
    EXPECT_EQ(pt->toPlainText(), "a\nb");
    EXPECT_EQ(pt->textCursor().position(), 3);
    QTest::keyClick(pt, Qt::Key_Up);  // the widget moves the caret between lines
    EXPECT_EQ(memo.SelStart(), 1);
}

// A control of the form at its place.
template <class T>
T& Place(ui::Form& f, const char* name, int left, int top, int width, int height) {
    T& c = f.Add<T>(name);
    c.SetBounds(left, top, width, height);
    return c;
}

TEST_F(QtHostTest, EditSelectionIsMirroredBothWays) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& e1 = Place<ui::Edit>(f, "E1", 0, 0, 100, 20);
    auto& e2 = Place<ui::Edit>(f, "E2", 0, 30, 100, 20);
    e2.SetText(".");
    f.Show();
    auto* le1 = W_<QLineEdit>(e1);
    auto* le2 = W_<QLineEdit>(e2);

    // Tab on the widget: the model enters E2 by the keyboard, selects it all, the widget shows it.
    QTest::keyClick(le1, Qt::Key_Tab);
    ASSERT_TRUE(e2.Focused());
    EXPECT_EQ(le2->selectedText(), ".");
    QTest::keyClicks(le2, "127.0.0.1");
    EXPECT_EQ(e2.Text(), "127.0.0.1");

    // Shift+Home on the widget selects leftwards; the model has it with the caret at the start.
    QTest::keyClick(le2, Qt::Key_Left);
    QTest::keyClick(le2, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(e2.SelText(), "127.0.0.");
    EXPECT_TRUE(e2.CaretAtStart());
    // Ctrl+A is the model's; the widget follows.
    QTest::keyClick(le2, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e2.SelLength(), 9);
    EXPECT_EQ(le2->selectedText(), "127.0.0.1");
    // A selection made in code, extended leftwards, shows with the cursor at its start.
    e2.SetSelection(4, 3, true);
    EXPECT_EQ(le2->selectedText(), "0.0");
    EXPECT_EQ(le2->cursorPosition(), 4);
}

TEST_F(QtHostTest, ClicksMoveTheFocusWithOneLeaveAndOneEnter) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 200);
    auto& e1 = Place<ui::Edit>(f, "E1", 0, 0, 100, 20);
    auto& e2 = Place<ui::Edit>(f, "E2", 0, 30, 100, 20);
    auto& but = Place<ui::Button>(f, "BUT", 0, 60, 80, 24);
    auto& chk = Place<ui::CheckBox>(f, "CHK", 0, 90, 80, 20);
    auto& r1 = Place<ui::RadioButton>(f, "R1", 0, 120, 80, 20);
    auto& r2 = Place<ui::RadioButton>(f, "R2", 0, 150, 80, 20);
    r1.SetChecked(true);
    std::vector<std::string> log;
    for (ui::Control* c : f.Controls()) {
        c->OnEnter = [&log, c](ui::Control&) { log.push_back("enter " + c->Name()); };
        c->OnExit = [&log, c](ui::Control&) { log.push_back("exit " + c->Name()); };
        c->OnClick = [&log, c](ui::Control&) { log.push_back("click " + c->Name()); };
    }
    f.Show();
    ASSERT_EQ(f.ActiveControl(), &e1);
    log.clear();

    QTest::mouseClick(host->WidgetOf(e2), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"exit E1", "enter E2", "click E2"}));
    EXPECT_EQ(f.ActiveControl(), &e2);
    EXPECT_EQ(host->WidgetOf(f)->focusWidget(), host->WidgetOf(e2));

    // A button clicks once; a check box toggles once in the model and on the widget.
    log.clear();
    QTest::mouseClick(host->WidgetOf(but), Qt::LeftButton);
    QTest::mouseClick(host->WidgetOf(chk), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"exit E2", "enter BUT", "click BUT", "exit BUT", "enter CHK",
                                             "click CHK"}));
    EXPECT_TRUE(chk.Checked());
    EXPECT_TRUE(W_<QCheckBox>(chk)->isChecked());

    // Radio buttons of one parent uncheck each other on the widgets too.
    QTest::mouseClick(host->WidgetOf(r2), Qt::LeftButton);
    EXPECT_TRUE(r2.Checked());
    EXPECT_FALSE(r1.Checked());
    EXPECT_TRUE(W_<QRadioButton>(r2)->isChecked());
    EXPECT_FALSE(W_<QRadioButton>(r1)->isChecked());

    // Tab goes through the model's tab order.
    log.clear();
    QTest::keyClick(host->WidgetOf(r2), Qt::Key_Tab);
    EXPECT_EQ(f.ActiveControl(), &e1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit R2", "enter E1"}));
    EXPECT_EQ(host->WidgetOf(f)->focusWidget(), host->WidgetOf(e1));
}

TEST_F(QtHostTest, ListViewMovesTheSelectionBeforeKeyDownRuns) {
    ui::Form f("F");
    f.SetBounds(0, 0, 240, 200);
    auto& lv = f.Add<ui::ListView>("LV");
    lv.SetBounds(0, 0, 240, 200);
    lv.AddColumn("Ad", 100);
    for (const char* s : {"A", "B", "C"}) lv.AddItem(s);
    std::vector<int> at_key;
    int clicks = 0, dbl = 0;
    lv.OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) { at_key.push_back(lv.ItemIndex()); };
    lv.OnClick = [&](ui::Control&) { ++clicks; };
    lv.OnDblClick = [&](ui::Control&) { ++dbl; };
    f.Show();
    auto* tw = W_<QTreeWidget>(lv);

    QPoint row0 = tw->visualItemRect(tw->topLevelItem(0)).center();
    QTest::mouseClick(tw->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_EQ(lv.ItemIndex(), 0);
    QTest::keyClick(tw, Qt::Key_Down);
    EXPECT_EQ(at_key, std::vector<int>{1});
    EXPECT_EQ(tw->currentItem(), tw->topLevelItem(1));
    EXPECT_TRUE(tw->topLevelItem(1)->isSelected());

    QPoint row2 = tw->visualItemRect(tw->topLevelItem(2)).center();
    DoubleClick(tw->viewport(), row2);
    EXPECT_EQ(lv.ItemIndex(), 2);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(clicks, 2);  // one for the first click, one for the double-click's first press
}

TEST_F(QtHostTest, ModalFormRunsUntilItsButtonClosesIt) {
    ui::Form main_form("MAIN");
    main_form.SetBounds(0, 0, 200, 100);
    auto& open = main_form.Add<ui::Button>("OPEN");
    open.SetBounds(0, 0, 80, 24);
    int result = -1;
    bool was_modal = false;
    open.OnClick = [&](ui::Control&) {
        ui::Form child("CHILD");
        child.SetBounds(0, 0, 120, 80);
        auto& ok = child.Add<ui::Button>("OK");
        ok.SetBounds(0, 0, 60, 24);
        ok.SetModalResult(ui::mrOk);
        QTimer::singleShot(0, [&] {
            QWidget* w = host->WidgetOf(child);
            was_modal = w->isVisible() && w->isModal();
            QTest::mouseClick(host->WidgetOf(ok), Qt::LeftButton);
        });
        result = child.ShowModal();
    };
    main_form.Show();
    QTest::mouseClick(host->WidgetOf(open), Qt::LeftButton);
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(result, ui::mrOk);
    Settle();
}

// A question's "EVET" over another button ("YENi") at the same spot: the second tap of a double tap
// reaches nothing, a tap after the double-click interval reaches what is there; the same after a
// message box answered by a tap.
TEST_F(QtHostTest, ATapWhileAQuestionClosesActsOnNothingUnderIt) {
    ui::Form f("F");
    f.SetBounds(0, 0, 240, 200);
    auto& fresh = Place<ui::Button>(f, "YENI", 150, 60, 80, 30);
    auto& yes = Place<ui::Button>(f, "EVET", 150, 60, 80, 30);
    int answered = 0, started = 0;
    yes.OnClick = [&](ui::Control&) {
        ++answered;
        yes.Hide();
    };
    fresh.OnClick = [&](ui::Control&) { ++started; };
    f.Show();
    Settle();
    qt::testing::DoubleTap(yes);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(started, 0);
    QTest::mouseClick(host->WidgetOf(fresh), Qt::LeftButton);
    EXPECT_EQ(started, 1) << "a tap of its own";

    ui::Application::SetMessageHost(host.get());
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    ui::ShowMessage("KAYIT YAPILDI");
    ui::Application::SetMessageHost(&messages);
    // A tenth of a second after the tap that answered (QTest counts half a second on after each click).
    QWidget* under = host->WidgetOf(fresh);
    const QPoint at = under->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, under->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        e.setTimestamp(static_cast<quint64>(QTest::lastMouseTimestamp) - 400);
        QApplication::sendEvent(under, &e);
    }
    EXPECT_EQ(started, 1);
}

// A list whose chosen row opens an entry, whose F5 asks, whose "EVET" stores and goes back to the list:
// the shape of the terminal's collections.
struct AskingForm {
    explicit AskingForm(bool focusAfter) : f("F") {
        f.SetBounds(0, 0, 240, 200);
        liste = &f.Add<ui::Panel>("LISTE");
        entry = &f.Add<ui::Panel>("ENTRY");
        ask = &f.Add<ui::Panel>("ASK");
        for (ui::Panel* p : {liste, entry, ask}) p->SetBounds(0, 0, 240, 200);
        lv = &f.Add<ui::ListView>(*liste, "LV");
        lv->SetBounds(0, 0, 240, 200);
        lv->AddColumn("AD", 200);
        lv->AddRow({"KEMAL"});
        amount = &f.Add<ui::Edit>(*entry, "TUTAR");
        amount->SetBounds(10, 10, 100, 20);
        yes = &f.Add<ui::Button>(*ask, "EVET");
        yes->SetBounds(10, 10, 80, 30);
        entry->Hide();
        ask->Hide();
        lv->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
            if (key != ui::VK_RETURN) return;
            if (lv->ItemIndex() < 0) {
                ui::ShowMessage("SECILMEDI");
                return;
            }
            liste->Hide();
            entry->Show();
            amount->Clear();
            amount->SetFocus();
        };
        amount->OnKeyDown = [this](ui::Control&, int& key, ui::ShiftState) {
            if (key != ui::VK_F5) return;
            ask->Show();
            yes->SetFocus();
        };
        yes->OnClick = [this, focusAfter](ui::Control&) {
            stored.push_back(amount->Text());
            ask->Hide();
            entry->Hide();
            liste->Show();
            if (!focusAfter) return;
            lv->SetFocus();
            lv->SetItemIndex(-1);
        };
        f.Show();
        lv->SetItemIndex(0);
        lv->SetFocus();
    }
    ui::Form f;
    ui::Panel *liste, *entry, *ask;
    ui::ListView* lv;
    ui::Edit* amount;
    ui::Button* yes;
    std::vector<std::string> stored;
};

// The key that closed what took it comes again to nothing: held (its auto-repeat) or pressed again at
// once. Every other key, however soon, reaches the field it was typed for.
TEST_F(QtHostTest, TheKeyThatClosedAQuestionReachesNothingAgainAndTheNextKeysReachTheirField) {
    namespace person = qt::testing;
    AskingForm a(true);
    Settle();
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_TRUE(a.amount->Focused());
    person::TypeAtPace("1250", 120);
    EXPECT_EQ(a.amount->Text(), "1250");
    person::KeyAtFocus(ui::VK_F5);
    ASSERT_TRUE(a.yes->Focused());
    person::HoldAtFocus(ui::VK_RETURN, 1200);
    EXPECT_EQ(a.stored, std::vector<std::string>{"1250"});
    EXPECT_TRUE(a.lv->Focused());
    EXPECT_TRUE(messages.texts.empty()) << "the held Enter reached the list";
    person::Pause(600);
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"SECILMEDI"}) << "an Enter of its own reaches the list";
    messages.texts.clear();

    a.lv->SetItemIndex(0);
    person::WaitPastDoubleTap();
    person::KeyAtFocus(ui::VK_RETURN);
    person::TypeAtPace("7", 120);
    person::KeyAtFocus(ui::VK_F5);
    person::KeyAtFocus(ui::VK_RETURN);
    person::KeyAtFocus(ui::VK_RETURN);
    EXPECT_EQ(a.stored, (std::vector<std::string>{"1250", "7"}));
    EXPECT_TRUE(messages.texts.empty()) << "a second Enter at once reached the list";
}

// A handler that leaves no control focused: the hidden "EVET" takes no key, the keys go to the window.
TEST_F(QtHostTest, AHiddenButtonTakesNoKeyWhenNothingElseWasFocused) {
    namespace person = qt::testing;
    AskingForm a(false);
    Settle();
    person::KeyAtFocus(ui::VK_RETURN);
    person::KeyAtFocus(ui::VK_F5);
    person::KeyAtFocus(ui::VK_RETURN);
    ASSERT_EQ(a.stored.size(), 1u);
    EXPECT_EQ(ui::Application::FocusedControl(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), host->WidgetOf(a.f));
    for (int i = 0; i < 3; ++i) {
        person::WaitPastDoubleTap();
        person::KeyAtFocus(ui::VK_RETURN);
    }
    EXPECT_EQ(a.stored.size(), 1u);
}

// A message box answers only a key pressed for it: the Enter that asked, held down, does not answer it.
// The key that answered comes again to nothing under the box; a letter typed at once reaches the edit.
TEST_F(QtHostTest, AMessageBoxTakesAKeyPressedForItAndItsAnswerComesToNothingUnderIt) {
    namespace person = qt::testing;
    ui::Application::SetMessageHost(host.get());
    ui::Form f("F");
    f.SetBounds(0, 0, 240, 100);
    auto& e1 = Place<ui::Edit>(f, "E1", 4, 4, 100, 20);
    int asked = 0, boxes = 0, repeatsSeen = 0;
    // In the box: the held Enter repeats, then a press of its own answers.
    std::function<void()> inBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QWidget* at = box->focusWidget() ? box->focusWidget() : box;
        for (int i = 0; i < 10; ++i) {
            for (QEvent::Type t : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent repeat(t, Qt::Key_Return, Qt::NoModifier, "\r", true);
                QApplication::sendEvent(at, &repeat);
            }
            if (box->isVisible()) ++repeatsSeen;
        }
        person::KeyDownAtFocus(ui::VK_RETURN);
    };
    e1.OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) {
        if (key != ui::VK_RETURN) return;
        if (++asked == 1) QTimer::singleShot(0, inBox);
        ui::ShowMessage("KOD YOK");
    };
    f.Show();
    e1.SetFocus();
    Settle();
    // Whatever goes wrong, no box is left waiting for a person.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->button(QMessageBox::Ok)->click();
        }
    });
    watchdog.start(500);
    person::KeyDownAtFocus(ui::VK_RETURN);
    EXPECT_EQ(repeatsSeen, 10) << "the box stayed open under the held Enter";
    EXPECT_EQ(asked, 1);
    person::KeyUp(e1, ui::VK_RETURN);  // the answer let go, over the window under the box
    person::KeyAtFocus(ui::VK_RETURN);
    person::TypeAtFocus("ab");
    Settle();
    watchdog.stop();
    EXPECT_EQ(asked, 1) << "the Enter that answered came again to the edit";
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(e1.Text(), "ab");
    ui::Application::SetMessageHost(&messages);
}

TEST_F(QtHostTest, MessageBoxesShowTurkishTextAndReturnTheAnswer) {
    ui::Application::SetMessageHost(host.get());
    struct Case {
        int qt_key;
        ui::Answer expected;
    };
    for (Case c : {Case{Qt::Key_Y, ui::Answer::Yes}, Case{Qt::Key_Escape, ui::Answer::No}}) {
        QString shown, caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            caption = box->windowTitle();
            if (c.qt_key == Qt::Key_Y)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(ui::MessageBox(W("SİLİNSİN Mİ?"), W("SOR"), ui::Buttons::YesNo), c.expected);
        EXPECT_EQ(shown, U("SİLİNSİN Mİ?"));
        EXPECT_EQ(caption, "SOR");
    }
    ui::Application::SetMessageHost(&messages);
}

TEST_F(QtHostTest, MessageBoxButtonsAreTurkishAndTheirLettersPressThem) {
    ui::Application::SetMessageHost(host.get());
    struct Case {
        ui::Buttons buttons;
        QStringList captions;  // in the box's order, mnemonic marks removed
        int letter;            // pressed alone, as on Windows
        ui::Answer expected;
    };
    const Case cases[] = {
        {ui::Buttons::OK, {U("Tamam")}, Qt::Key_Return, ui::Answer::OK},
        {ui::Buttons::OKCancel, {U("Tamam"), U("İptal")}, Qt::Key_Escape, ui::Answer::Cancel},
        {ui::Buttons::YesNo, {U("Evet"), U("Hayır")}, Qt::Key_H, ui::Answer::No},
        {ui::Buttons::YesNoCancel, {U("Evet"), U("Hayır"), U("İptal")}, Qt::Key_E, ui::Answer::Yes},
        {ui::Buttons::RetryCancel, {U("Yeniden Dene"), U("İptal")}, Qt::Key_Y, ui::Answer::Retry},
        {ui::Buttons::AbortRetryIgnore, {U("Durdur"), U("Yeniden Dene"), U("Yoksay")}, Qt::Key_D, ui::Answer::Abort},
    };
    for (const Case& c : cases) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons()) shown << b->text().remove('&');
            QTest::keyClick(box, static_cast<Qt::Key>(c.letter));
        });
        EXPECT_EQ(ui::MessageBox("SOR", "SOR", c.buttons), c.expected) << c.captions.join('/').toStdString();
        shown.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
    ui::Application::SetMessageHost(&messages);
}

// Qt sizes a box to its text; the desktop's exit question has a title longer than that, which a window
// manager's title bar would cut.
TEST_F(QtHostTest, MessageBoxIsWideEnoughForItsWholeTitle) {
    ui::Application::SetMessageHost(host.get());
    QString title;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        width = box->width();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ui::MessageBox(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"),
                             W("PROGRAM   >>     Ç I K I S    . . . . . . ."), ui::Buttons::YesNo),
              ui::Answer::No);
    ui::Application::SetMessageHost(&messages);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title in a title bar's bold letters, beside the window's icon and its three buttons.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(QtHostTest, BusyWaitDrawsTheWindowButLeavesTheInputForLater) {
    testsupport::ScopedInstantClock clock;
    ui::Form f("F");
    f.SetBounds(0, 0, 240, 100);
    auto& lab = Place<ui::Label>(f, "LAB", 4, 4, 200, 16);
    auto& but = Place<ui::Button>(f, "BUT", 4, 30, 80, 24);
    int clicks = 0;
    but.OnClick = [&](ui::Control&) { ++clicks; };
    f.Show();
    Settle();
    PaintCounter counter;
    host->WidgetOf(lab)->installEventFilter(&counter);

    lab.SetCaption("YAZILIYOR");
    // A key the person pressed during the print, queued as the window system queues it.
    QCoreApplication::postEvent(host->WidgetOf(but), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
    ui::Application::WaitWithoutInput(100);
    EXPECT_GT(counter.paints, 0) << "the new text is drawn during the wait";
    EXPECT_EQ(clicks, 0) << "no input is taken during the wait";
    EXPECT_EQ(clock->sleeps, std::vector<uint32_t>{100});
    Settle();
    EXPECT_EQ(clicks, 1) << "the key is handled once the wait is over";
    host->WidgetOf(lab)->removeEventFilter(&counter);
}

TEST_F(QtHostTest, ScreenCheckFindsCutTextsStrayControlsWrongStackingAndUnreadableColours) {
    ui::Form f("F");
    f.SetBounds(0, 0, 240, 320);
    auto& bar = Place<ui::Panel>(f, "BAR", 0, 0, 240, 40);
    bar.SetColor(ui::clNavy);
    auto& title = f.Add<ui::Label>(bar, "TITLE");
    title.SetBounds(4, 4, 200, 16);
    title.SetCaption("BASLIK");
    auto& ok = f.Add<ui::Button>(bar, "OK");
    ok.SetBounds(170, 4, 60, 30);
    ok.SetCaption("Tamam");
    auto& ed = Place<ui::Edit>(f, "ED", 4, 50, 100, 20);
    ed.SetText("120.01");
    auto& lv = Place<ui::ListView>(f, "LV", 0, 80, 240, 100);
    lv.AddColumn("KOD", 45);
    lv.AddColumn("AD", 150);
    lv.AddRow({"120.01", "KEMAL OZ"});
    // A grid with a column that holds data no one is meant to read (2 pixels, none of it drawn) and a
    // mark column just wide enough for its "X".
    auto& sg = Place<ui::StringGrid>(f, "SG", 0, 184, 240, 60);
    sg.SetColCount(3);
    sg.SetRowCount(2);
    sg.SetFixedCols(0);
    sg.SetColWidth(0, 100);
    sg.SetColWidth(1, 2);
    sg.SetColWidth(2, 8);
    sg.SetCell(0, 1, "KEMAL OZ");
    sg.SetCell(1, 1, "1001");
    sg.SetCell(2, 1, "X");
    // A memo whose lines fit, and one that wraps a line too long for it.
    auto& memo = Place<ui::Memo>(f, "MEMO", 0, 248, 150, 34);
    memo.SetWordWrap(false);
    memo.SetText("Disconnected");
    auto& wrapped = Place<ui::Memo>(f, "WRAPPED", 0, 284, 150, 34);
    wrapped.SetWordWrap(true);
    wrapped.SetText("Error on connect: connection refused by the office");
    f.Show();
    title.SetFontColor(ui::clWhite);
    EXPECT_EQ(qt::CheckScreen(f), std::vector<std::string>{}) << "a form as it should be";

    title.SetFontColor(ui::clBlack);                           // black on navy
    ed.SetText("KEMAL OZ - BAKKAL VE SARKUTERI");              // more than the edit shows
    ok.SetLeft(200);                                           // past the bar's right edge
    lv.AddRow({"120.02", "YILDIZ MARKET VE TOPTAN GIDA SATIS"});  // a name the column cuts
    auto& early = f.Add<ui::Label>(f, "EARLY");                // made last, sent under the bar it lies on
    early.SetBounds(10, 10, 50, 16);
    early.SetCaption("x");
    early.SendToBack();
    auto& over = f.Add<ui::Shape>(f, "OVER");                   // a line made after the panel, over it
    over.SetBounds(0, 20, 240, 2);
    sg.SetColWidth(2, 4);                                      // a sliver of the mark
    memo.SetText("Baglanti HATA si\r\nError on connect: connection refused");  // a line past the memo's edge
    const std::vector<std::string> problems = qt::CheckScreen(f);
    auto has = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("Label TITLE text #000000 on #000080 is hard to read")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("Edit ED \"KEMAL OZ - BAKKAL VE SARKUTERI\" needs")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("Button OK (200, 4, 60 x 30) reaches outside its parent Panel BAR")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("ListView LV row 1 column 1 \"YILDIZ MARKET VE TOPTAN GIDA SATIS\" needs")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("Shape OVER stands over the panel Panel BAR")) << ::testing::PrintToString(problems);
    // A grid's cell and a memo's line are cut bare; the edit and the list end a cut text in "…".
    EXPECT_TRUE(has("StringGrid SG row 1 column 2 \"X\" is cut without a sign: needs")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("Memo MEMO line 1 \"Error on connect: connection refused\" is cut without a sign: needs"))
        << ::testing::PrintToString(problems);
    EXPECT_FALSE(has("EARLY")) << "sent to the back, it is meant to lie under the bar";
    EXPECT_EQ(problems.size(), 7u) << ::testing::PrintToString(problems);

    // The host stacks the widgets as the model orders the siblings.
    QWidget* client = host->WidgetOf(bar)->parentWidget();
    EXPECT_LT(client->children().indexOf(host->WidgetOf(early)), client->children().indexOf(host->WidgetOf(bar)));
    early.BringToFront();
    EXPECT_GT(client->children().indexOf(host->WidgetOf(early)), client->children().indexOf(host->WidgetOf(over)));
    EXPECT_EQ(f.Children().back(), &early);

    EXPECT_NEAR(qt::ContrastRatio(ui::clBlack, ui::clWhite), 21.0, 0.01);
    EXPECT_NEAR(qt::ContrastRatio(ui::clNavy, ui::clNavy), 1.0, 0.01);
    EXPECT_LT(qt::ContrastRatio(ui::clBlack, ui::clNavy), qt::kMinContrast);
    EXPECT_GT(qt::ContrastRatio(ui::clYellow, ui::clNavy), qt::kMinContrast);
}

// A figure too wide for its edit shows its first digits and "…" while the person is not in it, never
// its last digits as if they were all of it; a list's rows hold the accents over İ, Ö, Ü and the
// cedillas under Ş, Ç. The check says so of both, and of rows drawn as Qt's own are.
TEST_F(QtHostTest, AFigureItsEditCannotHoldEndsInAnEllipsisAndListRowsHoldTheirAccents) {
    ui::Form f("F");
    f.SetBounds(0, 0, 240, 320);
    auto& balance = Place<ui::Edit>(f, "BAK", 4, 4, 63, 21);
    balance.SetReadOnly(true);
    balance.SetText("714,384.30 B");
    auto& other = Place<ui::Edit>(f, "OTHER", 100, 4, 100, 21);
    auto& lv = Place<ui::ListView>(f, "LV", 0, 40, 240, 100);
    lv.AddColumn("KOD", 45);
    lv.AddColumn("AD", 150);
    lv.AddRow({"120.01", W("ŞİŞLİ ÇİÇEK GÜLÖZ")});
    lv.AddRow({"120.02", W("ÖZGÜR İŞÇİLER")});
    lv.AddRow({W("07.03.26 ŞİŞLİ ÇİÇEK GÜLÖZ")});  // a heading row, written across the row
    f.Show();
    other.SetFocus();
    Settle();
    const std::string cut = "Edit BAK \"714,384.30 B\" needs ";
    std::vector<std::string> problems = qt::CheckScreen(f);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind(cut, 0), 0u) << problems[0];

    // Drawn as the edit draws the figure's start with "…", which it holds.
    auto* edit = static_cast<QLineEdit*>(host->WidgetOf(balance));
    const QImage cut_short = edit->grab().toImage();
    const QFontMetrics fm(edit->font());
    const QString start = fm.elidedText(edit->text(), Qt::ElideRight, static_cast<qt::FormEdit*>(edit)->TextRoom());
    ASSERT_TRUE(start.endsWith(QChar(0x2026)) && start.startsWith(QStringLiteral("714,"))) << start.toStdString();
    balance.SetText(text::FromUtf8(start.toStdString()));
    Settle();
    EXPECT_EQ(edit->grab().toImage(), cut_short) << "the edit shows " << start.toStdString();
    balance.SetText("714,384.30 B");
    // In the edit the figure scrolls with the cursor as in any edit.
    balance.SetFocus();
    Settle();
    EXPECT_NE(edit->grab().toImage(), cut_short);
    other.SetFocus();
    Settle();
    EXPECT_EQ(edit->grab().toImage(), cut_short);

    // Rows as tall as Qt's own cut the dots and the rings off.
    auto* tree = static_cast<QTreeWidget*>(host->WidgetOf(lv));
    tree->setItemDelegate(new QStyledItemDelegate(tree));
    Settle();
    problems = qt::CheckScreen(f);
    auto has = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("ListView LV row 0 column 1 \"ŞİŞLİ ÇİÇEK GÜLÖZ\" is drawn over rows "))
        << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("ListView LV row 1 column 1 \"ÖZGÜR İŞÇİLER\" is drawn over rows ")) << ::testing::PrintToString(problems);
}

TEST_F(QtHostTest, ScreenCheckMeasuresTheClientAreaAFramedWindowGetsOnItsScreen) {
    // A terminal-wide form against the screen's right edge: framed, it stands in by its border and keeps
    // its whole width.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ui::Form f("F");
    f.SetBounds(screen.right() + 1 - 240, 0, 240, 200);
    auto& inside = Place<ui::Button>(f, "INSIDE", 170, 4, 70, 24);
    inside.SetCaption("Tamam");
    auto& list = Place<ui::ListView>(f, "LIST", 0, 40, 240, 100);
    list.AddColumn("KOD", 45);
    f.Show();
    EXPECT_EQ(qt::CheckScreen(f), std::vector<std::string>{});

    // A form wider than the screen keeps its client's left columns on it, and loses the right ones.
    ui::Form wide("WIDE");
    wide.SetBounds(0, 0, screen.width() + 10, 200);
    Place<ui::Edit>(wide, "CUT", screen.width() - 20, 150, 40, 20);
    Place<ui::ListView>(wide, "LIST", 0, 40, screen.width() + 2, 100).AddColumn("KOD", 45);
    wide.Show();
    EXPECT_EQ(qt::CheckScreen(wide),
              (std::vector<std::string>{"Edit CUT (" + std::to_string(screen.width() - 20) + ", 150, 40 x 20) reaches "
                                        "outside the client area (0, 0, " + std::to_string(screen.width()) + " x 200)"}))
        << "a list's frame may run past the edge";
}

// Each Turkish letter drawn by the host beside the Latin letter it is built on, in the faces the forms
// use: the same columns (a letter standing off its cell leaves a gap beside it, "Fİ RMA").
TEST_F(QtHostTest, TurkishLettersAreDrawnOverTheColumnsOfTheirLatinLetters) {
    const std::pair<const char*, const char*> letters[] = {
        {"İ", "I"}, {"ı", "i"}, {"Ş", "S"}, {"ş", "s"}, {"Ğ", "G"}, {"ğ", "g"},
        {"Ç", "C"}, {"ç", "c"}, {"Ö", "O"}, {"ö", "o"}, {"Ü", "U"}, {"ü", "u"}};
    const ui::Font faces[] = {{"MS Sans Serif", 8},       {"MS Sans Serif", 8, true}, {"Tahoma", 10},
                              {"Times New Roman", 12},    {"Arial", 10},              {"Courier New", 10}};
    ui::Form f("F");
    f.SetBounds(0, 0, 400, 500);
    std::vector<std::pair<ui::Label*, ui::Label*>> pairs;
    int y = 0;
    for (const ui::Font& face : faces) {
        int x = 0;
        for (const auto& [turkish, latin] : letters) {
            auto& a = Place<ui::Label>(f, ("A" + std::to_string(pairs.size())).c_str(), x, y, 30, 24);
            auto& b = Place<ui::Label>(f, ("B" + std::to_string(pairs.size())).c_str(), x, y + 24, 30, 24);
            a.SetCaption(W(turkish));
            b.SetCaption(latin);
            a.SetFont(face);
            b.SetFont(face);
            pairs.push_back({&a, &b});
            x += 32;
        }
        y += 50;
    }
    f.Show();
    host->Flush();
    // The columns of a label's picture that carry ink, first and one past the last.
    auto columns = [&](ui::Label& l) {
        const QImage image = host->WidgetOf(l)->grab().toImage();
        const QColor back = image.pixelColor(image.width() - 1, 0);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int row = 0; row < image.height(); ++row)
                if (std::abs(qGray(image.pixel(x, row)) - qGray(back.rgb())) > 64) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return std::pair{first, last + 1};
    };
    for (auto [a, b] : pairs) {
        const auto [a_from, a_to] = columns(*a);
        const auto [b_from, b_to] = columns(*b);
        ASSERT_GE(b_from, 0) << b->Caption();
        EXPECT_LE(std::abs(a_from - b_from), 1) << text::ToUtf8(a->Caption()) << " in " << a->Font().name << " " << a->Font().size;
        EXPECT_LE(std::abs(a_to - b_to), 1) << text::ToUtf8(a->Caption()) << " in " << a->Font().name << " " << a->Font().size
                                              << (a->Font().bold ? " bold" : "") << ": columns " << a_from << " to " << a_to
                                              << ", " << b->Caption() << " " << b_from << " to " << b_to;
    }
}

// The dot of İ as the host draws it on the forms (8 points, plain and bold), wherever the letter falls in
// a text ("İŞLEM", "Fİ", ...): a dot that reads, a row clear of the top of its I. Beside the same text
// with I, the ink İ adds.
TEST_F(QtHostTest, TheDotOfDottedCapitalIStandsClearOverItsI) {
    const char* const before[] = {"", "F", "A", "AA", "AAL", "L", "T", "KL"};
    const ui::Font faces[] = {{"MS Sans Serif", 8}, {"MS Sans Serif", 8, true}, {"Tahoma", 8}};
    ui::Form f("F");
    f.SetBounds(0, 0, 400, 600);
    std::vector<std::pair<ui::Label*, ui::Label*>> pairs;
    for (const ui::Font& face : faces)
        for (const char* b : before) {
            const int n = static_cast<int>(pairs.size());
            auto& dotted = Place<ui::Label>(f, ("D" + std::to_string(n)).c_str(), 0, n * 20, 80, 20);
            auto& plain = Place<ui::Label>(f, ("P" + std::to_string(n)).c_str(), 100, n * 20, 80, 20);
            dotted.SetCaption(std::string(b) + W("İLEM"));
            plain.SetCaption(std::string(b) + "ILEM");
            dotted.SetFont(face);
            plain.SetFont(face);
            pairs.push_back({&dotted, &plain});
        }
    f.Show();
    host->Flush();
    // Any tint of the text's colour on the window's grey counts as ink.
    auto ink = [](const QImage& i, int x, int y) { return qGray(i.pixel(x, y)) < 220; };
    for (const auto& [dotted, plain] : pairs) {
        const QImage d = host->WidgetOf(*dotted)->grab().toImage(), p = host->WidgetOf(*plain)->grab().toImage();
        const std::string what = text::ToUtf8(dotted->Caption()) + " in " + dotted->Font().name + " " +
                                 std::to_string(dotted->Font().size) + (dotted->Font().bold ? " bold" : "");
        // The top of the capitals, and the dot: the ink İ adds above it.
        int cap = -1;
        for (int y = 0; y < p.height() && cap < 0; ++y)
            for (int x = 0; x < p.width(); ++x)
                if (ink(p, x, y)) cap = y;
        ASSERT_GT(cap, 0) << what;
        int dotBottom = -1, darkest = 255, from = d.width(), to = -1;
        for (int y = 0; y < cap; ++y)
            for (int x = 0; x < d.width(); ++x)
                if (ink(d, x, y)) {
                    dotBottom = y;
                    darkest = std::min(darkest, qGray(d.pixel(x, y)));
                    from = std::min(from, x);
                    to = std::max(to, x);
                }
        ASSERT_GE(dotBottom, 0) << what << ": no dot over the I";
        EXPECT_LT(darkest, 100) << what << ": the dot is drawn faint";
        // A row of no ink under the dot, over the columns it takes.
        bool clear = false;
        for (int y = dotBottom + 1; y < cap + 1 && !clear; ++y) {
            clear = true;
            for (int x = from; x <= to; ++x) clear = clear && !ink(d, x, y);
        }
        EXPECT_TRUE(clear) << what << ": the dot touches its I";
    }
}

TEST_F(QtHostTest, ScreenCheckFindsATurkishLetterDrawnOffItsLatinLetterOrFromAnotherFace) {
    QFile file("/usr/share/wine/fonts/tahoma.ttf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wine = file.readAll();
    const char16_t letters[] = {u'\u0130', u'\u0131', u'\u015E', u'\u015F', u'\u011E', u'\u011F',
                                u'\u00C7', u'\u00E7', u'\u00D6', u'\u00F6', u'\u00DC', u'\u00FC'};
    for (int pixels : {11, 13, 16}) {
        const QRawFont as_shipped(wine, pixels), mended(qt::MendDottedCapitalI(wine), pixels);
        ASSERT_TRUE(as_shipped.isValid() && mended.isValid());
        EXPECT_NE(qt::LetterFault(as_shipped, u'\u0130').find("is drawn over columns 0 to"), std::string::npos)
            << pixels << ": " << qt::LetterFault(as_shipped, u'\u0130');
        for (char16_t letter : letters) {
            EXPECT_EQ(qt::LetterFault(mended, letter), "") << pixels << " " << int(letter);
            if (letter != u'\u0130') {
                EXPECT_EQ(qt::LetterFault(as_shipped, letter), "") << pixels << " " << int(letter);
            }
        }
    }
    EXPECT_EQ(qt::LetterFault(QRawFont(wine, 11), u'x'), "") << "not a Turkish letter";
    EXPECT_EQ(qt::MendDottedCapitalI(qt::MendDottedCapitalI(wine)), qt::MendDottedCapitalI(wine)) << "mended once";

    QFile symbols("/usr/share/wine/fonts/symbol.ttf");
    ASSERT_TRUE(symbols.open(QIODevice::ReadOnly));
    EXPECT_EQ(qt::LetterFault(QRawFont(symbols.readAll(), 11), u'\u015E'), "is not in Symbol: it is drawn from another face");
}

TEST_F(QtHostTest, AnExceptionInAHandlerBecomesTheErrorMessage) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    auto& but = f.Add<ui::Button>("BUT");
    but.SetBounds(0, 0, 80, 24);
    but.OnClick = [](ui::Control&) { throw std::runtime_error("Dosya yok"); };
    f.Show();
    QTest::mouseClick(host->WidgetOf(but), Qt::LeftButton);
    ASSERT_EQ(messages.texts, std::vector<std::string>{"Dosya yok"});
    messages.texts.clear();
}

TEST_F(QtHostTest, TimerTicksFromTheEventLoopWhileEnabled) {
    ui::Form f("F");
    auto& t = f.Add<ui::Timer>("TIM");
    t.SetInterval(5);
    int ticks = 0;
    t.OnTimer = [&](ui::Control&) { ++ticks; };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ticks < 2 && std::chrono::steady_clock::now() < deadline) QTest::qWait(5);
    EXPECT_GE(ticks, 2);
    t.SetEnabled(false);
    const int stopped_at = ticks;
    // A second timer of the same interval shows the loop running on past several of them.
    auto& other = f.Add<ui::Timer>("TIM2");
    other.SetInterval(5);
    int others = 0;
    other.OnTimer = [&](ui::Control&) { ++others; };
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (others < 3 && std::chrono::steady_clock::now() < deadline) QTest::qWait(5);
    EXPECT_GE(others, 3);
    EXPECT_EQ(ticks, stopped_at);
}

TEST_F(QtHostTest, TheLoopRunsPostedWorkAndEndsWhenTheMainFormCloses) {
    ui::Form f("MAIN");
    f.SetBounds(0, 0, 200, 100);
    int shown = 0;
    f.OnShow = [&](ui::Form&) {
        ++shown;
        f.PostClose();  // runs from the loop, after this handler
        EXPECT_TRUE(f.Visible());
    };
    ui::Application::Run(f);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_FALSE(host->WidgetOf(f)->isVisible());
}

TEST_F(QtHostTest, CloseBoxAsksTheModel) {
    ui::Form f("F");
    f.SetBounds(0, 0, 200, 100);
    bool allow = false;
    int closed = 0;
    f.OnCloseQuery = [&](ui::Form&, bool& can) { can = allow; };
    f.OnClose = [&](ui::Form&, ui::CloseAction&) { ++closed; };
    f.Show();
    QWidget* w = host->WidgetOf(f);
    w->close();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(w->isVisible());
    allow = true;
    w->close();
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(closed, 1);
}

// The terminal's one soft input panel lies over the foot of the window a person works in, as the
// device's over its screen: the window keeps its size (a taller one would run off the screen), and a
// window under a modal one shows no strip of its own.
TEST_F(QtHostTest, SoftInputPanelShowsAsOneStripOverTheFootOfTheActiveWindow) {
    ui::Form f("F"), child("Child");
    for (ui::Form* form : {&f, &child}) form->SetBounds(0, 0, 240, 294);
    f.Show();
    QWidget* strip = host->SipStripOf(f);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    sys::SipShowIM(true);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(qobject_cast<QLabel*>(strip)->text(), "SIP");
    EXPECT_EQ(host->WidgetOf(f)->height(), 294);
    EXPECT_EQ(strip->geometry().bottom(), 293);
    EXPECT_GE(strip->geometry().top(), 272) << "below the terminal's panels";

    bool inside = false;
    QTimer::singleShot(0, [&] {
        inside = true;
        EXPECT_TRUE(host->SipStripOf(child)->isVisible());
        EXPECT_FALSE(strip->isVisible());
        child.Close();
    });
    child.ShowModal();
    EXPECT_TRUE(inside);
    EXPECT_TRUE(strip->isVisible()) << "back on the window under it";
    sys::SipShowIM(false);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(host->WidgetOf(f)->height(), 294);
}

struct FirmTable {
    FirmTable() {
        t.AddField("TNO", memdata::FieldType::Integer);
        t.AddField("TAD", memdata::FieldType::String, 40);
        t.AddField("TPASX", memdata::FieldType::String, 20);
        t.Open();
        for (int i = 1; i <= 3; ++i) {
            t.Append();
            t.FieldByName("TNO").SetAsInteger(i);
            t.FieldByName("TAD").SetAsString(W("Firma Ş") + std::to_string(i));
            t.FieldByName("TPASX").SetAsString("gizli");
            t.Post();
        }
        t.First();
    }
    memdata::Table t{"Tfir"};
};

TEST_F(QtHostTest, DataGridShowsTheTableAndIsEditedThroughTheNavigator) {
    FirmTable data;
    ui::Form f("F");
    f.SetBounds(0, 0, 400, 300);
    auto& grid = f.Add<ui::DBGrid>("DG");
    grid.SetBounds(0, 0, 400, 200);
    grid.SetDataSource(&data.t);
    grid.AddColumn("TNO", "No", 40);
    int ad = grid.AddColumn("TAD", "FIRMA  ADI", 150);
    int pass = grid.AddColumn("TPASX", "Password", 80);
    grid.SetColumnMasked(pass, true);
    grid.OnCellStyle = [](ui::DBGrid&, int record, int, ui::DBGrid::CellStyle& s) {
        if (record == 2) s.background = ui::clRed;
    };
    auto& nav = f.Add<ui::DBNavigator>("NAV");
    nav.SetBounds(0, 210, 300, 25);
    nav.SetDataSource(&data.t);
    f.Show();
    auto* tw = W_<QTableWidget>(grid);
    ASSERT_EQ(tw->rowCount(), 3);
    EXPECT_EQ(tw->item(0, ad)->text(), U("Firma Ş1"));
    EXPECT_EQ(tw->item(0, pass)->text(), "*****");
    EXPECT_EQ(tw->horizontalHeaderItem(ad)->text(), "FIRMA  ADI");
    EXPECT_EQ(tw->item(2, 0)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(tw->currentRow(), 0);

    auto buttons = host->WidgetOf(nav)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), ui::DBNavigator::kButtonCount);
    auto button = [&](ui::DBNavigator::Button b) { return buttons[static_cast<int>(b)]; };
    EXPECT_FALSE(button(ui::DBNavigator::Button::Prior)->isEnabled());
    QTest::mouseClick(button(ui::DBNavigator::Button::Next), Qt::LeftButton);
    EXPECT_EQ(data.t.RecNo(), 2);
    host->Flush();
    EXPECT_EQ(tw->currentRow(), 1);
    EXPECT_TRUE(button(ui::DBNavigator::Button::Prior)->isEnabled());

    // A person double-clicks a name, types a new one in the cell's editor and posts it.
    QRect cell = tw->visualItemRect(tw->item(0, ad));
    DoubleClick(tw->viewport(), cell.center());
    EXPECT_EQ(data.t.RecNo(), 1);
    auto* editor = qobject_cast<QLineEdit*>(tw->indexWidget(tw->model()->index(0, ad)));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Yeni ");
    EXPECT_TRUE(data.t.Editing());  // typing in the cell puts the table into edit
    SendKey(editor, 0x15E, Qt::ShiftModifier, U("Ş"));
    QTest::keyClicks(editor, "irket");
    QTest::mouseClick(button(ui::DBNavigator::Button::Post), Qt::LeftButton);
    EXPECT_EQ(data.t.FieldByName("TAD").AsString(), W("Yeni Şirket"));
    EXPECT_FALSE(data.t.Editing());
    host->Flush();
    EXPECT_EQ(tw->item(0, ad)->text(), U("Yeni Şirket"));

    // The masked column is not editable on the widget.
    EXPECT_FALSE(tw->item(0, pass)->flags() & Qt::ItemIsEditable);
}

// One form with every kind of control, saved under the build folder for a person to look at.
TEST_F(QtHostTest, ScreenshotOfEveryControlKindDrawsTurkishLetters) {
    FirmTable data;
    ui::Form f("Fvorka1");
    f.SetCaption(W("Tüm denetimler"));
    f.SetBounds(0, 0, 480, 420);
    f.SetColor(ui::Rgb(234, 253, 217));
    auto& pan = f.Add<ui::Panel>("PAN");
    pan.SetBounds(4, 4, 230, 30);
    pan.SetCaption(W("Panel ÇĞİŞı"));
    pan.SetColor(ui::clSkyBlue);
    auto& lab = f.Add<ui::Label>("LAB");
    lab.SetBounds(4, 40, 230, 18);
    lab.SetCaption(W("Çağrı İŞLEMİ ığüşöç"));
    lab.SetFont({"Tahoma", 10, true, false, false, ui::clNavy});
    auto& ed = f.Add<ui::Edit>("ED");
    ed.SetBounds(4, 62, 110, 22);
    ed.SetText(W("Şeker"));
    auto& pw = f.Add<ui::Edit>("PW");
    pw.SetBounds(120, 62, 114, 22);
    pw.SetPasswordChar('*');
    pw.SetText("gizli");
    auto& memo = f.Add<ui::Memo>("MEMO");
    memo.SetBounds(4, 88, 230, 44);
    memo.SetLines({W("İlk satır"), W("Ğ ve ı")});
    auto& but = f.Add<ui::Button>("BUT");
    but.SetBounds(4, 136, 80, 26);
    but.SetCaption(W("İŞLEM"));
    auto& chk = f.Add<ui::CheckBox>("CHK");
    chk.SetBounds(90, 136, 70, 22);
    chk.SetCaption(W("Çek"));
    chk.SetChecked(true);
    auto& grp = f.Add<ui::GroupBox>("GRP");
    grp.SetBounds(4, 166, 230, 52);
    grp.SetCaption(W("Ödeme şekli"));
    auto& r1 = f.Add<ui::RadioButton>(grp, "R1");
    r1.SetBounds(8, 20, 80, 22);
    r1.SetCaption(W("Nakit"));
    r1.SetChecked(true);
    auto& r2 = f.Add<ui::RadioButton>(grp, "R2");
    r2.SetBounds(100, 20, 100, 22);
    r2.SetCaption(W("Kredi"));
    auto& co = f.Add<ui::ComboBox>("CO");
    co.SetBounds(4, 222, 230, 22);
    co.SetStyle(ui::ComboStyle::DropDownList);
    co.SetItems({W("Şube İzmir"), W("Şube Iğdır")});
    co.SetItemIndex(0);
    auto& lv = f.Add<ui::ListView>("LV");
    lv.SetBounds(240, 4, 236, 120);
    lv.AddColumn("Kod", -1);
    lv.AddColumn(W("Ürün"), 130);
    lv.AddColumn("Tutar", -50);
    lv.AddRow({"1", W("Çikolata"), "12,50"});
    lv.AddRow({"2", W("Şekerli ığdır"), "3,00"});
    lv.SetItemIndex(1);
    auto& sg = f.Add<ui::StringGrid>("SG");
    sg.SetBounds(240, 128, 236, 80);
    sg.SetColCount(3);
    sg.SetRowCount(3);
    sg.SetDefaultColWidth(70);
    sg.SetDefaultRowHeight(20);
    sg.SetRowSelect(true);
    sg.SetCell(0, 0, W("Müşteri"));
    sg.SetCell(1, 0, W("Borç"));
    sg.SetCell(0, 1, W("Ağaç"));
    sg.SetCell(1, 1, "100");
    auto& img = f.Add<ui::Image>("IMG");
    img.SetBounds(240, 212, 40, 40);
    auto& shape = f.Add<ui::Shape>("SHP");
    shape.SetBounds(286, 212, 40, 40);
    shape.SetType(ui::ShapeType::Ellipse);
    shape.SetColor(ui::clYellow);
    auto& bevel = f.Add<ui::Bevel>("BEV");
    bevel.SetBounds(332, 212, 140, 40);
    auto& grid = f.Add<ui::DBGrid>("DG");
    grid.SetBounds(4, 256, 472, 110);
    grid.SetDataSource(&data.t);
    grid.AddColumn("TNO", "No", 40);
    grid.AddColumn("TAD", W("FİRMA ADI"), 200);
    grid.SetColumnMasked(grid.AddColumn("TPASX", W("Şifre"), 80), true);
    auto& nav = f.Add<ui::DBNavigator>("NAV");
    nav.SetBounds(4, 370, 300, 26);
    nav.SetDataSource(&data.t);
    f.Add<ui::Timer>("TIM").SetEnabled(false);

    const char* build = std::getenv("VORKA_BUILD_DIR");
    QString dir = QString::fromLocal8Bit(build ? build : ".") + "/screenshots";
    QDir().mkpath(dir);

    f.Show();
    sys::SipShowIM(true);
    std::string path = (dir + "/qt_all_controls.png").toStdString();
    ASSERT_TRUE(qt::SaveScreenshot(f, path));
    QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width() / shot.devicePixelRatio(), 480);
    EXPECT_EQ(shot.height(), 420);
    EXPECT_EQ(shot.pixelColor(470, 410), QColor(40, 40, 40));  // the soft input panel's strip over the foot
    EXPECT_EQ(shot.pixelColor(470, 390), QColor(234, 253, 217));  // the form's own colour
}

}  // namespace
