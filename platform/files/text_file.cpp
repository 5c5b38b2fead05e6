#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/change_hook.h"

namespace files {

namespace {

constexpr int kFileNotFound = 2, kInvalidFilename = 3, kAccessDenied = 5, kReadPastEnd = 100, kDiskFull = 101,
              kNotOpen = 103, kNotForInput = 104, kNotForOutput = 105;

int CodeOfErrno(int e, const std::string& mapped) {
    switch (e) {
        case ENOENT: {
            // A missing folder on the way is Windows' "path not found"; Delphi shows it as invalid name.
            size_t cut = mapped.find_last_of('/');
            struct stat st;
            if (cut != std::string::npos && cut > 0 && stat(mapped.substr(0, cut).c_str(), &st) != 0)
                return kInvalidFilename;
            return kFileNotFound;
        }
        case ENOTDIR:
        case ENAMETOOLONG: return kInvalidFilename;
        case EMFILE:
        case ENFILE: return 4;
        case ENOSPC:
        case EDQUOT: return kDiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return kAccessDenied;
        default: return e > 0 ? e : kAccessDenied;
    }
}

std::FILE* OpenFile(const std::string& mapped, const char* mode, Permissions perm, int& code) {
    if (mapped.empty()) {
        code = kInvalidFilename;  // a drive that is not there
        return nullptr;
    }
    int flags = O_CLOEXEC;
    bool write = mode[0] != 'r';
    if (mode[0] == 'w') flags |= O_WRONLY | O_CREAT | O_TRUNC;
    else if (mode[0] == 'a') flags |= O_WRONLY | O_CREAT | O_APPEND;
    else flags |= O_RDONLY;
    mode_t create = perm == Permissions::OwnerOnly ? 0600 : 0666;
    if (write) BeforeChange(mode[0] == 'a' ? "append" : "write", mapped);
    int fd = ::open(mapped.c_str(), flags, create);
    if (fd < 0) {
        code = CodeOfErrno(errno, mapped);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        code = kAccessDenied;
        return nullptr;
    }
    // An existing file keeps its old mode on open; a password file must not stay readable by others.
    if (write && perm == Permissions::OwnerOnly) ::fchmod(fd, 0600);
    std::FILE* f = ::fdopen(fd, write ? (mode[0] == 'a' ? "ab" : "wb") : "rb");
    if (!f) {
        code = CodeOfErrno(errno, mapped);
        ::close(fd);
    }
    return f;
}

std::FILE* OpenOrThrow(std::string_view path, const char* mode, Permissions perm) {
    int code = 0;
    std::FILE* f = OpenFile(MapPath(path), mode, perm, code);
    if (!f) throw EInOutError(code, path);
    return f;
}

void PutOrThrow(std::FILE* f, std::string_view bytes, std::string_view path) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        throw EInOutError(errno == ENOSPC ? kDiskFull : CodeOfErrno(errno, std::string()), path);
}

void CloseOrThrow(std::FILE* f, std::string_view path, bool written = true) {
    // What is still buffered reaches the file here.
    if (written && changeHook) changeHook("close", MapPath(path));
    if (std::fclose(f) != 0) throw EInOutError(errno == ENOSPC ? kDiskFull : CodeOfErrno(errno, std::string()), path);
}

void SplitLines(const std::string& all, std::vector<std::string>& out) {
    size_t pos = 0;
    while (pos < all.size()) {
        size_t end = all.find('\n', pos);
        size_t next = end == std::string::npos ? all.size() : end + 1;
        if (end == std::string::npos) end = all.size();
        size_t len = end - pos;
        if (len > 0 && all[pos + len - 1] == '\r') --len;
        out.emplace_back(all, pos, len);
        pos = next;
    }
}

// A whole file rewritten goes to a name of its own beside the file and takes the file's place by a rename,
// so that a program that dies while writing leaves the old file as it was, never one cut short. A device,
// a link or a file that cannot be written is written (or refused) in place, as before.
class Replacement {
public:
    explicit Replacement(std::string_view path) : path_(path), target_(MapPath(path)) {
        struct stat st;
        if (target_.empty() || lstat(target_.c_str(), &st) != 0) {
            aside_ = !target_.empty();
        } else if (S_ISREG(st.st_mode) && ::access(target_.c_str(), W_OK) == 0) {
            aside_ = true;
            mode_ = st.st_mode & 07777;
        }
        if (aside_) written_ = target_ + ".tmp~";
        else written_ = target_;
    }
    std::FILE* Open(Permissions perm) {
        int code = 0;
        std::FILE* f = OpenFile(written_, "w", perm, code);
        if (!f) throw EInOutError(code, path_);
        // The old file's mode stays, as it did when the file was opened in place.
        if (aside_ && mode_ && perm != Permissions::OwnerOnly) ::fchmod(::fileno(f), mode_);
        return f;
    }
    void Close(std::FILE* f) {
        try {
            CloseOrThrow(f, path_);
        } catch (...) {
            if (aside_) ::unlink(written_.c_str());
            throw;
        }
        if (!aside_) return;
        BeforeChange("rename", written_, target_);
        if (::rename(written_.c_str(), target_.c_str()) != 0) {
            const int e = errno;
            ::unlink(written_.c_str());
            throw EInOutError(CodeOfErrno(e, target_), path_);
        }
    }
    void Abandon(std::FILE* f) {
        std::fclose(f);
        if (aside_) ::unlink(written_.c_str());
    }

private:
    std::string path_, target_, written_;
    bool aside_ = false;
    mode_t mode_ = 0;
};

void PutLines(std::FILE* f, const std::vector<std::string>& lines, std::string_view path) {
    for (const std::string& l : lines) {
        PutOrThrow(f, l, path);
        PutOrThrow(f, "\r\n", path);
    }
}

// The whole file written anew by put, through a Replacement.
template <class Put>
void WriteAnew(std::string_view path, Permissions perm, Put put) {
    Replacement r(path);
    std::FILE* f = r.Open(perm);
    try {
        put(f);
    } catch (...) {
        r.Abandon(f);
        throw;
    }
    r.Close(f);
}

}  // namespace

