#pragma once
// Text files as the programs keep them: Windows-1254 bytes (never converted here), lines ended by CR LF.
// Readers accept LF alone as well and strip the CR.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/paths.h"

namespace files {

// A file that could not be read or written, with the programs' texts for it: "File not found" (2), "Invalid filename" (3), "Too many open files" (4),
// "File access denied" (5), "Read beyond end of file" (100), "Disk full" (101), otherwise "I/O error <code>"
// (103: the file is not open). The message is only that text; Path() names the file.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int code, std::string_view path);
    int ErrorCode() const { return code_; }
    const std::string& Path() const { return path_; }
    // "Disk full" (101): no room left on the file's disk.
    bool DiskFull() const { return code_ == 101; }
    // The whole file was written and took its name; only the sync of its folder after it failed: the
    // file holds what was written, though a power cut may yet take its name back.
    bool Kept() const { return kept_; }
    static EInOutError KeptWith(EInOutError e) {
        e.kept_ = true;
        return e;
    }
    static std::string MessageFor(int code);
    // The error of a call of the file layer that just failed, from errno: "Disk full" for a full disk, an
    // I/O error for a disk that failed, not the denied access EIO's number is on Windows.
    static EInOutError OfErrno(std::string_view path);

private:
    int code_;
    std::string path_;
    bool kept_ = false;
};

// Owner-only files hold passwords: mode 0600 whatever the umask.
enum class Permissions { Normal, OwnerOnly };

// A text as it can stand in one line of a text file that others read line by line or by columns: each
// control character (CR or LF would end the line, NUL or ^Z the file for some readers, TAB shift the
// columns) becomes a blank.
std::string LineText(std::string_view text);

// Throws EInOutError when the file cannot be read.
std::vector<std::string> ReadLines(std::string_view path);
std::string ReadAll(std::string_view path);
// Rewrite the whole file; every line ends with CR LF. The new bytes go to a name beside the file and take
// its place only once on the disk, and the folder is synced after: a crash or a power cut at any moment
// leaves the old file or the whole new one. Throws EInOutError.
void WriteLines(std::string_view path, const std::vector<std::string>& lines,
                Permissions perm = Permissions::Normal);
void WriteText(std::string_view path, std::string_view bytes, Permissions perm = Permissions::Normal);
void AppendLines(std::string_view path, const std::vector<std::string>& lines);

class Input;
class Output;
class Replacement;

// A text file for the routines that write or read it line by line. A file written is on the disk once
// Close returns; one rewritten goes to a name beside it and takes its place at Close, so that a write the
// disk refuses (or a crash) halfway leaves the old file, never one empty or cut short.
class TextFile {
public:
    TextFile();
    explicit TextFile(std::string_view path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void AssignFile(std::string_view path);
    void Rewrite(Permissions perm = Permissions::Normal);  // written anew, for writing
    void Append();                                          // create when missing, write at the end
    void Reset();                                           // open for reading; missing file: "File not found"
    void Write(std::string_view text);
    void WriteLn(std::string_view text = {});
    std::string ReadLn();  // the next line without its end; empty at the end of the file
    bool Eof();
    void Close();  // harmless when not open
    bool IsOpen() const { return in_ != nullptr || out_ != nullptr; }
    const std::string& Path() const { return programPath_; }

private:
    void OpenMode(const char* mode, Permissions perm);
    void Drop();
    std::string programPath_;
    std::unique_ptr<Input> in_;         // open for reading
    std::unique_ptr<Output> out_;       // open for writing
    std::unique_ptr<Replacement> replacement_;  // where it takes the file's place
    bool failed_ = false;               // a write failed: the file is given up at Close
    bool reading_ = false;
};

}  // namespace files
