/*
 * Makes a loopback TCP listener with a backlog of zero that never accepts, then fills its queue
 * with nonblocking connects until one stays pending. ClosedPort gets a free port by binding and
 * closes the socket without listening.
 */
#include "tests/support/StalledListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback() {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

}  // namespace

StalledListener::StalledListener() {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback();
  socklen_t length = sizeof a;
  // Binding to port 0 lets the kernel choose, and getsockname reads the choice back into a; on any
  // failure m_port stays 0 and m_bStalled false.
  if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 0) != 0 ||
      ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
    return;
  m_port = ntohs(a.sin_port);
  // Connect until one stays pending: the listen queue is then full and drops further attempts.
  for (int i = 0; i < 16 && !m_bStalled; ++i) {
    const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (c < 0) break;
    // Kept before connecting, so the destructor closes every client socket whatever its connect
    // did.
    m_clients.push_back(c);
    // A connect that completes at once, or fails other than with EINPROGRESS, tries again; only a
    // pending one is polled.
    if (::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 || errno != EINPROGRESS) continue;
    pollfd p{c, POLLOUT, 0};
    // poll returning 0 means no POLLOUT within 100 ms: the handshake is stuck in the full queue.
    m_bStalled = ::poll(&p, 1, 100) == 0;
  }
}

StalledListener::~StalledListener() {
  for (const int c : m_clients) ::close(c);
  if (m_fd >= 0) ::close(m_fd);
}

uint16_t StalledListener::ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = Loopback();
  socklen_t length = sizeof a;
  uint16_t port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}
