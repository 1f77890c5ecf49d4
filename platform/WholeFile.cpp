/*
 * Loads a file into a WholeFile, either whole within a size bound or by its last part. Read and
 * ReadEnd both go through Load. Load opens the file without blocking, uses fstat on the open
 * descriptor to check that it is a regular file, then reads it in 64 kB pieces. Each outcome
 * leaves a state, and for Unreadable an errno that Reason turns into message text.
 */
#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WholeFile WholeFile::Read(const std::string& path) { return Load(path, kMaxBytes, false, nullptr); }

WholeFile WholeFile::ReadEnd(const std::string& path, size_t maxBytes, const std::atomic<bool>* pStop) {
  return Load(path, maxBytes, true, pStop);
}

WholeFile WholeFile::Load(const std::string& path, size_t maxBytes, bool fromEnd, const std::atomic<bool>* pStop) {
  WholeFile file;
  // An empty path keeps the default Missing state.
  if (path.empty()) return file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return file;
    file.m_state = State::Unreadable;
    file.m_nError = errno;
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.m_state = State::Unreadable;
    file.m_nError = errno;
  } else if (!S_ISREG(st.st_mode)) {
    file.m_state = State::Unreadable;
    file.m_nError = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  } else if (!fromEnd && static_cast<unsigned long long>(st.st_size) > maxBytes) {
    file.m_state = State::TooBig;
  } else {
    file.m_state = State::Read;
    size_t size = static_cast<size_t>(st.st_size);
    if (fromEnd && size > maxBytes) {
      // Starts at the last maxBytes: a 100-byte file read with maxBytes 30 is read from offset 70,
      // and LeftOut is 70.
      if (::lseek(fd, static_cast<off_t>(size - maxBytes), SEEK_SET) < 0) {
        file.m_state = State::Unreadable;
        file.m_nError = errno;
        ::close(fd);
        return file;
      }
      file.m_nLeftOut = size - maxBytes;
      size = maxBytes;
    }
    file.m_bytes.reserve(size);
    char buffer[65536];
    while (file.m_state == State::Read && !(pStop && pStop->load())) {
      // By its end, the part is read up to the bound and no further.
      const size_t room = fromEnd ? maxBytes - file.m_bytes.size() : sizeof buffer;
      // With maxBytes 0 the room is 0 at once, so nothing is read and the state stays Read. That
      // only shows the file opened and is regular.
      if (room == 0) break;
      const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, room));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.m_state = State::Unreadable;
        file.m_nError = errno;
        file.m_bytes.clear();
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read whole is held to the same bound.
      if (file.m_bytes.size() + static_cast<size_t>(n) > maxBytes) {
        file.m_state = State::TooBig;
        file.m_bytes.clear();
        break;
      }
      file.m_bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // A failed or refused read gives back the memory reserved for the bytes.
  if (file.m_state != State::Read) file.m_bytes.shrink_to_fit();
  return file;
}

std::string WholeFile::Reason() const {
  switch (m_state) {
    case State::Read:
    case State::Missing:
      break;
    case State::Unreadable:
      if (m_nError == ENODEV) return "cannot be read: it is not a regular file";
      return std::string("cannot be read: ") + std::strerror(m_nError);
    case State::TooBig:
      return std::string("is larger than ") + kMaxSizeText + ", far larger than any file of Tyrna's, and was not read";
  }
  return {};
}
