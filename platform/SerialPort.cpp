#include "platform/SerialPort.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

SerialPort::~SerialPort() { Close(); }

SerialPort::SerialPort(SerialPort&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

std::string SerialPort::DevicePathFor(const std::string& portName) {
  if (portName.size() < 4 || std::toupper(static_cast<unsigned char>(portName[0])) != 'C' ||
      std::toupper(static_cast<unsigned char>(portName[1])) != 'O' ||
      std::toupper(static_cast<unsigned char>(portName[2])) != 'M' || portName.size() > 7)
    return portName;
  unsigned long n = 0;
  for (size_t i = 3; i < portName.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(portName[i]))) return portName;
    n = n * 10 + static_cast<unsigned long>(portName[i] - '0');
  }
  if (n == 0) return portName;
  return "/dev/ttyS" + std::to_string(n - 1);
}

namespace {

SerialPort::OpenError OpenErrorOf(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return SerialPort::OpenError::Missing;
    case EACCES:
    case EPERM:
      return SerialPort::OpenError::Denied;
    case EBUSY:
      return SerialPort::OpenError::Busy;
    case EISDIR:
      return SerialPort::OpenError::NotSerial;
    default:
      return SerialPort::OpenError::Other;
  }
}

bool Fail(SerialPort::OpenFailure* pWhy, SerialPort::OpenError error, int nErrno = 0) {
  if (pWhy) *pWhy = {error, nErrno};
  return false;
}

}  // namespace

bool SerialPort::Open(const std::string& path, OpenFailure* pWhy) { return OpenDevice(path, pWhy, false); }

bool SerialPort::Try(const std::string& path, OpenFailure* pWhy) {
  SerialPort port;
  return port.OpenDevice(path, pWhy, true);
}

bool SerialPort::OpenDevice(const std::string& path, OpenFailure* pWhy, bool bTrial) {
  Close();
  if (pWhy) *pWhy = {};
  if (path.empty()) return Fail(pWhy, OpenError::Missing, ENOENT);
  // Non-blocking: neither the open nor a read may wait for the modem lines or for data.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Fail(pWhy, OpenErrorOf(error), error);
  }

  struct stat st {};
  termios tio{};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::tcgetattr(fd, &tio) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(pWhy, OpenError::NotSerial, error);
  }
  // A device that another program holds exclusively is busy also to the superuser, whom the
  // kernel lets open it: taking it would change that program's line settings, and closing would
  // end its hold.
  int held = 0;
  if (::ioctl(fd, TIOCGEXCL, &held) == 0 && held != 0) {
    ::close(fd);
    return Fail(pWhy, OpenError::Busy, EBUSY);
  }
  if (::ioctl(fd, TIOCEXCL) != 0) {
    const int error = errno;
    ::close(fd);
    return Fail(pWhy, OpenError::Other, error);
  }

  const termios before = tio;
  cfmakeraw(&tio);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
  tio.c_iflag |= IGNBRK;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CREAD | CLOCAL;
  // With O_NONBLOCK, VMIN 1 makes an empty read fail with EAGAIN, so a read of 0 bytes means the
  // device hung up.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  termios check{};
  if (::cfsetispeed(&tio, B9600) != 0 || ::cfsetospeed(&tio, B9600) != 0 || ::tcsetattr(fd, TCSANOW, &tio) != 0 ||
      ::tcgetattr(fd, &check) != 0 || ::cfgetispeed(&check) != B9600 || ::cfgetospeed(&check) != B9600 ||
      (check.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS)) != CS8 || (check.c_iflag & (IXON | IXOFF)) != 0 ||
      (check.c_lflag & ICANON) != 0) {
    (void)::tcsetattr(fd, TCSANOW, &before);
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return Fail(pWhy, OpenError::Settings);
  }

  if (bTrial) {
    // It takes the settings: they go back to what they were, for whoever else has the port open.
    (void)::tcsetattr(fd, TCSANOW, &before);
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return true;
  }
  int dtr = TIOCM_DTR;
  (void)::ioctl(fd, TIOCMBIS, &dtr);  // pseudo-terminals and some adapters have no modem lines
  m_fd = fd;
  return true;
}

bool SerialPort::IsOpenOn(const std::string& path) const {
  struct stat held {};
  struct stat named {};
  return m_fd >= 0 && !path.empty() && ::fstat(m_fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
         S_ISCHR(named.st_mode) && named.st_rdev == held.st_rdev;
}

void SerialPort::Close() {
  if (m_fd < 0) return;
  (void)::ioctl(m_fd, TIOCNXCL);  // a device that stays in the kernel (a pseudo-terminal) opens again
  ::close(m_fd);
  m_fd = -1;
}

long SerialPort::Read(uint8_t* buffer, size_t capacity) {
  if (m_fd < 0) return -1;
  if (capacity == 0) return 0;
  for (;;) {
    const ssize_t n = ::read(m_fd, buffer, capacity);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return -1;  // hung up
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

long SerialPort::Write(const uint8_t* bytes, size_t count) {
  if (m_fd < 0) return -1;
  if (count == 0) return 0;
  for (;;) {
    const ssize_t n = ::write(m_fd, bytes, count);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}
