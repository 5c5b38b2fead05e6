#pragma once
// A hook called just before each change the file layer makes on disk (a delete, a rename, the creation
// and each block of a copy, the opening and the closing of a text file written), with what it is about to
// do and the path of this machine. A harness that stops a process at a chosen change sets it; in the
// programs it stays null and costs one test of a pointer.
#include <string>

namespace files {

using ChangeHook = void (*)(const char* what, const std::string& path);
extern ChangeHook changeHook;

inline void BeforeChange(const char* what, const std::string& path) {
    if (changeHook) changeHook(what, path);
}
inline void BeforeChange(const char* what, const std::string& from, const std::string& to) {
    if (changeHook) changeHook(what, from + " -> " + to);
}

}  // namespace files
