#include "desktop/exchange/copy_tool.h"

#include "desktop/exchange/connection.h"

#include <filesystem>

#include "platform/system/process.h"
#include "platform/text/text.h"

using text::W;

namespace desktop {

namespace {

constexpr unsigned kSlice = 100;

std::string CommandLine(const std::string& program, const std::vector<std::string>& args) {
    std::string line = std::filesystem::path(program).filename().string();
    for (const std::string& a : args) line += " " + a;
    return line;
}

}  // namespace

CopyResult RunCopyTool(const std::string& program, const std::vector<std::string>& args, unsigned limitMs,
                       const std::function<void(unsigned)>& progress) {
    CopyResult r;
    sys::ChildProcess child;
    if (!child.Start(program, args)) return r;
    r.started = true;
    for (unsigned elapsed = 0; !child.WaitFor(kSlice);) {
        elapsed += kSlice;
        if (progress) progress(elapsed);
        if (elapsed >= limitMs) {
            child.Kill();
            child.WaitFor(1000);
            r.output = child.Output();
            return r;
        }
    }
    r.finished = true;
    r.status = child.ExitStatus();
    r.output = child.Output();
    // A program that could not be executed ends at once with 127.
    if (r.status == 127 && r.output.empty()) r.started = false;
    return r;
}

std::string CopyFailure(const std::string& program, const std::vector<std::string>& args, const CopyResult& r,
                        unsigned limitMs) {
    if (r.Ok()) return {};
    if (!r.started) return W("KOPYA PROGRAMI ÇALIŞTIRILAMADI  >>  ") + program;
    std::string m = W("KOPYA YAPILAMADI  >>  ") + CommandLine(program, args) + "\r\n\r\n";
    if (!r.finished) {
        m += W("Kopya ") + std::to_string((limitMs + 999) / 1000) + W(" saniyede bitmedi, durduruldu.");
    } else {
        m += W("Çıkış kodu : ") + std::to_string(r.status);
    }
    const std::string said = text::Trim(r.output);
    if (!said.empty()) m += "\r\n" + said;
    return m;
}

std::string CopyProgress(const std::vector<std::string>& args, unsigned elapsedMs) {
    std::string target;
    for (const std::string& a : args)
        if (a.empty() || a[0] != '/') target = a;
    return "  Kopya  : " + target + "   " + std::to_string(elapsedMs / 1000) + " sn";
}

bool CopyStep(const CopyTool& tool, RunView& view, const std::string& name, const std::vector<std::string>& args) {
    const std::string program = CopyToolProgram(tool.dir, name);
    view.CopyStarts(args);
    const CopyResult r = tool.run(program, args);
    view.CopyEnds();
    if (r.Ok()) return true;
    view.Tell(CopyFailure(program, args, r, tool.limitMs));
    return false;
}

}  // namespace desktop
