#include "platform/files/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace files {

namespace {

Side g_side = Side::Desktop;
std::optional<std::string> g_startDir;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string Absolute(const std::string& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return ec ? p : a.lexically_normal().string();
}

std::string EnvRoot(const char* name, const std::string& fallback) {
    std::string v = Env(name);
    return v.empty() ? fallback : Absolute(v);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool Exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` whose name equals `name` without regard to ASCII case; the smallest such name
// when several differ only in case, so that the choice does not depend on the directory's order.
std::optional<std::string> FindNoCase(const std::string& dir, std::string_view name) {
    DIR* d = opendir(dir.empty() ? "/" : dir.c_str());
    if (!d) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* e = readdir(d)) {
        std::string_view n(e->d_name);
        if (n == "." || n == "..") continue;
        if (EqualNoCase(n, name) && (!found || n < *found)) found = std::string(n);
    }
    closedir(d);
    return found;
}

std::string Join(const std::string& a, std::string_view b) {
    if (a.empty() || a.back() == '/') return a + std::string(b);
    return a + "/" + std::string(b);
}

// Walks `rest` (slash-separated) below `root`, finding each existing component whatever its case.
std::string Resolve(std::string root, std::string_view rest) {
    bool lookup = true;
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t end = rest.find('/', pos);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view comp = rest.substr(pos, end - pos);
        pos = end + 1;
        if (comp.empty() || comp == ".") continue;
        if (comp == "..") {
            root = Join(root, "..");
            continue;
        }
        std::string next = Join(root, comp);
        if (lookup && !Exists(next)) {
            if (auto n = FindNoCase(root, comp)) next = Join(root, *n);
            else lookup = false;  // below a missing folder nothing exists
        }
        root = next;
    }
    return root;
}

}  // namespace

void SetSide(Side side) {
    g_side = side;
    g_startDir = fs::current_path().string();
}

Side CurrentSide() { return g_side; }

std::string StartDir() {
    if (!g_startDir) g_startDir = fs::current_path().string();
    return *g_startDir;
}

std::string CurrentDrive() { return "C:"; }

std::string StartDirText() {
    std::error_code ec;
    fs::path start = fs::weakly_canonical(StartDir(), ec);
    fs::path drive = fs::weakly_canonical(DriveRoot(), ec);
    std::string rel = start.lexically_relative(drive).string();
    if (rel.empty()) return start.string();  // not reachable on one file system tree; keep a usable path
    if (rel == ".") return CurrentDrive();
    for (char& c : rel)
        if (c == '/') c = '\\';
    return CurrentDrive() + "\\" + rel;
}

std::string DriveRoot() { return EnvRoot("QESP_DRIVE", StartDir()); }
std::string DeviceRoot() { return EnvRoot("VORKA_DEVICE", StartDir()); }
std::string DeviceCopyRoot() { return EnvRoot("QESP_DEVICE", DeviceRoot()); }
std::string ShareRoot() { return EnvRoot("VORKA_SHARE", Join(DeviceRoot(), "share")); }

std::string AndroidDriveRoot(char letter) {
    char up = (letter >= 'a' && letter <= 'z') ? char(letter - 'a' + 'A') : letter;
    if (up < 'A' || up > 'Z') return {};
    std::string name = std::string("QESP_DRIVE_") + up;
    return EnvRoot(name.c_str(), std::string());
}

std::string MapPath(std::string_view programPath) {
    std::string p(programPath);
    std::string root;
    std::string rest;
    if (p.empty()) return {};
    if (p[0] == '/') {
        root = "/";  // already a path of this machine
        rest = p;
    } else {
        for (char& c : p)
            if (c == '\\') c = '/';
        if (p.size() >= 2 && p[0] == '/' && p[1] == '/') {
            // \\host\share\rest: the office share
            size_t host = p.find('/', 2);
            size_t share = host == std::string::npos ? std::string::npos : p.find('/', host + 1);
            root = ShareRoot();
            rest = share == std::string::npos ? std::string() : p.substr(share + 1);
        } else if (p.size() >= 4 && EqualNoCase(std::string_view(p).substr(0, 4), "dev:")) {
            root = DeviceCopyRoot();
            rest = p.substr(4);
        } else if (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))) {
            if (Lower(p[0]) == 'c')
                root = g_side == Side::Desktop ? DriveRoot() : DeviceRoot();
            else
                root = AndroidDriveRoot(p[0]);
            if (root.empty()) return {};  // a drive that is not there
            rest = p.substr(2);
        } else if (p[0] == '/') {
            root = g_side == Side::Desktop ? DriveRoot() : DeviceRoot();
            rest = p;
        } else {
            root = fs::current_path().string();
            rest = p;
        }
    }
    return Resolve(root, rest);
}

}  // namespace files
