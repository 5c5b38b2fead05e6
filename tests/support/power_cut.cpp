#include "tests/support/power_cut.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/change_hook.h"

namespace testsupport::powercut {

namespace {

namespace fs = std::filesystem;

// The model reads and writes with plain calls: nothing it does may reach the file layer's hooks.
std::optional<std::string> ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string all;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        all.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return all;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) fs::remove_all(path, ec);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

// A folder by one name however a caller spelled it ("a/b/", "a/./b"), so that its changes meet.
std::string FolderName(const std::string& path) {
    std::error_code ec;
    std::string p = fs::absolute(path, ec).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}
std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return FolderName(".");
    return FolderName(cut == 0 ? "/" : path.substr(0, cut));
}
std::string NameOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}
std::string Full(const std::string& path) { return Join(FolderOf(path), NameOf(path)); }

using Key = std::pair<dev_t, ino_t>;

// A write of bytes at offset, or a truncation to offset.
struct Op {
    bool truncate = false;
    long long offset = 0;
    std::string bytes;
};

void Apply(std::string& content, const Op& op);

// A write the disk takes only in part: the sectors of 512 bytes it touches (counted from the start of the
// file) each kept or lost on their own, as a disk that lost the power halfway through its cache leaves it.
void ApplyTorn(std::string& content, const Op& op, std::mt19937& random) {
    constexpr long long kSector = 512;
    long long at = op.offset;
    const long long end = op.offset + static_cast<long long>(op.bytes.size());
    while (at < end) {
        const long long next = std::min(end, (at / kSector + 1) * kSector);
        if (random() % 2 == 0) {
            Op piece{false, at, op.bytes.substr(static_cast<size_t>(at - op.offset), static_cast<size_t>(next - at))};
            Apply(content, piece);
        }
        at = next;
    }
}

void Apply(std::string& content, const Op& op) {
    const size_t at = static_cast<size_t>(op.offset);
    if (op.truncate) {
        content.resize(at);
        return;
    }
    if (content.size() < at + op.bytes.size()) content.resize(at + op.bytes.size());
    content.replace(at, op.bytes.size(), op.bytes);
}

// A file's bytes as the disk holds them (once known) and what was done to them since.
struct Inode {
    Key key{};
    std::string path;  // where it was last seen
    bool known = false;
    std::string synced;
    std::vector<Op> ops;
};

struct Entry {
    int id = -1;  // the file's inode; -1 for a folder
};

// A change of a folder's names: a name added (made, or moved here), removed, or renamed within it.
struct NameOp {
    enum Kind { Add, Remove, Move } kind = Add;
    std::string name, to;
    Entry entry;
};

struct Folder {
    std::map<std::string, Entry> synced;
    std::vector<NameOp> ops;
};

void ApplyName(std::map<std::string, Entry>& names, const NameOp& op) {
    switch (op.kind) {
        case NameOp::Add: names[op.name] = op.entry; break;
        case NameOp::Remove: names.erase(op.name); break;
        case NameOp::Move:
            names.erase(op.name);
            names[op.to] = op.entry;
            break;
    }
}

class Disk : public files::DiskObserver {
public:
    bool withoutSyncs = false;

    void Created(const std::string& path) override {
        Folder& f = FolderAt(FolderOf(path), NameOf(path));
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return;
        Entry e;
        // A folder made anew holds nothing of one removed before under its name.
        if (S_ISDIR(st.st_mode))
            for (auto it = folders_.begin(); it != folders_.end();)
                it = Below(it->first, FolderName(path)) ? folders_.erase(it) : std::next(it);
        if (!S_ISDIR(st.st_mode)) {
            live_.erase({st.st_dev, st.st_ino});  // a new file, whatever had its number before
            e.id = IdOf(path);
            inodes_[static_cast<size_t>(e.id)].known = true;  // made empty: none of its bytes are on the disk yet
        }
        f.ops.push_back({NameOp::Add, NameOf(path), {}, e});
    }

    void Writing(const std::string& path, long long offset, std::string_view bytes) override {
        const int id = Known(path);
        if (id >= 0) inodes_[static_cast<size_t>(id)].ops.push_back({false, offset, std::string(bytes)});
    }

