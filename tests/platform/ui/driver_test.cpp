// The driver acts only where a person could, answers message boxes from the script and works inside
// modal forms.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/text/encoding.h"
#include "platform/ui/testing/driver.h"
#include "platform/ui/ui.h"

namespace {

using ui::testing::Driver;
using ui::testing::Failure;

struct Screen : ui::Form {
    Screen() : ui::Form("Fvorka1") {
        pan = &Add<ui::Panel>("PAN_MENU");
        edit = &Add<ui::Edit>(*pan, "EDUR");
        button = &Add<ui::Button>(*pan, "BUT_ISLEM");
        list = &Add<ui::ListView>(*pan, "LV");
        list->AddColumn("KOD", 45);
        list->AddItem("1");
    }
    ui::Panel* pan;
    ui::Edit* edit;
    ui::Button* button;
    ui::ListView* list;
};

std::string FailureOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const Failure& f) {
        return f.what();
    }
    return "";
}

TEST(Refusals, APersonCannotReachHiddenDisabledOrCoveredControls) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> arrange;
        const char* why;
        bool list_too;  // the list view beside the button is cut off as well
    };
    const Case cases[] = {
        {"form not shown", [](Screen& s) { s.Hide(); }, "its form is not shown", true},
        {"hidden", [](Screen& s) { s.button->Hide(); }, "it is hidden", false},
        {"parent hidden", [](Screen& s) { s.pan->Hide(); }, "its parent Panel 'PAN_MENU' of form 'Fvorka1' is hidden", true},
        {"disabled", [](Screen& s) { s.button->SetEnabled(false); }, "it is disabled", false},
        {"parent disabled", [](Screen& s) { s.pan->SetEnabled(false); }, "is disabled", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d;
        Screen s;
        s.Show();
        int clicks = 0;
        s.button->OnClick = [&](ui::Control&) { ++clicks; };
        c.arrange(s);
        std::string why = FailureOf([&] { d.Click(*s.button); });
        EXPECT_NE(why.find("cannot click Button 'BUT_ISLEM'"), std::string::npos) << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (c.list_too) EXPECT_THROW(d.ClickRow(*s.list, 0), Failure);
        else EXPECT_NO_THROW(d.ClickRow(*s.list, 0));
        EXPECT_EQ(clicks, 0);
    }
}

TEST(Refusals, TheFormBeneathAModalFormCannotBeReached) {
    Driver d;
    Screen main;
    main.Show();
    ui::Form child("Fvorka2");
    std::string why;
    d.OnModal([&](ui::Form& f) {
        why = FailureOf([&] { d.Type(*main.edit, "1"); });
        f.Close();
    });
    EXPECT_EQ(child.ShowModal(), ui::mrCancel);
    EXPECT_NE(why.find("the modal form 'Fvorka2' is open above it"), std::string::npos) << why;
    EXPECT_EQ(main.edit->Text(), "");
    EXPECT_THROW(d.ClickRow(*main.list, 5), Failure);  // no such row
    EXPECT_THROW(d.Focus(*main.pan), Failure);        // panels take no focus
}

