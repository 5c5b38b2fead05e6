#include "tests/support/open_files.h"

#include <string>
#include <system_error>

namespace testsupport {
namespace {

int DescriptorsWhoseTargetIs(const std::string& target) {
    int n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(fd.path(), linkError).string() == target && !linkError) ++n;
    }
    return n;
}

std::string Absolute(const std::filesystem::path& path) {
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path)).string();
}

}  // namespace

int OpenDescriptorsOn(const std::filesystem::path& path) { return DescriptorsWhoseTargetIs(Absolute(path)); }

// The kernel shows a descriptor on an unlinked file as its last name with " (deleted)" after it.
int ReplacedFilesHeldOpen(const std::filesystem::path& path) {
    return DescriptorsWhoseTargetIs(Absolute(path) + " (deleted)");
}

}  // namespace testsupport
