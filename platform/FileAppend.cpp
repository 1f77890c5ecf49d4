#include "platform/FileAppend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool AppendToExistingFile(const std::string& path, std::string_view bytes) {
  // Non-blocking, so a named pipe in the file's place never stalls the caller; no O_CREAT.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && !bytes.empty()) {
    ssize_t n;
    do {
      n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(bytes.size())) {
      // Part of the line went (a full disk): cut the file back to where it ended.
      if (n > 0) (void)::ftruncate(fd, st.st_size);
      ok = false;
    }
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}
