#pragma once
// The source tree as the rules of tests/rooms read it: the files of some rooms, line by line.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace rooms {

// The regular files under root/<room> of each room, relative to root ("platform/ui/form.h"), sorted.
inline std::vector<std::string> FilesOf(const std::filesystem::path& root, std::initializer_list<const char*> rooms) {
    std::vector<std::string> out;
    for (const char* room : rooms) {
        if (!std::filesystem::is_directory(root / room)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / room))
            if (e.is_regular_file()) out.push_back(e.path().lexically_relative(root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> FilesOf(const std::filesystem::path& root, const std::string& room) {
    return FilesOf(root, {room.c_str()});
}

inline bool IsSource(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc";
}

// f(number, line) for each line of the file, numbered from 1, without its line end.
inline void ForEachLine(const std::filesystem::path& file, const std::function<void(size_t, const std::string&)>& f) {
    const std::string all = testsupport::ReadBytes(file);
    size_t n = 1;
    for (size_t b = 0; b < all.size(); ++n) {
        const size_t end = std::min(all.find('\n', b), all.size());
        f(n, all.substr(b, end - b));
        b = end + 1;
    }
}

}  // namespace rooms
