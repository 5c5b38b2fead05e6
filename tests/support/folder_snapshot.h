#pragma once
// The files of a folder tree as they are at one moment, put back later: what a crash walk starts every
// kill point from.
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace testsupport {

class FolderSnapshot {
public:
    FolderSnapshot() = default;
    // Every file below root, by its path relative to root.
    explicit FolderSnapshot(const std::filesystem::path& root);
    // The tree as it was: files made since are removed, changed and removed ones written back.
    void Restore() const;
    const std::map<std::string, std::string>& Files() const { return files_; }
    // The bytes of a file by its relative path ("Vorka/dbhar1"); empty when it was not there.
    std::string Bytes(const std::string& rel) const;
    bool Has(const std::string& rel) const { return files_.count(rel) > 0; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::string> files_;
    std::set<std::string> dirs_;
};

}  // namespace testsupport