    void Truncating(const std::string& path, long long size) override {
        const int id = Known(path);
        if (id >= 0) inodes_[static_cast<size_t>(id)].ops.push_back({true, size, {}});
    }

    void Removing(const std::string& path) override {
        Folder& f = FolderAt(FolderOf(path));
        const int id = Known(path);  // its bytes, which cannot be read once it is gone
        if (id < 0) return;
        f.ops.push_back({NameOp::Remove, NameOf(path), {}, {}});
        live_.erase(inodes_[static_cast<size_t>(id)].key);
    }

    void Renaming(const std::string& from, const std::string& to) override {
        struct stat s, d;
        if (::lstat(from.c_str(), &s) != 0 || S_ISDIR(s.st_mode)) return;
        Folder& ff = FolderAt(FolderOf(from));
        Folder& ft = FolderAt(FolderOf(to));
        const int id = IdOf(from);
        const bool replaces = ::lstat(to.c_str(), &d) == 0;
        if (replaces && !(d.st_dev == s.st_dev && d.st_ino == s.st_ino)) {
            const int old = Known(to);
            if (old >= 0) live_.erase(inodes_[static_cast<size_t>(old)].key);
        }
        Entry e{id};
        if (FolderOf(from) == FolderOf(to)) {
            ff.ops.push_back({NameOp::Move, NameOf(from), NameOf(to), e});
        } else {
            ff.ops.push_back({NameOp::Remove, NameOf(from), {}, {}});
            ft.ops.push_back({NameOp::Add, NameOf(to), {}, e});
        }
        inodes_[static_cast<size_t>(id)].path = Full(to);
    }

    void RemovingFolder(const std::string& path) override {
        // A change of its parent like any other: kept or lost with the parent's other changes, in order. What
        // lies below it is taken as the disk holds it now, for the cut that loses the removal.
        const std::string gone = FolderName(path);
        Capture(gone);
        FolderAt(FolderOf(gone)).ops.push_back({NameOp::Remove, NameOf(gone), {}, {}});
        for (Inode& n : inodes_)
            if (Below(n.path, gone)) live_.erase(n.key);
    }

    void Synced(const std::string& path) override {
        if (withoutSyncs) return;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return;
        const auto it = live_.find({st.st_dev, st.st_ino});
        if (it == live_.end()) return;
        Inode& n = inodes_[static_cast<size_t>(it->second)];
        if (!n.known) return;
        for (const Op& op : n.ops) Apply(n.synced, op);
        n.ops.clear();
    }

    void FolderSynced(const std::string& folder) override {
        if (withoutSyncs) return;
        const auto it = folders_.find(FolderName(folder));
        if (it == folders_.end()) return;
        for (const NameOp& op : it->second.ops) ApplyName(it->second.synced, op);
        it->second.ops.clear();
    }

