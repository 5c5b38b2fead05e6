// The event semantics the forms rely on: which events code fires, which a person's actions fire, in what order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/testing/driver.h"
#include "platform/ui/ui.h"

namespace {

using ui::testing::Driver;

// A shown form with a log that the handlers write into.
struct LogForm : ui::Form {
    LogForm() : ui::Form("LogForm") {
        pan = &Add<ui::Panel>("PAN");
        e1 = &Add<ui::Edit>(*pan, "e1");
        e2 = &Add<ui::Edit>(*pan, "e2");
        cb = &Add<ui::ComboBox>(*pan, "CB");
        cb->SetItems({"01 - ALI", "02 - VELI"});
        for (ui::Control* c : {static_cast<ui::Control*>(e1), static_cast<ui::Control*>(e2),
                               static_cast<ui::Control*>(cb)}) {
            c->OnEnter = [this](ui::Control& s) { log.push_back("enter " + s.Name()); };
            c->OnExit = [this](ui::Control& s) { log.push_back("exit " + s.Name()); };
            c->OnChange = [this](ui::Control& s) { log.push_back("change " + s.Name() + "=" + s.Text()); };
        }
    }
    ui::Panel* pan;
    ui::Edit* e1;
    ui::Edit* e2;
    ui::ComboBox* cb;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(EditEvents, SettingTextInCodeFiresChangeOnlyWhenItChanges) {
    Driver d;
    LogForm f;
    f.e1->SetText("ABC");
    f.e1->SetText("ABC");
    f.e1->Clear();
    EXPECT_EQ(f.log, (Log{"change e1=ABC", "change e1="}));
}

TEST(ComboEvents, CodeFiresChangeOnlyUnderTerminalRulesAPersonAlways) {
    struct Case {
        bool terminal;
        Log code_log;
    };
    for (const Case& c : {Case{false, {}}, Case{true, {"change CB=02 - VELI", "change CB=YOK"}}}) {
        SCOPED_TRACE(c.terminal ? "terminal" : "desktop");
        Driver d;
        if (c.terminal) ui::Application::UseTerminalRules(); else ui::Application::UseDesktopRules();
        LogForm f;
        f.Show();
        f.log.clear();
        f.cb->SetItemIndex(1);
        f.cb->SetText("YOK");  // not in the list: kept in a drop-down, no item
        EXPECT_EQ(f.cb->ItemIndex(), -1);
        EXPECT_EQ(f.cb->Text(), "YOK");
        EXPECT_EQ(f.log, c.code_log);
        f.log.clear();
        d.Choose(*f.cb, "01 - ALI");
        EXPECT_EQ(f.log, (Log{"exit e1", "enter CB", "change CB=01 - ALI"}));
    }
    ui::Application::UseDesktopRules();
}

TEST(ComboEvents, TypingInADropDownFindsTheItemBeforeTheChangeEventRuns) {
    Driver d;
    LogForm f;
    int index_seen = -2;
    f.cb->OnChange = [&](ui::Control&) { index_seen = f.cb->ItemIndex(); };
    f.Show();
    d.Type(*f.cb, "02 - VELI");
    EXPECT_EQ(index_seen, 1);
    d.PressKey(ui::VK_BACK);
    EXPECT_EQ(index_seen, -1);
    EXPECT_EQ(f.cb->Text(), "02 - VEL");
}

TEST(ComboEvents, DropDownListTakesOnlyItsItems) {
    Driver d;
    LogForm f;
    f.cb->SetStyle(ui::ComboStyle::DropDownList);
    f.cb->SetText("02 - VELI");
    EXPECT_EQ(f.cb->ItemIndex(), 1);
    f.cb->SetText("YOK");
    EXPECT_EQ(f.cb->ItemIndex(), -1);
    EXPECT_EQ(f.cb->Text(), "");
    f.Show();
    EXPECT_THROW(d.Type(*f.cb, "x"), ui::testing::Failure);
}

TEST(FocusEvents, CodeAndPersonMovesFireExitOfTheOldThenEnterOfTheNew) {
    Driver d;
    LogForm f;
    f.e2->SetFocus();  // before the form shows: only remembered
    EXPECT_TRUE(f.log.empty());
    f.Show();
    EXPECT_EQ(f.log, (Log{"enter e2"}));
    f.log.clear();
    f.e1->SetFocus();
    d.Click(*f.e2);
    d.PressKey(ui::VK_TAB);  // Tab moves on to the combo
    EXPECT_EQ(f.log, (Log{"exit e2", "enter e1", "exit e1", "enter e2", "exit e2", "enter CB"}));
    EXPECT_TRUE(f.cb->Focused());
}

TEST(FocusEvents, TheFirstFocusableControlGetsTheFocusWhenShown) {
    Driver d;
    LogForm f;
    f.e1->Hide();
    f.Show();
    EXPECT_EQ(f.log, (Log{"enter e2"}));
    EXPECT_EQ(ui::Application::FocusedControl(), f.e2);
}

// A control hidden or disabled, itself or through its panel, loses the focus at once (a key then goes to
// the form, not to it) and takes it back when it can, unless another control took the focus meanwhile.
TEST(FocusEvents, AHiddenOrDisabledControlLosesTheFocusUntilItComesBack) {
    struct Case {
        const char* what;
        std::function<void(LogForm&)> away, back;
    };
    const Case cases[] = {
        {"hidden", [](LogForm& f) { f.e1->Hide(); }, [](LogForm& f) { f.e1->Show(); }},
        {"panel hidden", [](LogForm& f) { f.pan->Hide(); }, [](LogForm& f) { f.pan->Show(); }},
        {"disabled", [](LogForm& f) { f.e1->SetEnabled(false); }, [](LogForm& f) { f.e1->SetEnabled(true); }},
        {"panel disabled", [](LogForm& f) { f.pan->SetEnabled(false); }, [](LogForm& f) { f.pan->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d;
        LogForm f;
        std::vector<int> formKeys, e1Keys;
        f.OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) { formKeys.push_back(key); };
        f.e1->OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) { e1Keys.push_back(key); };
        f.Show();
        f.log.clear();
        c.away(f);
        EXPECT_EQ(f.log, (Log{"exit e1"}));
        EXPECT_EQ(ui::Application::FocusedControl(), nullptr);
        d.PressKey(ui::VK_RETURN);
        EXPECT_EQ(formKeys, std::vector<int>{ui::VK_RETURN});
        EXPECT_TRUE(e1Keys.empty());
        c.back(f);
        EXPECT_TRUE(f.e1->Focused());
        EXPECT_EQ(f.log, (Log{"exit e1", "enter e1"}));

        // Focused elsewhere while away: it stays there.
        c.away(f);
        if (f.e2->CanFocus()) {
            f.e2->SetFocus();
            c.back(f);
            EXPECT_TRUE(f.e2->Focused());
        }
    }
}

TEST(KeyEvents, TypingGivesOneKeyDownWithItsCodeAndOneChangePerCharacter) {
    Driver d;
    LogForm f;
    std::vector<int> keys;
    f.e1->OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) { keys.push_back(key); };
    f.Show();
    f.log.clear();
    d.Type(*f.e1, "aZ5,-. ");
    EXPECT_EQ(keys, (std::vector<int>{65, 90, 53, 188, 189, 190, 32}));
    EXPECT_EQ(f.log, (Log{"change e1=a", "change e1=aZ", "change e1=aZ5", "change e1=aZ5,", "change e1=aZ5,-",
                          "change e1=aZ5,-.", "change e1=aZ5,-. "}));
}

TEST(KeyEvents, ASwallowedKeyLeavesTheControlAsItWas) {
    Driver d;
    LogForm f;
    // Digits only, and Enter and Tab kept for the form itself.
    f.e1->OnKeyDown = [](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_RETURN || key == ui::VK_TAB || key == ui::VK_BACK || (key >= 'A' && key <= 'Z')) key = 0;
    };
    f.Show();
    d.Type(*f.e1, "1a2");
    d.PressKey(ui::VK_BACK);
    d.PressKey(ui::VK_TAB);
    EXPECT_EQ(f.e1->Text(), "12");
    EXPECT_TRUE(f.e1->Focused());
    f.e1->OnKeyDown = nullptr;
    d.PressKey(ui::VK_BACK);
    EXPECT_EQ(f.e1->Text(), "1");
}

