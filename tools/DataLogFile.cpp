/*
 * Decides which names and files the data logger may write to, and writes them. The name checks
 * screen typed names, HoldsLog and MayLogInto look at what is on disk, and the writing methods
 * hand the bytes to the platform's file helpers. Each writing method repeats its own name check,
 * and each one that writes into a file already there also repeats the content check first, so a
 * file that has been replaced since an earlier check is still refused.
 */
#include "tools/DataLogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "tools/VDataLog.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/link/RawLogRecorder.h"

std::string DataLogFile::Header(const VDataLog& log) {
  // Only the first PidCount numbers of m_wPids name columns.
  return Header(std::span<const uint16_t>(log.m_wPids.data(), static_cast<size_t>(log.PidCount())));
}

std::string DataLogFile::Header(std::span<const uint16_t> pids) {
  std::string header = "Log File\r\n\"Hr\",\"Min\",\"Sec\",";
  for (const uint16_t number : pids) {
    const VParameter* definition = FindParameter(number);
    // Each field is quoted and followed by a comma, so the line ends with a comma before CR LF;
    // pid 7 without a definition gives the field "7".
    header += "\"" + (definition ? definition->m_strAbbreviation : std::to_string(number)) + "\",";
  }
  return header + "\r\n";
}

std::string DataLogFile::LogFileName(std::string_view typed) {
  // Only the part after the last '/' is lower-cased: "Logs/Log1.TXT" gives "Logs/log1.txt", which
  // already ends in .txt, so nothing more is appended.
  const size_t slash = typed.find_last_of('/');
  const size_t base = slash == std::string_view::npos ? 0 : slash + 1;
  std::string name(typed.substr(0, base));
  name += AsciiLower(typed.substr(base));
  // An empty typed name gives ".txt", which IsNewLogFileName then refuses.
  if (!name.ends_with(kExtension)) name += kExtension;
  return name;
}

bool DataLogFile::IsNewLogFileName(const std::string& name) {
  const std::string_view extension = kExtension;
  // At least one character must come before the extension, and the match ignores case: ".txt"
  // alone fails while "A.TXT" passes.
  if (name.size() <= extension.size() || !EndsWithNoCase(name, extension)) return false;
  // "dir/.txt" names a hidden file without a name of its own.
  return name[name.size() - extension.size() - 1] != '/';
}

bool DataLogFile::IsProgramDataFile(std::string_view typed) {
  // The name is checked both as typed and as it would be saved, so a name that only matches a data
  // file once it is lower-cased and given .txt is refused too.
  return RawLogRecorder::IsProgramDataFile(typed) || RawLogRecorder::IsProgramDataFile(LogFileName(typed));
}

std::string DataLogFile::RefusedName(std::string_view typed) {
  const std::string shown(typed);
  if (IsProgramDataFile(typed))
    return "The data log cannot be written to " + shown + ": that name belongs to one of Tyrna's data files.";
  // Checked on the name as it would be saved: "Logs/" becomes "Logs/.txt", which is refused.
  if (!IsNewLogFileName(LogFileName(typed)))
    return "The data log cannot be written to \"" + shown + "\": that names no file.";
  return {};
}

bool DataLogFile::HoldsLog(const std::string& name) {
  // Non-blocking, so a named pipe in the file's place never stalls the caller.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  char head[16] = {};
  ssize_t n = -1;
  // Only a regular file is read; a folder, device or pipe leaves n at -1 and counts as no log.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    do {
      n = ::read(fd, head, sizeof head);
    } while (n < 0 && errno == EINTR);
  }
  ::close(fd);
  const std::string_view first(kFirstLine);
  // The first line and at least one more byte are needed, so a file holding only "Log File" with
  // no line end is not a log.
  if (n <= static_cast<ssize_t>(first.size())) return false;
  const std::string_view text(head, static_cast<size_t>(n));
  // Either CR or LF may end the first line, so "Log File\r\n" and "Log File\n" both pass, while
  // "Log Files" fails.
  return text.starts_with(first) && (text[first.size()] == '\r' || text[first.size()] == '\n');
}

