#include "vehicle/faults/DiagnosticsFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"

namespace {

// Held by every write of the file.
std::mutex& FileMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::string DiagnosticsFile::Header() {
  std::string header = "Diagnostic History File\r\n";
  header += "Feel free to add notes to this file, but do not move or delete.\r\n";
  header += "SRC TPE  ID MD COMPONENT                      MODE             MM/DD/YY HH:MM\r\n";
  header += std::string(77, '=') + "\r\n";
  return header;
}

bool DiagnosticsFile::CreateIfMissing(SaveError* pError) {
  // Anything of the name, also a link or a file this user may not write, stays untouched: the
  // notes the user keeps in it are worth more than a header.
  const std::lock_guard lock(FileMutex());
  SaveError error;
  if (CreateFileIfMissing(kFileName, Header(), &error)) return true;
  struct stat st {};
  if (::lstat(kFileName, &st) == 0) return true;
  if (pError) *pError = error;
  return false;
}

bool DiagnosticsFile::CreateAnew(SaveError* pError) {
  const std::lock_guard lock(FileMutex());
  struct stat st {};
  if (::lstat(kFileName, &st) == 0) {
    // Only a history file the program may write (by its effective rights) is replaced.
    if (!S_ISREG(st.st_mode)) {
      if (pError) *pError = SaveError{kFileName, "it is not a file"};
      return false;
    }
    if (::faccessat(AT_FDCWD, kFileName, W_OK, AT_EACCESS) != 0) return SaveError::Record(pError, kFileName, errno);
  }
  return WriteFileAtomically(kFileName, Header(), pError);
}

DiagnosticsFile::Append DiagnosticsFile::AppendLine(std::string_view line, SaveError* pError) {
  std::string bytes(line);
  bytes += "\r\n";
  const std::lock_guard lock(FileMutex());
  if (AppendToExistingFile(kFileName, bytes, pError)) return Append::Written;
  // A link that leads nowhere is there, and refuses.
  struct stat st {};
  return ::lstat(kFileName, &st) != 0 && errno == ENOENT ? Append::Missing : Append::Refused;
}
