#include "tools/copy_tool.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/files/file_ops.h"
#include "platform/files/paths.h"

namespace copytool {

int CopyOne(const std::string& tool, const std::string& src, const std::string& dst, bool makeFolders) {
    files::SetSide(files::Side::Desktop);
    const std::string from = files::MapPath(src);
    const std::string to = files::MapPath(dst);
    if (from.empty() || !files::FileExists(src)) {
        std::fprintf(stderr, "%s: source not found: %s\n", tool.c_str(), src.c_str());
        return 2;
    }
    if (to.empty()) {
        std::fprintf(stderr, "%s: target drive not found: %s\n", tool.c_str(), dst.c_str());
        return 3;
    }
    const std::filesystem::path folder = std::filesystem::path(to).parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        if (!makeFolders || !files::ForceDirectories(folder.string())) {
            std::fprintf(stderr, "%s: target folder not found: %s\n", tool.c_str(), dst.c_str());
            return 3;
        }
    }
    // The file layer's copy is on the disk (bytes and name) when it returns, as the device expects of a
    // copy the desktop reports done.
    if (!files::CopyFile(src, dst, false)) {
        std::fprintf(stderr, "%s: copy failed: %s -> %s\n", tool.c_str(), src.c_str(), dst.c_str());
        return 4;
    }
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