bool DataLogFile::MayLogInto(const std::string& name) {
  if (!IsLogFileName(name)) return false;
  struct stat st {};
  // lstat does not follow links, so a dangling symbolic link counts as something there. Any
  // failure other than ENOENT also counts as something there, and HoldsLog then decides.
  const bool bNothingThere = ::lstat(name.c_str(), &st) != 0 && errno == ENOENT;
  return bNothingThere || HoldsLog(name);
}

std::string DataLogFile::RefusedLog(const std::string& name) {
  if (std::string refused = RefusedName(name); !refused.empty()) return refused;
  if (MayLogInto(name)) return {};
  return "The data log cannot be written to " + name + ": that file is not a data log, and it is left as it is.";
}

bool DataLogFile::IsLogFileName(const std::string& name) {
  return IsNewLogFileName(name) && !RawLogRecorder::IsProgramDataFile(name);
}

namespace {

// Why rows may not go into name, for SaveError: not a log's name, or a file that is no log.
constexpr const char* kNotALogName = "that name is not a data log's";
constexpr const char* kNotALog = "the file there is not a data log";

// What the regular file at name needs before a row, so the row starts a line of its own: nothing
// when it is empty or ends with a line end, the "\n" of a CR LF cut after its CR, else CR LF.
std::string LineEndBefore(const std::string& name) {
  // A file that cannot be opened, is not regular or is empty keeps last at '\n' and so needs
  // nothing before the row.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  struct stat st {};
  char last = '\n';
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    ssize_t n;
    do {
      // Reads only the last byte, at offset size - 1; a failed or short read falls back to needing
      // nothing.
      n = ::pread(fd, &last, 1, st.st_size - 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1) last = '\n';
  }
  ::close(fd);
  if (last == '\n') return {};
  // A trailing CR is a CR LF cut after its CR, so only LF is added; any other last byte gets a
  // full CR LF.
  return last == '\r' ? "\n" : "\r\n";
}

}  // namespace

bool DataLogFile::CreateIfMissing(const VDataLog& log, SaveError* pError) {
  const std::string& name = log.m_strFileName;
  if (!IsLogFileName(name)) {
    if (pError) *pError = SaveError{name, kNotALogName};
    return false;
  }
  return CreateFileIfMissing(name, Header(log), pError);
}

bool DataLogFile::ReadyForRows(const VDataLog& log, SaveError* pError) {
  const std::string& name = log.m_strFileName;
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0)
    return errno == ENOENT ? CreateIfMissing(log, pError) : SaveError::Record(pError, name, errno);
  // Something exists here. The error says whether the name is wrong or the file is no log, and
  // IsLogFileName picks which.
  if (!IsLogFileName(name) || !HoldsLog(name)) {
    if (pError) *pError = SaveError{name, IsLogFileName(name) ? kNotALog : kNotALogName};
    return false;
  }
  // Opened for appending and closed at once: a read-only file or folder says so now.
  const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return SaveError::Record(pError, name, errno);
  ::close(fd);
  return true;
}

bool DataLogFile::Recreate(const std::string& name, std::span<const uint16_t> pids, SaveError* pError) {
  if (!IsLogFileName(name)) {
    if (pError) *pError = SaveError{name, kNotALogName};
    return false;
  }
  // The new file holds the header only, with no rows.
  return WriteFileAtomically(name, Header(pids), pError);
}

bool DataLogFile::AppendRow(const std::string& name, const std::string& row, SaveError* pError) {
  if (!IsLogFileName(name) || !HoldsLog(name)) {
    struct stat st {};
    // A missing file is reported as ENOENT rather than as "no log", and this method never creates
    // the file.
    const bool missing = ::lstat(name.c_str(), &st) != 0 && errno == ENOENT;
    if (missing) return SaveError::Record(pError, name, ENOENT);
    if (pError) *pError = SaveError{name, IsLogFileName(name) ? kNotALog : kNotALogName};
    return false;
  }
  // The line end depends on the file's last byte at this moment: a file ending in "3\r" gets "\n",
  // then the row, then CR LF.
  return AppendToExistingFile(name, LineEndBefore(name) + row + "\r\n", pError);
}
