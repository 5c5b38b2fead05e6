#include <cstdlib>

#include "desktop/settings/unit_file.h"
#include "tests/desktop/forms/qesp_fixture.h"

using text::W;

TEST_F(QespTest, DevicePanelShowsAndSavesOsxFile) {
    Write("OSX.txt", "2 3\r\nT\r\n\\CE\\\r\nMOBIL\r\n\\VORKA\\\r\n");
    Start();
    EXPECT_EQ(F().CIHAZ_OS, 2);
    EXPECT_TRUE(F().OSCEK2->Checked());
    EXPECT_EQ(F().LLos->Caption(), "OS  =  [ ANDROID ] ");
    EXPECT_EQ(F().YAZICI_SOL, 3);

    d.Click(*F().BUT_OS);
    ASSERT_TRUE(F().PanPAR->IsShowing());
    EXPECT_TRUE(F().ESOL->IsShowing());
    EXPECT_EQ(F().ECB1->Text(), "T");
    EXPECT_EQ(F().EYER1->Text(), "\\CE\\");
    EXPECT_EQ(F().ECB2->Text(), "Z");
    EXPECT_EQ(F().EYER2->Text(), "\\DCIM\\");
    // Opening the panel already wrote the replaced Android values back.
    EXPECT_EQ(Read("OSX.txt"), "2 3\r\nT\r\n\\CE\\\r\nZ\r\n\\DCIM\\\r\n");

    d.Choose(*F().ECB2, "V");
    d.Retype(*F().EYER2, " \\DATA\\ ");
    d.Retype(*F().ESOL, "12");
    d.Click(*F().OSCEK1);  // ignored while the panel is open
    EXPECT_EQ(F().CIHAZ_OS, 2);
    d.Click(*F().BUT_OS);
    EXPECT_FALSE(F().PanPAR->IsShowing());
    EXPECT_FALSE(F().ESOL->IsShowing());
    EXPECT_EQ(F().EPAR4->Text(), "\\DATA\\");
    EXPECT_EQ(F().YAZICI_SOL, 12);
    EXPECT_EQ(Read("OSX.txt"), "2 12\r\nT\r\n\\CE\\\r\nV\r\n\\DATA\\\r\n");

    d.Click(*F().OSCEK1);  // panel closed: the device changes
    EXPECT_EQ(F().CIHAZ_OS, 1);
    d.ExpectMessage(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"), ui::Answer::Yes);
    d.Click(*F().PCIKIS);
    EXPECT_EQ(Read("OSX.txt"), "1 12\r\nT\r\n\\CE\\\r\nV\r\n\\DATA\\\r\n");
}

TEST_F(QespTest, MarginThatIsNoNumberIsSavedAsZero) {
    Start();
    d.Click(*F().BUT_OS);
    d.Retype(*F().ESOL, "1a");
    d.Click(*F().BUT_OS);
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(F().ESOL->Text(), "0");
    EXPECT_EQ(F().YAZICI_SOL, 0);
    EXPECT_EQ(Read("OSX.txt").substr(0, 5), "1 0\r\n");
}

TEST_F(QespTest, UnitPanelCleansAndSavesItsFile) {
    Start();
    d.DoubleClick(*F().Lbir);
    ASSERT_TRUE(F().PanBIRIM->IsShowing());
    EXPECT_TRUE(F().Ebr1->Focused());
    EXPECT_EQ(F().Ebr3->Text(), "");
    EXPECT_EQ(F().Ebr4->Text(), "0");

    d.Retype(*F().Ebr1, "12");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(F().Ebr2->Focused());
    d.Retype(*F().Ebr2, "1.250");
    d.PressKey(ui::VK_DOWN);
    d.Retype(*F().Ebr3, "  A-7 ");
    d.PressKey(ui::VK_UP);
    EXPECT_TRUE(F().Ebr2->Focused());
    d.Retype(*F().Ebr4, "7,6");
    d.Retype(*F().Ebr7, "x42");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(F().Ebr1->Focused());  // from the last edit back to the first
    d.PressKey(ui::VK_ESCAPE);

    EXPECT_FALSE(F().PanBIRIM->IsShowing());
    EXPECT_TRUE(F().EDUR->Focused());
    EXPECT_EQ(Read("birim001.txt"), "1\r\n1250\r\nA-7\r\n8\r\n0\r\n0\r\n42\r\n");
    EXPECT_EQ(F().AKTIF_BIRIM, 1);
    EXPECT_EQ(F().Lbir->Caption(), "[  Birim : 1  ]");
    EXPECT_EQ(F().Ebr2->Text(), "1250");

    // Unit number 0: no unit and no file.
    d.DoubleClick(*F().Lbir);
    d.Retype(*F().Ebr1, "0");
    d.PressKey(ui::VK_F5);
    EXPECT_FALSE(std::filesystem::exists(DesktopFile("birim001.txt")));
    EXPECT_EQ(F().AKTIF_BIRIM, 0);
    EXPECT_EQ(F().Lbir->Caption(), "[ Birim ]");
}

TEST_F(QespTest, UnitFieldThatIsNoNumberStopsTheSaveWithPanelOpen) {
    Write("birim001.txt", "4\r\n2\r\n\r\n0\r\n0\r\n0\r\n0\r\n");
    Start();
    d.DoubleClick(*F().Lbir);
    d.Retype(*F().Ebr5, "1,2,3");
    d.ExpectMessageContaining("1,2,3");
    d.PressKey(ui::VK_ESCAPE);
    EXPECT_TRUE(F().PanBIRIM->IsShowing());
    EXPECT_EQ(F().Ebr5->Text(), "1,2,3");
    EXPECT_EQ(Read("birim001.txt"), "4\r\n2\r\n\r\n0\r\n0\r\n0\r\n0\r\n");
    EXPECT_EQ(F().AKTIF_BIRIM, 4);

    d.ExpectMessageContaining("1,2,3");
    d.Click(*F().PCIKIS);  // leaving tries the save as well; the panel stays
    EXPECT_TRUE(F().PanBIRIM->IsShowing());
}

TEST_F(QespTest, LeavingWithUnitPanelOpenSavesAndDoesNotAsk) {
    Start();
    d.DoubleClick(*F().Lbir);
    d.Retype(*F().Ebr1, "5");
    d.PressKey(*F().EDUR, ui::VK_ESCAPE);
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_FALSE(F().PanBIRIM->IsShowing());
    EXPECT_EQ(Read("birim001.txt").substr(0, 3), "5\r\n");
    EXPECT_TRUE(F().Visible());
}

TEST_F(QespTest, LeavingAsksAndNoKeepsTheProgram) {
    Start();
    d.ExpectMessage(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"), ui::Answer::No);
    d.PressKey(*F().EDUR, ui::VK_ESCAPE);
    ASSERT_EQ(d.Messages().size(), 1u);
    EXPECT_EQ(d.Messages()[0].caption, W("PROGRAM   >>     Ç I K I S    . . . . . . ."));
    EXPECT_EQ(d.Messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(F().Visible());
    EXPECT_FALSE(ui::Application::Terminated());

    d.ExpectMessage(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"), ui::Answer::Yes);
    d.Click(*F().PCIKIS);
    EXPECT_FALSE(F().Visible());
    EXPECT_TRUE(ui::Application::Terminated());
}

// The window closed by the window manager (Alt+F4, the close button) leaves as "Ç I K I Ş" does: an open
// unit panel saved on the way, then the question; "Hayır" keeps the program, "Evet" saves the device
// settings and ends it.
TEST_F(QespTest, TheWindowsCloseAsksAsLeavingDoes) {
    Start();
    d.ExpectMessage(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"), ui::Answer::No);
    d.CloseBox(F());
    EXPECT_TRUE(F().Visible());
    EXPECT_FALSE(ui::Application::Terminated());
    EXPECT_TRUE(F().EDUR->Focused());

    d.DoubleClick(*F().Lbir);
    d.Retype(*F().Ebr1, "5");
    std::filesystem::remove(DesktopFile("OSX.txt"));
    d.ExpectMessage(W("PROGRAMDAN  ÇIKIYORSUNUZ  . . . . . . . . ?"), ui::Answer::Yes);
    d.CloseBox(F());
    EXPECT_EQ(Read("birim001.txt").substr(0, 3), "5\r\n");
    EXPECT_TRUE(std::filesystem::exists(DesktopFile("OSX.txt")));
    EXPECT_FALSE(F().Visible());
    EXPECT_TRUE(ui::Application::Terminated());
}

TEST_F(QespTest, AccessCodeDeletesRparamInAnyCase) {
    Start();
    Write("Rparam.txt", "1 2 3\r\n");
    d.Click(*F().BUT_PAR);
    ASSERT_TRUE(F().Pyet->IsShowing());
    EXPECT_EQ(F().Eyet->PasswordChar(), '*');

    d.Type(*F().Eyet, "yanlis");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(DesktopFile("Rparam.txt")));
    EXPECT_TRUE(F().Pyet->IsShowing());

    d.ExpectMessage("PARAMETRE DOSYASI OLUSTURULDU. . . . . . . . .");
    d.Retype(*F().Eyet, " qt918 ");
    d.PressKey(ui::VK_RETURN);
    EXPECT_FALSE(std::filesystem::exists(DesktopFile("Rparam.txt")));

    // Again without the file: the message all the same; F5 in the folder edit runs the same check.
    d.ExpectMessage("PARAMETRE DOSYASI OLUSTURULDU. . . . . . . . .");
    d.PressKey(ui::VK_F5);
    d.Click(*F().BUT_OS);
    d.ExpectMessage("PARAMETRE DOSYASI OLUSTURULDU. . . . . . . . .");
    d.PressKey(*F().EYER2, ui::VK_F5);

    d.Click(*F().BUT_PAR);  // toggles the panel closed
    EXPECT_FALSE(F().Pyet->IsShowing());
    d.Click(*F().BUT_PAR);
    EXPECT_EQ(F().Eyet->Text(), "");
}

TEST_F(QespTest, AccessCodesComeFromTheirSettingsFile) {
    Write("Ryetki.txt", "OFIS1\r\n");
    Start();
    Write("Rparam.txt", "1\r\n");
    d.Click(*F().BUT_PAR);
    d.Type(*F().Eyet, "QTZ");
    d.PressKey(ui::VK_RETURN);
    EXPECT_TRUE(d.Messages().empty());
    d.ExpectMessage("PARAMETRE DOSYASI OLUSTURULDU. . . . . . . . .");
    d.Retype(*F().Eyet, "ofis1");
    d.PressKey(ui::VK_RETURN);
    EXPECT_FALSE(std::filesystem::exists(DesktopFile("Rparam.txt")));
}

TEST_F(QespTest, PrinterTestWritesTenLinesToTheMappedPort) {
    testsupport::TempDir portDir;
    std::string device = (portDir / "rfcomm-printer").string();
    setenv("QESP_PORT_COM3", device.c_str(), 1);
    Start();
    d.DoubleClick(*F().pan8);
    ASSERT_TRUE(F().PANPRN->IsShowing());
    EXPECT_EQ(F().ECOM->Text(), "COM1");
    d.Retype(*F().ECOM, "com3:");
    d.Click(*F().BUT_PRINT);
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(testsupport::ReadBytes(device),
              "------------------------\r\n"
              " Kod  Cinsi       Miktar \r\n"
              "------------------------\r\n"
              " \r\n"
              "123 VISNE Suyu   12 ad  \r\n"
              "124 ELMA  Suyu    2 ad  \r\n"
              "126 NANE  Suyu   30 ad  \r\n"
              "122 HOSAF Suyu   21 ad  \r\n"
              "121 UZUM  Suyu    4 ad  \r\n"
              "------------------------\r\n");

    // Without a mapping the port is a plain file of its name in the start folder.
    d.Retype(*F().ECOM, "COM1");
    d.Click(*F().BUT_PRINT);
    EXPECT_EQ(Read("COM1").size(), testsupport::ReadBytes(device).size());

    // A typed path is no port: refused with the I/O error, nothing written anywhere.
    d.ExpectMessageContaining("Invalid filename");
    d.Retype(*F().ECOM, "../Aktif.txt");
    d.Click(*F().BUT_PRINT);
    EXPECT_EQ(Read("Aktif.txt"), Golden("first_start/Aktif.txt"));

    d.DoubleClick(*F().pan8);
    EXPECT_FALSE(F().PANPRN->IsShowing());
}
