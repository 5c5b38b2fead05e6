#pragma once
// What this process holds open: the tests of the lookup file kept from one sales form to the next.
#include <filesystem>

namespace testsupport {

// This process's file descriptors on the file the path names now.
int OpenDescriptorsOn(const std::filesystem::path& path);
// Its descriptors on files that had the path's name and were renamed over or deleted since.
int ReplacedFilesHeldOpen(const std::filesystem::path& path);

}  // namespace testsupport
