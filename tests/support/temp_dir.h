#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A folder made fresh for one test and removed with it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Whole file as bytes; empty when missing.
std::string ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);

// Root of the source tree (for tests/fixtures), from VORKA_SOURCE_DIR.
std::filesystem::path SourceDir();

}  // namespace testsupport