TEST(KeyEvents, FormWithKeyPreviewSeesKeysFirst) {
    Driver d;
    LogForm f;
    f.SetKeyPreview(true);
    f.OnKeyDown = [](ui::Control&, int& key, ui::ShiftState) {
        if (key == ui::VK_F3) key = 0;
    };
    bool reached = false;
    f.e1->OnKeyDown = [&](ui::Control&, int& key, ui::ShiftState) { reached = key == ui::VK_F3; };
    f.Show();
    d.PressKey(*f.e1, ui::VK_F3);
    EXPECT_FALSE(reached);
}


// A lone Shift reaches a handler bound with SetKeyDownWithLoneShift as VK_SHIFT, once it is let go;
// Shift held while typing never does, and the form with KeyPreview hears every key-up first.
TEST(KeyEvents, ShiftReachesALoneShiftHandlerOnlyWhenLetGoAlone) {
    Driver d;
    LogForm f;
    f.SetKeyPreview(true);
    f.OnKeyUp = [&](ui::Control&, int& key, ui::ShiftState) { f.log.push_back("form up " + std::to_string(key)); };
    ui::SetKeyDownWithLoneShift(*f.e2, [&](ui::Control&, int& key, ui::ShiftState) {
        f.log.push_back("handler " + std::to_string(key));
    });
    f.Show();
    d.Focus(*f.e2);
    f.log.clear();
    d.PressKey(ui::VK_SHIFT, ui::ShiftShift);
    d.Type(*f.e2, "K");
    d.ReleaseKey(ui::VK_SHIFT);
    d.PressKey(ui::VK_SHIFT, ui::ShiftShift);
    d.ReleaseKey(ui::VK_SHIFT);
    d.PressKey(ui::VK_RETURN);
    EXPECT_EQ(f.log, (Log{"handler 75", "change e2=K", "form up 16", "form up 16", "handler 16", "handler 13"}));
}
TEST(EditBehaviour, MaxLengthPasswordAndSelectionAsAPersonMeetsThem) {
    Driver d;
    LogForm f;
    f.e1->SetMaxLength(3);
    f.e1->SetPasswordChar('*');
    f.Show();
    d.Type(*f.e1, "12345");
    EXPECT_EQ(f.e1->Text(), "123");
    EXPECT_EQ(f.e1->DisplayText(), "***");
    f.e1->SelectAll();
    d.Type(*f.e1, "9");
    EXPECT_EQ(f.e1->Text(), "9");
    f.e2->SetReadOnly(true);
    EXPECT_THROW(d.Type(*f.e2, "x"), ui::testing::Failure);
}

