#include "tools/copy_tool.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files/file_ops.h"
#include "platform/files/paths.h"

namespace copytool {

namespace {

int Fail(const std::string& tool, int code, const std::string& what, int why) {
    std::fprintf(stderr, "%s: %s (%s)\n", tool.c_str(), what.c_str(), std::strerror(why));
    return code;
}

}  // namespace

int CopyOne(const std::string& tool, const std::string& src, const std::string& dst) {
    files::SetSide(files::Side::Desktop);
    const std::string from = files::MapPath(src);
    const std::string to = files::MapPath(dst);
    if (from.empty() || !files::FileExists(src)) return Fail(tool, 2, "source not found: " + src, ENOENT);
    if (to.empty()) return Fail(tool, 3, "target drive not found: " + dst, ENODEV);
    // A folder of the drive that is not there is a device that is not there: nothing is made on it.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::path(to).parent_path(), ec))
        return Fail(tool, 3, "target folder not found: " + dst, ENOENT);
    // The bytes go to a name beside the target and take its name synced and whole, so that a copy that
    // fails (a full device) or is cut short leaves the terminal's earlier file as it was.
    if (!files::CopyOver(src, dst)) return Fail(tool, 4, "copy failed: " + src + " -> " + dst, errno);
    return 0;
}

// "/S/Y/K", "/y": letters in runs of one or two after each slash. "/tmp/x" is a path.
static bool IsSwitch(const std::string& a) {
    if (a.size() < 2 || a[0] != '/') return false;
    std::size_t run = 0;
    for (std::size_t i = 1; i < a.size(); ++i) {
        const char c = a[i];
        if (c == '/') {
            if (run == 0) return false;
            run = 0;
        } else if (std::isalpha(static_cast<unsigned char>(c)) && ++run <= 2) {
        } else {
            return false;
        }
    }
    return run > 0;
}

std::vector<std::string> PlainArguments(int argc, char** argv) {
    std::vector<std::string> out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (!IsSwitch(a)) out.push_back(a);
    }
    return out;
}

}  // namespace copytool