TEST(Messages, AnsweredFromTheScriptAndRecorded) {
    Driver d;
    Screen s;
    std::string result;
    s.button->OnClick = [&](ui::Control&) {
        if (ui::MessageBox(text::W("ÇIKIYORSUNUZ ?"), "PROGRAM", ui::Buttons::YesNo) == ui::Answer::Yes) result = "yes";
        ui::ShowMessage("TAMAM");
    };
    s.Show();
    d.ExpectMessage(text::W("ÇIKIYORSUNUZ ?"), ui::Answer::Yes);
    d.ExpectMessageContaining("TAM");
    d.Click(*s.button);
    EXPECT_EQ(result, "yes");
    ASSERT_EQ(d.Messages().size(), 2u);
    EXPECT_EQ(d.Messages()[0].caption, "PROGRAM");
    EXPECT_EQ(d.Messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(d.MessageTexts()[1], "TAMAM");
}

TEST(Messages, AnUnexpectedOrMismatchedMessageFailsTheTestWithItsText) {
    Driver d;
    Screen s;
    s.button->OnClick = [](ui::Control&) { ui::ShowMessage(text::W("KAYIT YOK")); };
    s.Show();
    std::string why = FailureOf([&] { d.Click(*s.button); });
    EXPECT_EQ(why, "unexpected message box: \"KAYIT YOK\"");
    d.ExpectMessage("BASKA");
    why = FailureOf([&] { d.Click(*s.button); });
    EXPECT_EQ(why, "message box \"KAYIT YOK\" shown where \"BASKA\" was expected");
    d.ClearMessages();
    // A Yes answer to a box that has only OK is a mistake of the script.
    d.ExpectMessage("KAYIT YOK", ui::Answer::Yes);
    EXPECT_THROW(d.Click(*s.button), Failure);
}

// A modal child built and freed by the handler that shows it, as the menus do.
struct Child : ui::Form {
    Child() : ui::Form("Fvund2") {
        e = &Add<ui::Edit>("E1");
        ok = &Add<ui::Button>("BUT_OK");
        ok->SetModalResult(ui::mrOk);
        OnShow = [this](ui::Form&) { e->SetText("hazir"); };
    }
    ui::Edit* e;
    ui::Button* ok;
};

TEST(Modal, ACallbackWorksInsideTheModalFormAndClosesIt) {
    Driver d;
    Screen s;
    int result = -1;
    std::string typed;
    s.button->OnClick = [&](ui::Control&) {
        Child c;
        result = c.ShowModal();
        typed = c.e->Text();
        s.edit->SetFocus();
    };
    s.Show();
    d.OnModal([&](ui::Form& f) {
        EXPECT_EQ(f.Name(), "Fvund2");
        auto& e = f.Find<ui::Edit>("E1");
        d.Retype(e, "42");
        d.Click(f.Find<ui::Button>("BUT_OK"));
    });
    d.Click(*s.button);
    EXPECT_EQ(result, ui::mrOk);
    EXPECT_EQ(typed, "42");
    EXPECT_TRUE(ui::Application::ModalForms().empty());
    EXPECT_TRUE(s.edit->Focused());
    EXPECT_EQ(d.ModalsShown(), (std::vector<std::string>{"Fvund2"}));
}

TEST(Modal, AModalFormThatWouldBlockFailsLoudly) {
    Driver d;
    Child c;
    std::string why = FailureOf([&] { c.ShowModal(); });
    EXPECT_NE(why.find("no OnModal callback"), std::string::npos) << why;
    d.OnModal([](ui::Form&) {});
    why = FailureOf([&] { c.ShowModal(); });
    EXPECT_NE(why.find("still open after its OnModal callback"), std::string::npos) << why;
    EXPECT_FALSE(c.Visible());
    EXPECT_FALSE(c.IsModal());
    // A close request posted inside the callback is run before the check.
    d.OnModal([](ui::Form& f) { f.PostClose(); });
    EXPECT_EQ(c.ShowModal(), ui::mrCancel);
}

TEST(Modal, CloseQueryKeepsTheFormOpenAndTheCloseBoxIsAnEventOfItsOwn) {
    Driver d;
    Child c;
    bool allow = false;
    int box = 0;
    c.OnCloseQuery = [&](ui::Form&, bool& can) { can = allow; };
    d.OnModal([&](ui::Form& f) {
        d.Click(*c.ok);
        EXPECT_TRUE(f.IsModal());
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        f.OnCloseBox = [&](ui::Form&) { ++box; };
        d.CloseBox(f);
        EXPECT_TRUE(f.IsModal());
        f.OnCloseBox = nullptr;
        allow = true;
        d.CloseBox(f);
    });
    EXPECT_EQ(c.ShowModal(), ui::mrCancel);
    EXPECT_EQ(box, 1);
}

TEST(Loop, RunShowsTheMainFormAndClosingItEndsTheProgram) {
    Driver d;
    Screen s;
    bool shown = false;
    s.OnShow = [&](ui::Form&) {
        shown = true;
        s.PostClose();
    };
    ui::Application::Run(s);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_FALSE(s.Visible());
}

TEST(Loop, PostedWorkOfAFreedFormIsSkipped) {
    Driver d;
    int closes = 0;
    {
        Screen s;
        s.OnClose = [&](ui::Form&, ui::CloseAction&) { ++closes; };
        s.Show();
        s.PostClose();
    }
    d.ProcessMessages();
    EXPECT_EQ(closes, 0);
}

}  // namespace
