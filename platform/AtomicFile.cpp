#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include "platform/KeptFiles.h"

namespace {

// A file kept in place (one the program could not read) is never written over: false, with errno
// saying why, for a save that would.
bool RefusedAsKept(const std::string& path) {
  int error = 0;
  if (!KeptFiles::IsKeptInPlace(path, &error)) return false;
  errno = error;
  return true;
}

// Creates the backup/ folder of the working folder when it is missing.
bool EnsureBackupFolder() {
  struct stat st {};
  if (::stat("backup", &st) == 0) return S_ISDIR(st.st_mode);
  return ::mkdir("backup", 0755) == 0 || errno == EEXIST;
}

// A save's temporary file: this prefix and the six characters mkstemp fills in.
constexpr std::string_view kTemporaryPrefix = ".tyrna-save-";
constexpr size_t kTemporarySuffixLength = 6;

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

namespace {

// Writes bytes to a new temporary file in path's folder and flushes it to the disk. Its name, or
// empty when a step failed (nothing is then left behind).
std::string WriteTemporaryBeside(const std::string& path, std::string_view bytes) {
  std::string tmpl = FolderOf(path) + "/" + std::string(kTemporaryPrefix) + std::string(kTemporarySuffixLength, 'X');
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {};
  // mkstemp makes the file 0600; saved files are ordinary user files.
  ::fchmod(fd, 0644);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) return tmpl;
  ::unlink(tmpl.c_str());
  return {};
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty() || RefusedAsKept(path)) return false;
  const std::string temporary = WriteTemporaryBeside(path, bytes);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

std::string PrintXml(const tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating zero.
  return std::string(printer.CStr(), printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0);
}

bool CreateFileIfMissing(const std::string& path, std::string_view bytes) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) == 0) return false;
  const std::string temporary = WriteTemporaryBeside(path, bytes);
  if (temporary.empty()) return false;
  // A hard link takes the name only while nothing has it, in one step: a file made meanwhile by
  // anyone else is never replaced, and the new file appears whole.
  bool ok = ::link(temporary.c_str(), path.c_str()) == 0;
  const int linkError = ok ? 0 : errno;
  ::unlink(temporary.c_str());
  if (ok || linkError == EEXIST) return ok;
  if (linkError != EPERM && linkError != EOPNOTSUPP) return false;
  // A file system without hard links: the name is taken exclusively and then written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return false;
  ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

std::string BackupPathFor(const std::string& name) {
  std::string base = name;
  const auto slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") base = "unnamed";
  return "backup/" + base;
}

bool SaveWithBackup(const std::string& path, std::string_view bytes) {
  // A file kept in place is not saved at all: its copy would hold changes the file never gets.
  if (RefusedAsKept(path)) return false;
  const bool first = WriteFileAtomically(path, bytes);
  const bool second = EnsureBackupFolder() && WriteFileAtomically(BackupPathFor(path), bytes);
  return first && second;
}

bool SaveXmlWithBackup(const tinyxml2::XMLDocument& doc, const std::string& path) {
  return SaveWithBackup(path, PrintXml(doc));
}

namespace {

// A hard link to path under a fresh temporary name beside it, so the file can be put back after
// its name was given to a new one. Empty when path names no file or the link cannot be made.
std::string KeepAside(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string name = FolderOf(path) + "/" + std::string(kTemporaryPrefix) + std::string(kTemporarySuffixLength, 'X');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    ::unlink(name.c_str());
    if (::link(path.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace

bool SaveBothOrNeither(const std::string& path, std::string_view bytes) {
  if (path.empty() || RefusedAsKept(path) || RefusedAsKept(BackupPathFor(path)) || !EnsureBackupFolder()) return false;
  const std::string copyPath = BackupPathFor(path);
  const std::string newFile = WriteTemporaryBeside(path, bytes);
  const std::string newCopy = newFile.empty() ? std::string() : WriteTemporaryBeside(copyPath, bytes);
  if (newFile.empty() || newCopy.empty()) {
    if (!newFile.empty()) ::unlink(newFile.c_str());
    return false;
  }
  struct stat st {};
  const bool hadFile = ::lstat(path.c_str(), &st) == 0;
  const std::string kept = hadFile ? KeepAside(path) : std::string();
  if (hadFile && kept.empty()) {
    // Without a way back the file is not touched.
    ::unlink(newFile.c_str());
    ::unlink(newCopy.c_str());
    return false;
  }
  if (::rename(newFile.c_str(), path.c_str()) != 0) {
    ::unlink(newFile.c_str());
    ::unlink(newCopy.c_str());
    if (!kept.empty()) ::unlink(kept.c_str());
    return false;
  }
  if (::rename(newCopy.c_str(), copyPath.c_str()) != 0) {
    ::unlink(newCopy.c_str());
    if (kept.empty())
      ::unlink(path.c_str());
    else
      ::rename(kept.c_str(), path.c_str());
    return false;
  }
  if (!kept.empty()) ::unlink(kept.c_str());
  return true;
}

bool SaveXmlBothOrNeither(const tinyxml2::XMLDocument& doc, const std::string& path) {
  return SaveBothOrNeither(path, PrintXml(doc));
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() != kTemporaryPrefix.size() + kTemporarySuffixLength || !name.starts_with(kTemporaryPrefix))
      continue;
    const std::string path = folder + "/" + std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}
