// The sales program's new day and then the upload client on the same terminal: yesterday's send file is
// kept in the backup, and the upload client finds nothing to send until today's first document.
#include <memory>
#include <string>

#include "platform/text/text.h"
#include "tests/handheld/shell/shell_fixture.h"
#include "tests/support/loopback_server.h"
#include "uploader/forms/form_main.h"

using H = terminal::HarFile;

namespace shell_test {
namespace {

class NewDayUpload : public ShellTest {
protected:
    // The upload client as the salesman starts it after the sales program; its status area.
    std::string Upload() {
        TFormMain client;
        client.Show();
        d.Click(*client.But_GONDER);
        return client.MemoText->Text();
    }
};

TEST_F(NewDayUpload, YesterdaysSendFileIsBackedUpAndNotSentAgain) {
    // The receiving program of salesman N listens on 3307 + N; N is a salesman of the combo.
    testsupport::LoopbackServer office(3308, 3327);
    ASSERT_TRUE(office.Listening());
    const std::string code = text::PadLeft(std::to_string(office.Port() - 3307), 2, '0');
    const std::string sendFile = "Vorka/db" + std::to_string(office.Port() - 3307) + ".txt";

    MakeMasterDb("\\Vorka\\dbvorka");
    Start();
    f->SettingEdit(&H::ADRES)->SetText("127.0.0.1");  // line 2 of har.txt: the office's address for the upload client
    StartDay(code);
    ASSERT_TRUE(f->PAN_MENU->IsShowing());
    for (const std::string& db : {f->AYAR.epdb, f->AYAR.epdb2}) AddDocument(db, 1);
    f->GONDER_HAZIRLIK();
    const std::string yesterday = Read(sendFile);
    ASSERT_NE(yesterday, "");
    EXPECT_NE(Upload().find("Fatura Adedi   = 1"), std::string::npos);
    ASSERT_TRUE(office.Accept());
    EXPECT_EQ(office.Receive(yesterday.size()).substr(0, 4), "R01:");

    // The next morning.
    clock->now = text::DateTime{2026, 3, 8, 8, 15, 0, 0};
    Start();
    d.ExpectMessage(text::W("HAREKET  DOSYASI \r\nyenilendi  ..... "));
    d.Click(*f->BUT_YENIGUN);
    d.Click(*f->BUT_YG_EVET);
    EXPECT_FALSE(Exists(sendFile));
    EXPECT_EQ(Read("Yedek/202603/DB" + std::to_string(office.Port() - 3307) + "_20260308_0815.txt"), yesterday);

    EXPECT_EQ(Upload(), text::W("  GÖNDERİLECEK KAYIT YOK\r\n  \\Vorka\\db") + std::to_string(office.Port() - 3307) +
                            text::W(".txt bulunamadı"));
    ASSERT_TRUE(office.Accept());
    EXPECT_EQ(office.Receive(1, 200), "") << "nothing of yesterday goes out again";
}

}  // namespace
}  // namespace shell_test
