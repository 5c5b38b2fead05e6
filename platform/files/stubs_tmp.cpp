#include "platform/files/file_ops.h"
#include "platform/files/paths.h"
#include "platform/files/text_file.h"
namespace files {
static Side side = Side::Desktop;
void SetSide(Side s) { side = s; }
Side CurrentSide() { return side; }
std::string StartDir() { return {}; }
std::string StartDirText() { return "C:"; }
std::string CurrentDrive() { return "C:"; }
std::string DriveRoot() { return {}; }
std::string DeviceRoot() { return {}; }
std::string DeviceCopyRoot() { return {}; }
std::string AndroidDriveRoot(char) { return {}; }
std::string ShareRoot() { return {}; }
std::string MapPath(std::string_view p) { return std::string(p); }
bool FileExists(std::string_view) { return false; }
bool DirectoryExists(std::string_view) { return false; }
bool CreateDir(std::string_view) { return false; }
bool ForceDirectories(std::string_view) { return false; }
bool RemoveDir(std::string_view) { return false; }
bool RemoveTree(std::string_view, std::string_view) { return false; }
bool DeleteFile(std::string_view) { return false; }
bool RenameFile(std::string_view, std::string_view) { return false; }
bool CopyFile(std::string_view, std::string_view, bool) { return false; }
long long FileSize(std::string_view) { return -1; }
std::optional<std::time_t> FileModified(std::string_view) { return {}; }
std::vector<DirEntry> ListDir(std::string_view) { return {}; }
std::vector<std::string> FindFiles(std::string_view, std::string_view, bool) { return {}; }
bool MatchesMask(std::string_view, std::string_view) { return false; }
bool IsReadOnly(std::string_view) { return false; }
bool SetReadOnly(std::string_view, bool) { return false; }
EInOutError::EInOutError(int code, std::string_view) : std::runtime_error(MessageFor(code)), code_(code) {}
std::string EInOutError::MessageFor(int code) { return "I/O error " + std::to_string(code); }
std::vector<std::string> ReadLines(std::string_view) { return {}; }
std::string ReadAll(std::string_view) { return {}; }
void WriteLines(std::string_view, const std::vector<std::string>&, Permissions) {}
void WriteText(std::string_view, std::string_view, Permissions) {}
void AppendLines(std::string_view, const std::vector<std::string>&) {}
TextFile::~TextFile() {}
void TextFile::AssignFile(std::string_view p) { programPath_ = p; }
void TextFile::Rewrite(Permissions) {}
void TextFile::Append() {}
void TextFile::Reset() {}
void TextFile::Write(std::string_view) {}
void TextFile::WriteLn(std::string_view) {}
std::string TextFile::ReadLn() { return {}; }
bool TextFile::Eof() { return true; }
void TextFile::Close() {}
}
