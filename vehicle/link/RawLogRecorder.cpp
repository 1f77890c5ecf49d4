#include "vehicle/link/RawLogRecorder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/AsciiText.h"
#include "platform/UserInterface.h"

std::atomic<bool> g_bRawLogActive{false};
std::string g_strRawLogFileName;
RawLogRecorder g_rawLog(g_bRawLogActive);

namespace {

constexpr std::string_view kExtension = ".tyr";

// Where the last part of a path begins.
size_t BaseNameStart(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

RawLogRecorder::RawLogRecorder(std::atomic<bool>& active) : m_active(active) {}

RawLogRecorder::~RawLogRecorder() {
  m_active.store(false);
  std::lock_guard lock(m_fileMutex);
  if (m_nFile >= 0) ::close(m_nFile);
}

std::string RawLogRecorder::RecordingName(std::string_view typed) {
  const size_t base = BaseNameStart(typed);
  std::string name(typed.substr(0, base));
  name += AsciiLower(typed.substr(base));
  if (!EndsWithNoCase(name, kExtension)) name += kExtension;
  return name;
}

bool RawLogRecorder::IsProgramDataFile(std::string_view path) {
  static constexpr std::array<std::string_view, 8> kDataFiles = {
      "paramdata.xml", "settings.xml", "odometer.xml",  "maintenance.tyr",
      "alarmdata.xml", "messages.xml", "tire-data.xml", "diagnostics.txt",
  };
  // Screens, the trip files of the odometers and tank minders, and the odometers' trip histories.
  static constexpr std::array<std::string_view, 3> kDataExtensions = {".scr.xml", ".trp.xml", ".trp.txt"};
  const std::string name = AsciiLower(path.substr(BaseNameStart(path)));
  return std::any_of(kDataExtensions.begin(), kDataExtensions.end(),
                     [&name](std::string_view extension) { return EndsWithNoCase(name, extension); }) ||
         std::find(kDataFiles.begin(), kDataFiles.end(), name) != kDataFiles.end();
}

RawLogRecorder::StartResult RawLogRecorder::Start(std::string_view typed) {
  std::unique_lock lock(m_fileMutex);
  if (m_nFile >= 0) return StartResult::AlreadyRecording;

  const std::string name = RecordingName(typed);
  // The typed name counts too: "Settings.xml" plainly means the settings file.
  if (IsProgramDataFile(typed) || IsProgramDataFile(name)) {
    lock.unlock();  // the message box may take its time
    const std::string refused = IsProgramDataFile(typed) ? std::string(typed) : name;
    ShowMessageBox("The raw log cannot be written to " + refused +
                       ": that name belongs to one of Tyrna's data files.\nChoose another file name.",
                   "Tyrna", MB_OK | MB_ICONWARNING);
    return StartResult::RefusedDataFile;
  }

  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return StartResult::CreateFailed;
  m_nFile = fd;
  m_strFileName = name;
  const std::string header = "Raw Log Recording Started: " + FormatStamp(std::time(nullptr)) + "\r\n";
  WriteAll(header.data(), header.size(), nullptr, 0);
  m_active.store(true);
  return StartResult::Started;
}

void RawLogRecorder::Stop() {
  // A poll that has not tested the flag yet writes nothing; one that is writing holds the lock.
  m_active.store(false);
  std::lock_guard lock(m_fileMutex);
  if (m_nFile >= 0) ::close(m_nFile);
  m_nFile = -1;
  m_strFileName.clear();
}

std::string RawLogRecorder::FileName() const {
  std::lock_guard lock(m_fileMutex);
  return m_strFileName;
}

void RawLogRecorder::Append(const uint8_t* bytes, size_t count) {
  if (count == 0 || !m_active.load()) return;
  const std::string stamp = FormatStamp(std::time(nullptr)) + " ";
  std::lock_guard lock(m_fileMutex);
  if (m_nFile < 0) return;  // stopped while this poll waited for the lock
  WriteAll(stamp.data(), stamp.size(), bytes, count);
}

std::string RawLogRecorder::FormatStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  // Written out, not the locale's time format: the file reads the same under every locale.
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d.%H:%M:%S", &local);
  return std::string(text, n);
}

bool RawLogRecorder::WriteAll(const char* first, size_t firstCount, const uint8_t* second, size_t secondCount) {
  iovec parts[2] = {{const_cast<char*>(first), firstCount}, {const_cast<uint8_t*>(second), secondCount}};
  iovec* part = parts;
  int left = secondCount > 0 ? 2 : 1;
  while (left > 0) {
    const ssize_t n = ::writev(m_nFile, part, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;  // a full disk: the log loses this read, recording goes on
    }
    if (n == 0) return false;
    size_t written = static_cast<size_t>(n);
    while (left > 0 && written >= part->iov_len) {
      written -= part->iov_len;
      ++part;
      --left;
    }
    if (left > 0) {
      part->iov_base = static_cast<char*>(part->iov_base) + written;
      part->iov_len -= written;
    }
  }
  return true;
}
