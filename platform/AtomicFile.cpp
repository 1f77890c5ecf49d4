#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include "platform/KeptFiles.h"

namespace {

// A file kept in place (one the program could not read) is never written over: true, with
// *pError saying why, for a save that would.
bool RefusedAsKept(const std::string& path, SaveError* pError) {
  const std::optional<SaveError> refusal = KeptFiles::Refusal(path);
  if (!refusal) return false;
  if (pError) *pError = *refusal;
  return true;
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

// Creates the folder of a copy (backup/ of the working folder, or one beside a file elsewhere)
// when it is missing; only that folder, never the ones above it. When there is none and none can
// be made, *pError names copyPath, the copy that cannot be written.
bool EnsureCopyFolder(SaveError* pError, const std::string& copyPath) {
  const std::string folder = FolderOf(copyPath);
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) || SaveError::Record(pError, copyPath, ENOTDIR);
  if (::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST) return true;
  return SaveError::Record(pError, copyPath, errno);
}

// False with errno set when the bytes could not all be written.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Writes, flushes and closes fd: 0, or the errno of the first step that failed.
int WriteFlushClose(int fd, std::string_view bytes) {
  int error = 0;
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

namespace {

// Writes bytes to a new temporary file in path's folder and flushes it to the disk. Its name, or
// empty when a step failed (nothing is then left behind; *pError says why, naming path).
std::string WriteTemporaryBeside(const std::string& path, std::string_view bytes, SaveError* pError) {
  std::string tmpl = FolderOf(path) + "/" + std::string(kTemporaryPrefix) + std::string(kTemporarySuffixLength, 'X');
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) {
    SaveError::Record(pError, path, errno);
    return {};
  }
  // mkstemp makes the file 0600; saved files are ordinary user files.
  ::fchmod(fd, 0644);
  const int error = WriteFlushClose(fd, bytes);
  if (error == 0) return tmpl;
  ::unlink(tmpl.c_str());
  SaveError::Record(pError, path, error);
  return {};
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, SaveError* pError) {
  if (path.empty()) return SaveError::Record(pError, path, ENOENT);
  if (RefusedAsKept(path, pError)) return false;
  const std::string temporary = WriteTemporaryBeside(path, bytes, pError);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
  const int error = errno;
  ::unlink(temporary.c_str());
  return SaveError::Record(pError, path, error);
}

std::string PrintXml(const tinyxml2::XMLDocument& doc) {
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating zero.
  return std::string(printer.CStr(), printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0);
}

bool CreateFileIfMissing(const std::string& path, std::string_view bytes, SaveError* pError) {
  struct stat st {};
  if (path.empty()) return SaveError::Record(pError, path, ENOENT);
  if (::lstat(path.c_str(), &st) == 0) return SaveError::Record(pError, path, EEXIST);
  const std::string temporary = WriteTemporaryBeside(path, bytes, pError);
  if (temporary.empty()) return false;
  // A hard link takes the name only while nothing has it, in one step: a file made meanwhile by
  // anyone else is never replaced, and the new file appears whole.
  const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
  const int linkError = linked ? 0 : errno;
  ::unlink(temporary.c_str());
  if (linked) return true;
  if (linkError != EPERM && linkError != EOPNOTSUPP) return SaveError::Record(pError, path, linkError);
  // A file system without hard links: the name is taken exclusively and then written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return SaveError::Record(pError, path, errno);
  const int error = WriteFlushClose(fd, bytes);
  if (error == 0) return true;
  ::unlink(path.c_str());
  return SaveError::Record(pError, path, error);
}

std::string BackupPathFor(const std::string& name) {
  std::string base = name;
  const auto slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") base = "unnamed";
  return "backup/" + base;
}

bool SaveWithCopy(const std::string& path, const std::string& copyPath, std::string_view bytes, SaveError* pFileError,
                  SaveError* pCopyError) {
  // A file kept in place is not saved at all: its copy would hold changes the file never gets.
  if (RefusedAsKept(path, pFileError)) return false;
  const bool first = WriteFileAtomically(path, bytes, pFileError);
  const bool second = EnsureCopyFolder(pCopyError, copyPath) && WriteFileAtomically(copyPath, bytes, pCopyError);
  return first && second;
}

bool SaveWithBackup(const std::string& path, std::string_view bytes, SaveError* pError) {
  SaveError fileError, copyError;
  const bool both = SaveWithCopy(path, BackupPathFor(path), bytes, &fileError, &copyError);
  if (pError && !both) *pError = fileError.reason.empty() ? copyError : fileError;
  return both;
}

bool SaveXmlWithBackup(const tinyxml2::XMLDocument& doc, const std::string& path, SaveError* pError) {
  return SaveWithBackup(path, PrintXml(doc), pError);
}

namespace {

// A hard link to path under a fresh temporary name beside it, so the file can be put back after
// its name was given to a new one. Empty, with errno set, when path names no file or the link
// cannot be made.
std::string KeepAside(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return {};
  }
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

bool SaveBothOrNeither(const std::string& path, std::string_view bytes, SaveError* pError) {
  if (path.empty()) return SaveError::Record(pError, path, ENOENT);
  if (RefusedAsKept(path, pError) || RefusedAsKept(BackupPathFor(path), pError)) return false;
  const std::string copyPath = BackupPathFor(path);
  if (!EnsureCopyFolder(pError, copyPath)) return false;
  const std::string newFile = WriteTemporaryBeside(path, bytes, pError);
  const std::string newCopy = newFile.empty() ? std::string() : WriteTemporaryBeside(copyPath, bytes, pError);
  if (newFile.empty() || newCopy.empty()) {
    if (!newFile.empty()) ::unlink(newFile.c_str());
    return false;
  }
  struct stat st {};
  const bool hadFile = ::lstat(path.c_str(), &st) == 0;
  const std::string kept = hadFile ? KeepAside(path) : std::string();
  if (hadFile && kept.empty()) {
    // Without a way back the file is not touched.
    const int error = errno;
    ::unlink(newFile.c_str());
    ::unlink(newCopy.c_str());
    return SaveError::Record(pError, path, error);
  }
  if (::rename(newFile.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(newFile.c_str());
    ::unlink(newCopy.c_str());
    if (!kept.empty()) ::unlink(kept.c_str());
    return SaveError::Record(pError, path, error);
  }
  if (::rename(newCopy.c_str(), copyPath.c_str()) != 0) {
    const int error = errno;
    ::unlink(newCopy.c_str());
    if (kept.empty())
      ::unlink(path.c_str());
    else
      ::rename(kept.c_str(), path.c_str());
    return SaveError::Record(pError, copyPath, error);
  }
  if (!kept.empty()) ::unlink(kept.c_str());
  return true;
}

bool SaveXmlBothOrNeither(const tinyxml2::XMLDocument& doc, const std::string& path, SaveError* pError) {
  return SaveBothOrNeither(path, PrintXml(doc), pError);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string AbsolutePathOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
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
