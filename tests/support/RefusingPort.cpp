#include "tests/support/RefusingPort.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

RefusingPort::RefusingPort(Way way, const std::string& folder) {
  m_bMade = way == Way::NoDevice ? MakeSocketNode(folder) : MakePty(way);
}

RefusingPort::~RefusingPort() {
  if (m_holder >= 0) ::close(m_holder);
  if (m_master >= 0) ::close(m_master);
  if (m_master < 0 && !m_path.empty()) ::unlink(m_path.c_str());  // the socket node
}

bool RefusingPort::MakeSocketNode(const std::string& folder) {
  m_path = folder + "/no-device";
  sockaddr_un address{};
  if (m_path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
  // The node stays when its socket is closed; only the node is wanted.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ::unlink(m_path.c_str());
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

bool RefusingPort::MakePty(Way way) {
  m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128] = {};
  if (m_master < 0 || ::grantpt(m_master) != 0 || ::ptsname_r(m_master, name, sizeof name) != 0) return false;
  m_path = name;
  if (way == Way::Locked) return true;  // a device side that is never unlocked does not open
  if (::unlockpt(m_master) != 0) return false;
  m_holder = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (m_holder < 0) return false;
  if (way == Way::Held) return ::ioctl(m_holder, TIOCEXCL) == 0;
  // The device side at 1200 baud, its speed locked: later settings keep it.
  termios settings{};
  if (::tcgetattr(m_holder, &settings) != 0 || ::cfsetspeed(&settings, B1200) != 0 ||
      ::tcsetattr(m_holder, TCSANOW, &settings) != 0)
    return false;
  termios locked{};
  locked.c_cflag = CBAUD | CBAUDEX;
  locked.c_ispeed = 1;
  locked.c_ospeed = 1;
  return ::ioctl(m_holder, TIOCSLCKTRMIOS, &locked) == 0;
}