std::string LineText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = ' ';
    return out;
}

EInOutError::EInOutError(int code, std::string_view path)
    : std::runtime_error(MessageFor(code)), code_(code), path_(path) {}

std::string EInOutError::MessageFor(int code) {
    switch (code) {
        case kFileNotFound: return "File not found";
        case kInvalidFilename: return "Invalid filename";
        case 4: return "Too many open files";
        case kAccessDenied: return "File access denied";
        case kReadPastEnd: return "Read beyond end of file";
        case kDiskFull: return "Disk full";
        default: return "I/O error " + std::to_string(code);
    }
}

std::string ReadAll(std::string_view path) {
    std::FILE* f = OpenOrThrow(path, "r", Permissions::Normal);
    std::string all;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) throw EInOutError(kAccessDenied, path);
    return all;
}

std::vector<std::string> ReadLines(std::string_view path) {
    std::vector<std::string> out;
    SplitLines(ReadAll(path), out);
    return out;
}

void WriteLines(std::string_view path, const std::vector<std::string>& lines, Permissions perm) {
    WriteAnew(path, perm, [&](std::FILE* f) { PutLines(f, lines, path); });
}

void AppendLines(std::string_view path, const std::vector<std::string>& lines) {
    std::FILE* f = OpenOrThrow(path, "a", Permissions::Normal);
    try {
        PutLines(f, lines, path);
    } catch (...) {
        std::fclose(f);
        throw;
    }
    CloseOrThrow(f, path);
}

void WriteText(std::string_view path, std::string_view bytes, Permissions perm) {
    WriteAnew(path, perm, [&](std::FILE* f) { PutOrThrow(f, bytes, path); });
}

TextFile::~TextFile() {
    if (f_) std::fclose(f_);
}

void TextFile::AssignFile(std::string_view path) {
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    programPath_ = path;
}

void TextFile::OpenMode(const char* mode, Permissions perm) {
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    f_ = OpenOrThrow(programPath_, mode, perm);
    reading_ = mode[0] == 'r';
}

void TextFile::Rewrite(Permissions perm) { OpenMode("w", perm); }
void TextFile::Append() { OpenMode("a", Permissions::Normal); }
void TextFile::Reset() { OpenMode("r", Permissions::Normal); }

void TextFile::Write(std::string_view text) {
    if (!f_) throw EInOutError(kNotOpen, programPath_);
    if (reading_) throw EInOutError(kNotForOutput, programPath_);
    PutOrThrow(f_, text, programPath_);
}

void TextFile::WriteLn(std::string_view text) {
    Write(text);
    Write("\r\n");
}

std::string TextFile::ReadLn() {
    if (!f_) throw EInOutError(kNotOpen, programPath_);
    if (!reading_) throw EInOutError(kNotForInput, programPath_);
    std::string line;
    int c;
    while ((c = std::fgetc(f_)) != EOF && c != '\n') line.push_back(char(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool TextFile::Eof() {
    if (!f_) throw EInOutError(kNotOpen, programPath_);
    if (!reading_) return true;
    int c = std::fgetc(f_);
    if (c == EOF) return true;
    std::ungetc(c, f_);
    return false;
}

void TextFile::Close() {
    if (!f_) return;
    std::FILE* f = f_;
    f_ = nullptr;
    CloseOrThrow(f, programPath_, !reading_);
}

}  // namespace files
