#include "platform/system/port_device.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/files/paths.h"
#include "tests/support/serial_printer.h"
#include "tests/support/temp_dir.h"

namespace {

class PortTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VORKA_DEVICE", tmp_.str().c_str(), 1);
        files::SetSide(files::Side::Terminal);
    }
    void TearDown() override {
        for (const char* v : {"VORKA_DEVICE", "VORKA_PORT_COM6", "QESP_PORT_COM1"}) unsetenv(v);
        files::SetSide(files::Side::Desktop);
    }
    testsupport::TempDir tmp_;
};

}  // namespace

TEST_F(PortTest, SerialDeviceGetsExactlyTheBytesSent) {
    testsupport::SerialPrinter printer;
    setenv("VORKA_PORT_COM6", printer.DevicePath().c_str(), 1);
    sys::PortDevice port;
    ASSERT_TRUE(port.Open("COM6:"));
    EXPECT_EQ(port.Path(), printer.DevicePath());
    const std::string sent = "  SATIS FATURASI\r\n\x1b\x40 TOPLAM: 12.50\r\n\n\xDD\xDE\xF0\r\n";
    EXPECT_TRUE(port.Write(sent));
    EXPECT_EQ(printer.Read(sent.size()), sent);  // no CR LF doubling, nothing added
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write("x"));
}

TEST_F(PortTest, StalledDeviceFailsWithinTheBound) {
    testsupport::SerialPrinter printer;  // never read: its buffer fills and stays full
    setenv("VORKA_PORT_COM6", printer.DevicePath().c_str(), 1);
    sys::PortDevice port;
    ASSERT_TRUE(port.Open("com6"));
    port.SetWriteTimeoutMs(200);
    auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int i = 0; i < 64 && ok; ++i) ok = port.Write(std::string(64 * 1024, 'x'));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(ok);
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST_F(PortTest, WithoutADeviceThePortIsAFileUnderTheSideRoot) {
    sys::PortDevice port;
    ASSERT_TRUE(port.Open("COM6:"));
    EXPECT_TRUE(port.Write("line 1\r\n"));
    port.Close();
    EXPECT_EQ(testsupport::ReadBytes(tmp_ / "COM6"), "line 1\r\n");
    ASSERT_TRUE(port.Open("com6"));  // a new print replaces the old one
    EXPECT_TRUE(port.Write("2\r\n"));
    port.Close();
    EXPECT_EQ(testsupport::ReadBytes(tmp_ / "COM6"), "2\r\n");

    // The desktop's printer test: its start folder, and its own variable.
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(tmp_.path());
    std::filesystem::create_directory(tmp_ / "desk");
    std::filesystem::current_path(tmp_ / "desk");
    files::SetSide(files::Side::Desktop);
    std::filesystem::current_path(old);
    ASSERT_TRUE(port.Open("COM1"));
    port.Close();
    EXPECT_TRUE(std::filesystem::exists(tmp_ / "desk" / "COM1"));
    setenv("QESP_PORT_COM1", (tmp_ / "printed.txt").c_str(), 1);
    ASSERT_TRUE(port.Open("COM1:"));
    EXPECT_TRUE(port.Write("x"));
    port.Close();
    EXPECT_EQ(testsupport::ReadBytes(tmp_ / "printed.txt"), "x");
}

TEST_F(PortTest, ANamedDeviceThatIsGoneCannotBeOpenedAndNothingIsMadeInItsPlace) {
    const auto node = tmp_ / "rfcomm0";
    setenv("VORKA_PORT_COM6", node.c_str(), 1);
    sys::PortDevice port;
    errno = 0;
    EXPECT_FALSE(port.Open("COM6:"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(std::filesystem::exists(node));
    EXPECT_FALSE(std::filesystem::exists(tmp_ / "COM6"));

    // A file the variable names is written like a print file.
    testsupport::WriteBytes(node, "old");
    ASSERT_TRUE(port.Open("COM6"));
    EXPECT_TRUE(port.Write("new"));
    port.Close();
    EXPECT_EQ(testsupport::ReadBytes(node), "new");
}

TEST_F(PortTest, NamesThatCouldEscapeAreRefused) {
    for (const char* name : {"", ":", "COM", "6", "../x", "/etc/passwd", "COM6/..", "CO M6", "COM6::", "COM6a",
                             "..\\COM6", "COM6.txt"}) {
        sys::PortDevice port;
        EXPECT_FALSE(port.Open(name)) << name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()), {}), 0);
    EXPECT_EQ(sys::PortDevice::NormalizeName("lpt1:"), "LPT1");
}
