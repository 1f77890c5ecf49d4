#include "platform/FileAppend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool AppendToExistingFile(const std::string& path, std::string_view bytes, SaveError* pError) {
  // Non-blocking, so a named pipe in the file's place never stalls the caller; no O_CREAT.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return SaveError::Record(pError, path, errno);
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (!S_ISREG(st.st_mode))
    error = EINVAL;
  if (error == 0 && !bytes.empty()) {
    ssize_t n;
    do {
      n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(bytes.size())) {
      // Part of the line went (a full disk): cut the file back to where it ended.
      error = n < 0 ? errno : ENOSPC;
      if (n > 0) (void)::ftruncate(fd, st.st_size);
    }
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error == 0 || SaveError::Record(pError, path, error);
}
