#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TcpClient::~TcpClient() { Close(); }

TcpClient::TcpClient(TcpClient&& other) noexcept : m_fd(other.m_fd), m_bConnected(other.m_bConnected) {
  other.m_fd = -1;
  other.m_bConnected = false;
}

TcpClient& TcpClient::operator=(TcpClient&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.m_fd;
    m_bConnected = other.m_bConnected;
    other.m_fd = -1;
    other.m_bConnected = false;
  }
  return *this;
}

std::optional<uint32_t> TcpClient::ResolveWithSystem(const std::string& host) {
  if (host.empty()) return std::nullopt;
  in_addr dotted{};
  if (::inet_aton(host.c_str(), &dotted) != 0) return dotted.s_addr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<uint32_t> address;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr) {
      address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
      break;
    }
  }
  ::freeaddrinfo(found);
  return address;
}

bool TcpClient::CreateSocket() {
  Close();
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  return m_fd >= 0;
}

bool TcpClient::Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout,
                        const std::atomic<bool>* stop) {
  // A caller that may be asked to stop waits in slices of this length.
  constexpr std::chrono::milliseconds kStopSlice{50};
  if (m_fd < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = address;
  to.sin_port = htons(port);
  int rc = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (rc != 0 && errno == EINPROGRESS) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (stop && stop->load()) break;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() < 0) left = std::chrono::milliseconds(0);
      const bool lastSlice = !stop || left <= kStopSlice;
      pollfd p{m_fd, POLLOUT, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(lastSlice ? left.count() : kStopSlice.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0 && !lastSlice) continue;
      if (ready <= 0) break;  // timed out
      int error = 0;
      socklen_t length = sizeof error;
      if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) rc = 0;
      break;
    }
  }
  if (rc != 0) {
    Close();
    return false;
  }
  int one = 1;
  (void)::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // commands go out a byte at a time
  m_bConnected = true;
  return true;
}

void TcpClient::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_bConnected = false;
}

TcpClient::ReceiveResult TcpClient::Receive(uint8_t* buffer, size_t capacity, size_t& received) {
  received = 0;
  if (!IsConnected()) return ReceiveResult::Failed;
  if (capacity == 0) return ReceiveResult::NoData;
  for (;;) {
    const ssize_t n = ::recv(m_fd, buffer, capacity, MSG_DONTWAIT);
    if (n > 0) {
      received = static_cast<size_t>(n);
      return ReceiveResult::Data;
    }
    if (n == 0) return ReceiveResult::Closed;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? ReceiveResult::NoData : ReceiveResult::Failed;
  }
}

long TcpClient::Send(const uint8_t* bytes, size_t count) {
  if (!IsConnected()) return -1;
  if (count == 0) return 0;
  for (;;) {
    const ssize_t n = ::send(m_fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}
