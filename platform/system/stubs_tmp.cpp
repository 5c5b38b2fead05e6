#include "platform/system/clock.h"
#include "platform/system/host.h"
#include "platform/system/port_device.h"
#include "platform/system/process.h"
#include "platform/system/single_instance.h"
#include "platform/system/sip.h"
namespace sys {
Clock::~Clock() = default;
namespace { struct RealClock : Clock { uint64_t Ticks() override { return 0; } void Sleep(uint32_t) override {} } real; Clock* cur = &real; }
Clock& GetClock() { return *cur; }
void SetClock(Clock* c) { cur = c ? c : &real; }
void Sleep(uint32_t ms) { GetClock().Sleep(ms); }
uint64_t GetTickCount() { return GetClock().Ticks(); }
bool CreateNamedMutex(const std::string&) { return true; }
bool StartProgram(const std::string&, const std::vector<std::string>&) { return false; }
int RunProgramAndWait(const std::string&, const std::vector<std::string>&) { return -1; }
std::string HostName() { return {}; }
std::optional<std::string> FirstIPv4() { return {}; }
PortDevice::~PortDevice() {}
bool PortDevice::Open(const std::string&) { return false; }
bool PortDevice::Write(std::string_view) { return false; }
void PortDevice::Close() {}
std::string PortDevice::NormalizeName(std::string_view) { return {}; }
std::string PortDevice::MapPort(std::string_view) { return {}; }
static bool shown = false;
void SipShowIM(bool s) { shown = s; }
bool SipShown() { return shown; }
void SetSipObserver(std::function<void(bool)>) {}
}
