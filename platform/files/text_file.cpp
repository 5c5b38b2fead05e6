#include "platform/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/change_hook.h"
#include "platform/files/disk.h"

namespace files {

namespace {

constexpr int kFileNotFound = 2, kInvalidFilename = 3, kAccessDenied = 5, kWriteFault = 29, kReadFault = 30,
              kReadPastEnd = 100, kDiskFull = 101, kNotOpen = 103, kNotForInput = 104, kNotForOutput = 105;

int CodeOfErrno(int e, const std::string& mapped) {
    switch (e) {
        case ENOENT: {
            // A missing folder on the way is told as an invalid name, not as a missing file.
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
        // The disk failed (Windows' read and write faults): not a denied access, which EIO's number is there.
        case EIO: return kReadFault;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return kAccessDenied;
        default: return e > 0 ? e : kAccessDenied;
    }
}

int WriteFailure() {
    if (errno == EIO) return kWriteFault;
    return CodeOfErrno(errno, std::string());
}

// Opens a file of this machine; for writing, tells the hook and the observer first. -1 with the code set
// when it cannot be opened (a folder is refused).
int OpenFd(const std::string& mapped, char mode, Permissions perm, int& code, bool& made) {
    made = false;
    if (mapped.empty()) {
        code = kInvalidFilename;  // a drive that is not there
        return -1;
    }
    int flags = O_CLOEXEC;
    const bool write = mode != 'r';
    if (mode == 'w') flags |= O_WRONLY | O_CREAT | O_TRUNC;
    else if (mode == 'a') flags |= O_WRONLY | O_CREAT | O_APPEND;
    else flags |= O_RDONLY;
    mode_t create = perm == Permissions::OwnerOnly ? 0600 : 0666;
    bool existed = true;
    if (write) {
        BeforeChange(mode == 'a' ? "append" : "write", mapped);
        existed = disk::Opening(mapped, mode == 'w');
    }
    int fd = disk::Open(mapped, flags, create);
    if (fd < 0) {
        code = CodeOfErrno(errno, mapped);
        return -1;
    }
    if (write) disk::Made(mapped, existed);
    made = !existed;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        code = kAccessDenied;
        return -1;
    }
    // An existing file keeps its old mode on open; a password file must not stay readable by others.
    if (write && perm == Permissions::OwnerOnly) ::fchmod(fd, 0600);
    return fd;
}

}  // namespace

// A file open for reading, read through the file layer in blocks: a read the disk refuses is an error,
// never taken for the end of the file (the rest of a settings file lost without a word).
class Input {
public:
    explicit Input(std::string_view path) : path_(path), mapped_(MapPath(path)) {
        int code = 0;
        bool made = false;
        fd_ = OpenFd(mapped_, 'r', Permissions::Normal, code, made);
        if (fd_ < 0) throw EInOutError(code, path_);
    }
    ~Input() {
        if (fd_ >= 0) ::close(fd_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The next byte, -1 at the end.
    int Get() {
        if (pos_ == len_ && !Fill()) return -1;
        return static_cast<unsigned char>(buf_[pos_++]);
    }
    bool AtEnd() { return pos_ == len_ && !Fill(); }
    std::string Rest() {
        std::string all(buf_ + pos_, len_ - pos_);
        pos_ = len_;
        while (Fill()) {
            all.append(buf_, len_);
            pos_ = len_;
        }
        return all;
    }

private:
    bool Fill() {
        const ssize_t n = disk::Read(fd_, mapped_, buf_, sizeof buf_);
        if (n < 0) throw EInOutError(CodeOfErrno(errno, std::string()), path_);
        pos_ = 0;
        len_ = static_cast<size_t>(n);
        return n > 0;
    }

    std::string path_, mapped_;
    int fd_ = -1;
    char buf_[65536];
    size_t pos_ = 0, len_ = 0;
};


// A file open for writing. The bytes gather here and reach the file through the file layer's one write,
// so that a harness sees each write and the sync where it sees the layer's other changes. Closing makes
// the file lasting: its bytes synced, and the name of a file this open made synced in its folder.
class Output {
public:
    Output(std::string mapped, std::string_view path, char mode, Permissions perm)
        : mapped_(std::move(mapped)), path_(path) {
        int code = 0;
        fd_ = OpenFd(mapped_, mode, perm, code, made_);
        if (fd_ < 0) throw EInOutError(code, path_);
        struct stat st;
        if (mode == 'a' && fstat(fd_, &st) == 0) offset_ = st.st_size;
    }
    ~Output() {
        if (fd_ >= 0) ::close(fd_);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    int Fd() const { return fd_; }
    void Put(std::string_view bytes) {
        buf_.append(bytes);
        if (buf_.size() >= kBlock) Flush();
    }
    void Close() {
        BeforeChange("close", mapped_);
        const int fd = fd_;
        fd_ = -1;
        try {
            Flush(fd);
            if (!disk::Sync(fd, mapped_)) throw EInOutError(WriteFailure(), path_);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0) throw EInOutError(WriteFailure(), path_);
        if (made_ && !disk::SyncFolder(disk::FolderOf(mapped_)))
            throw EInOutError::KeptWith(EInOutError(WriteFailure(), path_));
    }
    // Closed as it is, for a file given up.
    void Abandon() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    static constexpr size_t kBlock = 65536;
    void Flush() { Flush(fd_); }
    void Flush(int fd) {
        if (buf_.empty()) return;
        if (!disk::Write(fd, mapped_, buf_.data(), buf_.size(), offset_)) throw EInOutError(WriteFailure(), path_);
        offset_ += static_cast<long long>(buf_.size());
        buf_.clear();
    }

    std::string mapped_, path_;
    int fd_ = -1;
    bool made_ = false;
    long long offset_ = 0;
    std::string buf_;
};

namespace {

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

}  // namespace

// A whole file rewritten goes to a name of its own beside the file and takes the file's place by a rename,
// so that a program that dies while writing leaves the old file as it was, never one cut short. A device,
// a link or a file that cannot be written is written (or refused) in place, as before.
class Replacement {
public:
    // A file appended to in place: Close only closes it.
    Replacement() = default;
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
    std::unique_ptr<Output> Open(Permissions perm) {
        auto out = std::make_unique<Output>(written_, path_, 'w', perm);
        // The old file's mode stays, as it did when the file was opened in place.
        if (aside_ && mode_ && perm != Permissions::OwnerOnly) ::fchmod(out->Fd(), mode_);
        return out;
    }
    // The new bytes on the disk first, then the name: a power cut keeps the old file or the whole new one.
    void Close(Output& out) {
        try {
            out.Close();
        } catch (const EInOutError& e) {
            Drop();
            // Written aside, the new bytes are gone with the name beside the file: nothing of them was kept.
            if (aside_) throw EInOutError(e.ErrorCode(), e.Path());
            throw;
        } catch (...) {
            Drop();
            throw;
        }
        if (!aside_) return;
        BeforeChange("rename", written_, target_);
        if (diskObserver) diskObserver->Renaming(written_, target_);
        if (!disk::Rename(written_, target_)) {
            const int e = errno;
            Drop();
            throw EInOutError(CodeOfErrno(e, target_), path_);
        }
        if (!disk::SyncFolder(disk::FolderOf(target_))) throw EInOutError::KeptWith(EInOutError(WriteFailure(), path_));
    }
    void Abandon(Output& out) {
        out.Abandon();
        Drop();
    }

private:
    void Drop() {
        if (!aside_) return;
        if (diskObserver) diskObserver->Removing(written_);
        disk::Unlink(written_);
    }

    std::string path_, target_, written_;
    bool aside_ = false;
    mode_t mode_ = 0;
};

namespace {

void PutLines(Output& out, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        out.Put(l);
        out.Put("\r\n");
    }
}

// The whole file written anew by put, through a Replacement.
template <class Put>
void WriteAnew(std::string_view path, Permissions perm, Put put) {
    Replacement r(path);
    std::unique_ptr<Output> out = r.Open(perm);
    try {
        put(*out);
    } catch (...) {
        r.Abandon(*out);
        throw;
    }
    r.Close(*out);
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

EInOutError EInOutError::OfErrno(std::string_view path) { return EInOutError(WriteFailure(), path); }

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

std::string ReadAll(std::string_view path) { return Input(path).Rest(); }

std::vector<std::string> ReadLines(std::string_view path) {
    std::vector<std::string> out;
    SplitLines(ReadAll(path), out);
    return out;
}

void WriteLines(std::string_view path, const std::vector<std::string>& lines, Permissions perm) {
    WriteAnew(path, perm, [&](Output& out) { PutLines(out, lines); });
}

void AppendLines(std::string_view path, const std::vector<std::string>& lines) {
    Output out(MapPath(path), path, 'a', Permissions::Normal);
    PutLines(out, lines);
    out.Close();
}

void WriteText(std::string_view path, std::string_view bytes, Permissions perm) {
    WriteAnew(path, perm, [&](Output& out) { out.Put(bytes); });
}

TextFile::TextFile() = default;

TextFile::TextFile(std::string_view path) { AssignFile(path); }

TextFile::~TextFile() { Drop(); }

// What is open goes: a file written keeps what was put into it, as a close would leave it; one whose
// write failed is given up, its old bytes left as they were.
void TextFile::Drop() {
    in_.reset();
    if (out_) {
        try {
            if (failed_) replacement_->Abandon(*out_);
            else replacement_->Close(*out_);
        } catch (const EInOutError&) {
        }
        out_.reset();
        replacement_.reset();
    }
}

void TextFile::AssignFile(std::string_view path) {
    Drop();
    programPath_ = path;
}

void TextFile::OpenMode(const char* mode, Permissions perm) {
    Drop();
    failed_ = false;
    if (mode[0] == 'r') {
        in_ = std::make_unique<Input>(programPath_);
    } else if (mode[0] == 'w') {
        // Written anew beside the file and put in its place at Close: a write the disk refuses halfway
        // leaves the file as it was, never empty or cut short.
        replacement_ = std::make_unique<Replacement>(programPath_);
        out_ = replacement_->Open(perm);
    } else {
        replacement_ = std::make_unique<Replacement>();
        out_ = std::make_unique<Output>(MapPath(programPath_), programPath_, mode[0], perm);
    }
    reading_ = mode[0] == 'r';
}

void TextFile::Rewrite(Permissions perm) { OpenMode("w", perm); }
void TextFile::Append() { OpenMode("a", Permissions::Normal); }
void TextFile::Reset() { OpenMode("r", Permissions::Normal); }

void TextFile::Write(std::string_view text) {
    if (!IsOpen()) throw EInOutError(kNotOpen, programPath_);
    if (reading_) throw EInOutError(kNotForOutput, programPath_);
    try {
        out_->Put(text);
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void TextFile::WriteLn(std::string_view text) {
    Write(text);
    Write("\r\n");
}

std::string TextFile::ReadLn() {
    if (!IsOpen()) throw EInOutError(kNotOpen, programPath_);
    if (!reading_) throw EInOutError(kNotForInput, programPath_);
    std::string line;
    int c;
    while ((c = in_->Get()) >= 0 && c != '\n') line.push_back(char(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool TextFile::Eof() {
    if (!IsOpen()) throw EInOutError(kNotOpen, programPath_);
    if (!reading_) return true;
    return in_->AtEnd();
}

void TextFile::Close() {
    in_.reset();
    if (out_) {
        std::unique_ptr<Output> out = std::move(out_);
        std::unique_ptr<Replacement> r = std::move(replacement_);
        // A write that failed has raised already: the file is given up, the old one stays.
        if (failed_) r->Abandon(*out);
        else r->Close(*out);
    }
}

}  // namespace files