    void Cut(Loss loss, unsigned seed) {
        std::mt19937 random(seed);
        // First what the disk holds after the cut, read while every file is still where the process left
        // it; then the files and folders are put so.
        std::map<int, std::optional<std::string>> content;
        auto need = [&](int id) {
            if (content.count(id)) return;
            const Inode& n = inodes_[static_cast<size_t>(id)];
            std::optional<std::string> bytes;
            if (n.known) {
                bytes = n.synced;
                // Each write lost, kept whole, or torn at its sectors (a truncation lost or kept).
                for (const Op& op : n.ops) {
                    if (loss != Loss::Some) break;
                    const unsigned fate = random() % 3;
                    if (fate == 1 || (fate == 2 && op.truncate)) Apply(*bytes, op);
                    else if (fate == 2) ApplyTorn(*bytes, op, random);
                }
            } else if (At(n.path, n.key)) {
                bytes = ReadFile(n.path);  // never changed: as it is
            }
            content[id] = std::move(bytes);
        };
        std::map<std::string, std::map<std::string, Entry>> image;
        for (const auto& [dir, f] : folders_) {
            std::map<std::string, Entry>& names = image[dir] = f.synced;
            const size_t kept = loss == Loss::All ? 0 : random() % (f.ops.size() + 1);
            for (size_t i = 0; i < kept; ++i) ApplyName(names, f.ops[i]);
            for (const auto& [name, e] : names) {
                if (e.id < 0) continue;
                const Inode& n = inodes_[static_cast<size_t>(e.id)];
                if (!n.known && n.path == Join(dir, name) && At(n.path, n.key)) continue;  // untouched where it was
                need(e.id);
            }
        }
        std::vector<int> elsewhere;  // files written in folders whose names did not change
        for (size_t id = 0; id < inodes_.size(); ++id) {
            const Inode& n = inodes_[id];
            if (n.known && !folders_.count(FolderOf(n.path)) && At(n.path, n.key)) {
                need(static_cast<int>(id));
                elsewhere.push_back(static_cast<int>(id));
            }
        }

        // A folder's parents come before it in the map's order.
        std::error_code ec;
        for (const auto& [dir, names] : image) {
            if (!fs::is_directory(fs::symlink_status(dir, ec))) continue;  // gone with a folder above it
            for (const std::string& name : Listing(dir))
                if (!names.count(name)) fs::remove_all(Join(dir, name), ec);
            for (const auto& [name, e] : names) {
                const std::string path = Join(dir, name);
                if (e.id < 0) {
                    if (!fs::exists(fs::symlink_status(path, ec))) fs::create_directory(path, ec);
                } else if (content.count(e.id) && content[e.id]) {
                    WriteFile(path, *content[e.id]);
                }
            }
        }
        for (int id : elsewhere)
            if (content[id]) WriteFile(inodes_[static_cast<size_t>(id)].path, *content[id]);
    }

private:
    static bool Below(const std::string& path, const std::string& folder) {
        return path == folder || path.rfind(folder + "/", 0) == 0;
    }
    static bool At(const std::string& path, const Key& key) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 && Key{st.st_dev, st.st_ino} == key;
    }
    static std::vector<std::string> Listing(const std::string& dir) {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir.c_str());
        if (!d) return names;
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
        return names;
    }

    // A folder and all below it known to the model as they stand now.
    void Capture(const std::string& dir) {
        FolderAt(dir);
        for (const std::string& name : Listing(dir)) {
            const std::string p = Join(dir, name);
            struct stat st;
            if (::lstat(p.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) Capture(p);
            else Known(p);
        }
    }

    // The inode of a file that exists now, recorded the first time it is seen; -1 when there is none.
    int IdOf(const std::string& path) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
        const Key key{st.st_dev, st.st_ino};
        const auto it = live_.find(key);
        if (it != live_.end()) {
            inodes_[static_cast<size_t>(it->second)].path = Full(path);
            return it->second;
        }
        Inode n;
        n.key = key;
        n.path = Full(path);
        inodes_.push_back(std::move(n));
        live_[key] = static_cast<int>(inodes_.size() - 1);
        return live_[key];
    }
    // The same, with the bytes it holds now taken as on the disk when it was not changed before.
    int Known(const std::string& path) {
        const int id = IdOf(path);
        if (id < 0) return id;
        Inode& n = inodes_[static_cast<size_t>(id)];
        if (!n.known) {
            n.synced = ReadFile(path).value_or("");
            n.known = true;
        }
        return id;
    }

    // A folder's names as they stand the first time it changes (less a name just made in it).
    Folder& FolderAt(const std::string& dir, const std::string& made = {}) {
        auto it = folders_.find(dir);
        if (it != folders_.end()) return it->second;
        Folder f;
        for (const std::string& name : Listing(dir)) {
            if (name == made) continue;
            struct stat st;
            const std::string path = Join(dir, name);
            if (::lstat(path.c_str(), &st) != 0) continue;
            f.synced[name] = Entry{S_ISDIR(st.st_mode) ? -1 : IdOf(path)};
        }
        return folders_[dir] = std::move(f);
    }

    std::vector<Inode> inodes_;
    std::map<Key, int> live_;
    std::map<std::string, Folder> folders_;
};

Disk* disk = nullptr;

}  // namespace

void Listen(bool withoutSyncs) {
    delete disk;  // the model's own test listens again and again in one process
    disk = new Disk;  // the child's, for its short life
    disk->withoutSyncs = withoutSyncs;
    files::diskObserver = disk;
}

void Cut(Loss loss, unsigned seed) {
    if (!disk) return;
    files::diskObserver = nullptr;
    disk->Cut(loss, seed);
}

}  // namespace testsupport::powercut
