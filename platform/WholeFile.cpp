#include "platform/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

WholeFile WholeFile::Read(const std::string& path) {
  WholeFile file;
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
  } else if (static_cast<unsigned long long>(st.st_size) > kMaxBytes) {
    file.m_state = State::TooBig;
  } else {
    file.m_state = State::Read;
    file.m_bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    while (true) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.m_state = State::Unreadable;
        file.m_nError = errno;
        file.m_bytes.clear();
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is held to the same bound.
      if (file.m_bytes.size() + static_cast<size_t>(n) > kMaxBytes) {
        file.m_state = State::TooBig;
        file.m_bytes.clear();
        break;
      }
      file.m_bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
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
