#include "platform/report/host.h"

#include "platform/report/report.h"

namespace report {

Host::~Host() = default;

namespace {

// Without a screen and a printer a report can neither be previewed nor printed.
class NoPrinterHost : public Host {
public:
    bool Preview(const Document&) override { throw Error("No printer is installed"); }
    void Print(const Document&) override { throw Error("No printer is installed"); }
};

NoPrinterHost g_default;
Host* g_host = &g_default;

}  // namespace

void SetHost(Host* host) { g_host = host ? host : &g_default; }
Host& GetHost() { return *g_host; }

}  // namespace report