TEST(EditSelection, EnteredByKeyboardOrCodeTheTextIsSelectedAndTypingReplacesIt) {
    struct Case {
        const char* how;
        std::function<void(Driver&, LogForm&)> enter;
        const char* after_typing;
    };
    const Case cases[] = {
        {"Tab", [](Driver& d, LogForm&) { d.PressKey(ui::VK_TAB); }, "7"},
        {"code", [](Driver&, LogForm& f) { f.e2->SetFocus(); }, "7"},
        {"Enter moving the focus in a handler", [](Driver& d, LogForm&) { d.PressKey(ui::VK_RETURN); }, "7"},
        {"a click after the text", [](Driver& d, LogForm& f) { d.Click(*f.e2); }, "1507"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Driver d;
        LogForm f;
        f.e1->OnKeyDown = [&f](ui::Control&, int& key, ui::ShiftState) {
            if (key == ui::VK_RETURN) f.e2->SetFocus();
        };
        f.e2->SetText("150");
        f.Show();
        ASSERT_TRUE(f.e1->Focused());
        c.enter(d, f);
        ASSERT_TRUE(f.e2->Focused());
        d.Type(*f.e2, "7");
        EXPECT_EQ(f.e2->Text(), c.after_typing);
    }
}

TEST(EditSelection, OnEnterRunsAfterTheAutoSelectAndAMemoKeepsItsCaret) {
    Driver d;
    LogForm f;
    auto& memo = f.Add<ui::Memo>(*f.pan, "MEMO");
    f.e2->SetText("12,50");
    f.e2->OnEnter = [&](ui::Control&) { f.e2->SetSelection(0, 2); };  // a handler chooses a part
    memo.SetText("satir");
    f.Show();
    f.e2->SetFocus();
    EXPECT_EQ(f.e2->SelText(), "12");
    memo.SetFocus();
    EXPECT_EQ(memo.SelLength(), 0);
    EXPECT_EQ(memo.SelStart(), 5);
}

TEST(EditSelection, ShiftArrowsHomeEndCtrlAAndDeletionWorkOnTheSelection) {
    Driver d;
    LogForm f;
    f.e1->SetText("KEMAL OZ");
    f.Show();
    d.Click(*f.e1);
    ASSERT_EQ(f.e1->SelStart(), 8);
    d.PressKey(ui::VK_LEFT, ui::ShiftShift);
    d.PressKey(ui::VK_LEFT, ui::ShiftShift);
    EXPECT_EQ(f.e1->SelText(), "OZ");
    EXPECT_TRUE(f.e1->CaretAtStart());
    d.PressKey(ui::VK_HOME, ui::ShiftShift);  // from the same anchor to the start
    EXPECT_EQ(f.e1->SelText(), "KEMAL OZ");
    d.PressKey(ui::VK_RIGHT, ui::ShiftShift);
    EXPECT_EQ(f.e1->SelText(), "EMAL OZ");
    d.PressKey(ui::VK_LEFT);  // collapses to the start of the selection
    EXPECT_EQ(f.e1->SelStart(), 1);
    EXPECT_EQ(f.e1->SelLength(), 0);
    d.PressKey(ui::VK_END, ui::ShiftShift);
    d.PressKey(ui::VK_DELETE);
    EXPECT_EQ(f.e1->Text(), "K");
    f.e1->SetText("KEMAL");
    d.PressKey(ui::VK_HOME);
    d.PressKey(ui::VK_RIGHT, ui::ShiftShift);
    d.PressKey(ui::VK_BACK);
    EXPECT_EQ(f.e1->Text(), "EMAL");
    d.PressKey('A', ui::ShiftCtrl);
    EXPECT_EQ(f.e1->SelText(), "EMAL");
    d.Type(*f.e1, "VELI");
    EXPECT_EQ(f.e1->Text(), "VELI");
}

TEST(Visibility, OwnFlagAndShowingAreApart) {
    Driver d;
    LogForm f;
    EXPECT_TRUE(f.e1->Visible());
    EXPECT_FALSE(f.e1->IsShowing());  // form not shown yet
    f.Show();
    EXPECT_TRUE(f.e1->IsShowing());
    f.pan->Hide();
    EXPECT_TRUE(f.e1->Visible());
    EXPECT_FALSE(f.e1->IsShowing());
    f.e1->Hide();
    f.pan->Show();
    EXPECT_FALSE(f.e1->IsShowing());
    EXPECT_TRUE(f.e2->IsShowing());
}

TEST(CheckEvents, CodeClicksOnlyUnderDesktopRulesRadioButtonsGroupByParent) {
    Driver d;
    ui::Form f("F");
    auto& g1 = f.Add<ui::Panel>("G1");
    auto& g2 = f.Add<ui::Panel>("G2");
    auto& r1 = f.Add<ui::RadioButton>(g1, "R1");
    auto& r2 = f.Add<ui::RadioButton>(g1, "R2");
    auto& r3 = f.Add<ui::RadioButton>(g2, "R3");
    auto& ck = f.Add<ui::CheckBox>("CK");
    int clicks = 0;
    ck.OnClick = r1.OnClick = [&](ui::Control&) { ++clicks; };
    f.Show();
    ui::Application::UseTerminalRules();
    ck.SetChecked(true);
    r1.SetChecked(true);
    EXPECT_EQ(clicks, 0);
    ui::Application::UseDesktopRules();
    ck.SetChecked(false);
    EXPECT_EQ(clicks, 1);
    r3.SetChecked(true);
    d.Click(r2);
    EXPECT_FALSE(r1.Checked());
    EXPECT_TRUE(r2.Checked());
    EXPECT_TRUE(r3.Checked());  // another parent, another group
    d.Click(r1);
    d.Click(r1);  // a person's click on the checked one still clicks
    EXPECT_EQ(clicks, 3);
    d.Click(ck);
    EXPECT_TRUE(ck.Checked());
}

TEST(Dispatch, AnExceptionInAHandlerBecomesTheErrorMessageAndTheProgramGoesOn) {
    Driver d;
    ui::Form f("F");
    auto& b = f.Add<ui::Button>("B");
    int after = 0;
    b.OnClick = [&](ui::Control&) {
        if (after == 0) {
            ++after;
            throw std::runtime_error("Failed to open database \"x\"");
        }
        ++after;
    };
    f.Show();
    d.ExpectMessage("Failed to open database \"x\"");
    d.Click(b);
    ASSERT_EQ(d.Messages().size(), 1u);
    EXPECT_EQ(d.Messages()[0].type, ui::MessageType::Error);
    d.Click(b);
    EXPECT_EQ(after, 2);
}

TEST(Timers, FireOnlyWhileEnabled) {
    Driver d;
    ui::Form f("F");
    auto& t = f.Add<ui::Timer>("Timer1");
    int ticks = 0;
    t.OnTimer = [&](ui::Control&) { ++ticks; };
    d.FireTimer(t);
    t.SetEnabled(false);
    EXPECT_THROW(d.FireTimer(t), ui::testing::Failure);
    t.Fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t.Interval(), 1000u);
}

}  // namespace
