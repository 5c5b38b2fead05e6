#include "tests/support/folder_snapshot.h"

#include <system_error>
#include <set>
#include <vector>

#include "tests/support/temp_dir.h"

namespace testsupport {

namespace fs = std::filesystem;

FolderSnapshot::FolderSnapshot(const fs::path& root) : root_(root) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory())
            dirs_.insert(fs::relative(it->path(), root).generic_string());
        else if (it->is_regular_file())
            files_[fs::relative(it->path(), root).generic_string()] = ReadBytes(it->path());
}

void FolderSnapshot::Restore() const {
    std::vector<fs::path> made;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string rel = fs::relative(it->path(), root_).generic_string();
        if (it->is_directory() && !dirs_.count(rel)) {
            made.push_back(it->path());
            it.disable_recursion_pending();
        } else if (!it->is_directory() && !files_.count(rel)) {
            made.push_back(it->path());
        }
    }
    for (const fs::path& p : made) fs::remove_all(p, ec);
    for (const auto& [rel, bytes] : files_) {
        const fs::path p = root_ / rel;
        if (fs::exists(p) && ReadBytes(p) == bytes) continue;
        fs::create_directories(p.parent_path());
        WriteBytes(p, bytes);
    }
}

std::string FolderSnapshot::Bytes(const std::string& rel) const {
    const auto it = files_.find(rel);
    return it == files_.end() ? std::string() : it->second;
}

}  // namespace testsupport
