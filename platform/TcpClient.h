#pragma once
// A TCP connection to the Wi-Fi box, made in steps so the caller can report each one: a socket,
// the address, the connection (bounded in time). Once connected the socket never blocks: receives
// take what has arrived, sends never raise SIGPIPE.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TcpClient {
public:
  // IPv4 address in network byte order for a host text; none when it does not resolve.
  using Resolver = std::function<std::optional<uint32_t>(const std::string& host)>;

  enum class ReceiveResult { Data, NoData, Closed, Failed };

  TcpClient() = default;
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;
  // Moving hands the open descriptor over; the source is left closed.
  TcpClient(TcpClient&& other) noexcept;
  TcpClient& operator=(TcpClient&& other) noexcept;
  ~TcpClient();

  // How long the system's resolver may take for a name.
  static constexpr std::chrono::milliseconds kResolveLimit{3000};

  // A dotted address as such, else the first IPv4 address the system's resolver gives within
  // kResolveLimit (a resolver that gets no answer from its servers may otherwise take half a
  // minute).
  static std::optional<uint32_t> ResolveWithSystem(const std::string& host);
  // A dotted address as such, else what lookUp gives within the limit: lookUp runs on a thread of
  // its own, and an answer that comes later is dropped.
  static std::optional<uint32_t> ResolveWithin(const std::string& host, std::chrono::milliseconds limit,
                                               Resolver lookUp);

  // A new TCP socket (closing any earlier one first). False when none could be made.
  bool CreateSocket();
  // Whether a connect that waits should give up now.
  using GiveUp = std::function<bool()>;
  // Connects the socket to the address (network byte order) and port. Fails when refused, when
  // the connection does not stand within the time-out, or when `giveUp` (if given) says so
  // meanwhile (asked every few tens of milliseconds); the socket is then closed.
  bool Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout, const GiveUp& giveUp);
  // The same, giving up once `stop` (if given) is set.
  bool Connect(uint32_t address, uint16_t port, std::chrono::milliseconds timeout,
               const std::atomic<bool>* stop = nullptr);
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  bool IsConnected() const { return m_fd >= 0 && m_bConnected; }

  // Receives up to `capacity` bytes. Data: `received` holds the count; NoData: nothing waiting;
  // Closed: the peer ended the connection; Failed: any other error or no connection.
  ReceiveResult Receive(uint8_t* buffer, size_t capacity, size_t& received);
  // Sends what the socket takes at once; the count sent, 0 when it takes nothing now, -1 on error.
  long Send(const uint8_t* bytes, size_t count);

private:
  int m_fd = -1;
  bool m_bConnected = false;
};
