/*
 * A non-blocking IPv4 TCP client. A host name is resolved on a detached thread with a time limit.
 * CreateSocket must come before Connect. Connect waits for the handshake in slices, so a caller's
 * give-up check can end the wait early. After a connection, Receive and Send never block: they
 * report "no data" or "0 sent" instead of waiting. Any failed connect closes the socket, so a
 * retry needs a new CreateSocket.
 */
#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

TcpClient::~TcpClient() { Close(); }

// The source is left closed and disconnected, so its destructor closes nothing.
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

namespace {

// The first IPv4 address of a name, as long as the system's resolver takes.
std::optional<uint32_t> LookUpWithSystem(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // AF_INET in the hints limits the answers to IPv4 addresses.
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::optional<uint32_t> address;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addr) {
      // sin_addr.s_addr is in network byte order, the same form that Connect expects.
      address = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
      break;
    }
  }
  ::freeaddrinfo(found);
  return address;
}

}  // namespace

std::optional<uint32_t> TcpClient::ResolveWithSystem(const std::string& host) {
  return ResolveWithin(host, kResolveLimit, LookUpWithSystem);
}

std::optional<uint32_t> TcpClient::ResolveWithin(const std::string& host, std::chrono::milliseconds limit,
                                                 Resolver lookUp) {
  if (host.empty() || !lookUp) return std::nullopt;
  in_addr dotted{};
  // inet_aton also accepts shorthand forms such as "10.1". Any text it accepts returns right away,
  // without starting a thread.
  if (::inet_aton(host.c_str(), &dotted) != 0) return dotted.s_addr;

  // The look-up owns what it writes to, so it may finish after this call has given up.
  struct Answer {
    std::mutex mutex;
    std::condition_variable done;
    bool bReady = false;
    std::optional<uint32_t> address;
  };
  // The caller and the thread share this answer through the shared_ptr. When the wait times out,
  // the detached thread can still write to it safely, and the last owner frees it.
  const auto answer = std::make_shared<Answer>();
  try {
    // host is copied and lookUp is moved into the thread, so they outlive this call.
    std::thread([answer, host, lookUp = std::move(lookUp)] {
      const std::optional<uint32_t> address = lookUp(host);
      {
        std::lock_guard lock(answer->mutex);
        answer->address = address;
        answer->bReady = true;
      }
      answer->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread to be had: no address either
  }
  std::unique_lock lock(answer->mutex);
  // wait_for with a predicate returns false only on timeout. An answer that arrives later is
  // written but never read.
  if (!answer->done.wait_for(lock, limit, [&] { return answer->bReady; })) return std::nullopt;
  return answer->address;
}

bool TcpClient::CreateSocket() {
  Close();
  // The socket is non-blocking from creation, so connect returns EINPROGRESS instead of waiting.
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  return m_fd >= 0;
}

bool TcpClient::Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout,
                        const std::atomic<bool>* stop) {
  // A null stop means no give-up check: one poll covers the whole timeout.
  if (!stop) return Connect(address, port, timeout, GiveUp());
  return Connect(address, port, timeout, [stop] { return stop->load(); });
}

bool TcpClient::Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout, const GiveUp& giveUp) {
  // A caller that may give up waits in slices of this length.
  constexpr std::chrono::milliseconds kStopSlice{50};
  if (m_fd < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = address;
  to.sin_port = htons(port);
  // A completed connect returns 0 and skips the wait. Any other error leaves rc nonzero and closes
  // the socket below.
  int rc = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (rc != 0 && errno == EINPROGRESS) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      // The give-up check runs before each slice. Giving up leaves rc nonzero, so the connect
      // fails.
      if (giveUp && giveUp()) break;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() < 0) left = std::chrono::milliseconds(0);
      // For example, with a 120 ms timeout and a give-up check, the polls last 50 ms, 50 ms, then
      // about 20 ms. Only that last poll's timeout ends the wait.
      const bool lastSlice = !giveUp || left <= kStopSlice;
      pollfd p{m_fd, POLLOUT, 0};
      const int ready = ::poll(&p, 1, static_cast<int>(lastSlice ? left.count() : kStopSlice.count()));
      // After an interrupted poll, the time left is computed again on the next pass.
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0 && !lastSlice) continue;
      if (ready <= 0) break;  // timed out
      int error = 0;
      socklen_t length = sizeof error;
      // A writable socket only means the handshake ended. SO_ERROR tells success from a refused or
      // unreachable peer.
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
    // A return of 0 from recv means the peer closed the connection in an orderly way.
    if (n == 0) return ReceiveResult::Closed;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? ReceiveResult::NoData : ReceiveResult::Failed;
  }
}

long TcpClient::Send(const uint8_t* bytes, size_t count) {
  if (!IsConnected()) return -1;
  if (count == 0) return 0;
  for (;;) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with -1 instead of raising SIGPIPE. A
    // partial count can come back when the buffer fills, and the caller sends the rest.
    const ssize_t n = ::send(m_fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}
