/*
 * Opens, reads, writes to and closes the box's serial port or TCP socket. Each step is written
 * into the owner's status atomic, and the reason into a packed cause word. Setup values sit under
 * m_setupMutex and descriptors under m_portMutex. Open, Close, Read and the back-off rely on the
 * caller holding the link lock. m_nOpenGeneration counts opens and closes, so a Wi-Fi open that
 * let go of the link lock can tell whether it was overtaken. Reconnect pacing lives in
 * m_nextReconnect and m_reconnectWait, which Answered resets.
 */
#include "vehicle/link/QubConnection.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "vehicle/link/QubCommands.h"
#include "vehicle/link/TransmitRing.h"

QubConnection::QubConnection(std::atomic<int>& status, const std::atomic<bool>& stop)
    : m_status(status), m_stop(stop), m_resolver(TcpClient::ResolveWithSystem) {}

QubConnection::~QubConnection() { CloseDescriptors(); }

// ---------------------------------------------------------------------------------------------
// Set-up

void QubConnection::SetPortName(const std::string& name) {
  std::lock_guard lock(m_setupMutex);
  m_strPortName = name;
}

std::string QubConnection::GetPortName() const {
  std::lock_guard lock(m_setupMutex);
  return m_strPortName;
}

void QubConnection::SetIpAddress(const std::string& address) {
  std::lock_guard lock(m_setupMutex);
  m_strIpAddress = address;
}

std::string QubConnection::GetIpAddress() const {
  std::lock_guard lock(m_setupMutex);
  return m_strIpAddress;
}

void QubConnection::SetHostResolver(TcpClient::Resolver resolver) {
  std::lock_guard lock(m_setupMutex);
  m_resolver = resolver ? std::move(resolver) : TcpClient::Resolver(TcpClient::ResolveWithSystem);
}

void QubConnection::SetConnectTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(m_setupMutex);
  m_connectTimeout = timeout;
}

void QubConnection::SetReconnectDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
  std::lock_guard lock(m_setupMutex);
  m_firstReconnectDelay = first;
  // For example, first 2000 and longest 500 give a longest of 2000, so every wait is 2000.
  m_longestReconnectDelay = std::max(first, longest);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void QubConnection::Open(uint8_t mode, std::unique_lock<std::mutex>& link) {
  Close();  // also a socket or port left behind by a failed read or set-up
  // Close already bumped the counter, which made any Wi-Fi open waiting without the lock give up.
  // This second bump is the value this open compares against.
  ++m_nOpenGeneration;
  if (mode == kModeWifi)
    OpenWifi(link);
  else
    OpenSerial();
}

void QubConnection::Close() {
  ++m_nOpenGeneration;
  CloseDescriptors();
  m_bOpen.store(false);
}

QubConnection::Cause QubConnection::GetCause() const {
  // The low 8 bits hold the cause and the bits above hold errno. For example, word 0xD03 gives {3,
  // 13}: port denied, errno 13.
  const int word = m_nCause.load();
  return {word & 0xFF, word >> 8};
}

void QubConnection::SetCause(int cause, int nErrno) {
  // errno is clamped to 0..65535, and a negative one becomes 0. The single store means a reader
  // never pairs one failure's cause with another's errno.
  m_nCause.store((cause & 0xFF) | (std::clamp(nErrno, 0, 0xFFFF) << 8));
}

namespace {

int CauseOf(SerialPort::OpenError error) {
  switch (error) {
    case SerialPort::OpenError::None:
      return kCauseNone;
    case SerialPort::OpenError::Missing:
      return kCausePortMissing;
    case SerialPort::OpenError::Denied:
      return kCausePortDenied;
    case SerialPort::OpenError::Busy:
      return kCausePortBusy;
    case SerialPort::OpenError::NotSerial:
      return kCausePortNotSerial;
    case SerialPort::OpenError::Settings:
      return kCausePortSettings;
    case SerialPort::OpenError::Other:
      return kCausePortError;
  }
  // Reached only for a value outside the listed enumerators.
  return kCausePortError;
}

// Why the port of a setting did not open.
QubConnection::Cause FailureOf(const std::string& name, const SerialPort::OpenFailure& why) {
  // An empty setting is reported as no port set, whatever the open returned.
  if (name.empty()) return {kCauseNoPortSet, 0};
  return {CauseOf(why.error), why.nErrno};
}

}  // namespace

void QubConnection::OpenSerial() {
  // The port opens into a local and moves into m_port only on success, under the port lock, so
  // writers never see a port that is still opening.
  SerialPort port;
  const std::string name = GetPortName();
  SerialPort::OpenFailure why;
  if (!port.Open(SerialPort::DevicePathFor(name), &why)) {
    const Cause failure = FailureOf(name, why);
    SetCause(failure.cause, failure.nErrno);
    SetStatus(kLinkPortFailure);
    return;
  }
  {
    std::lock_guard portLock(m_portMutex);
    m_port = std::move(port);
  }
  m_bOpen.store(true);
  // The cause is written before the status, so a reader that sees Starting finds kCauseNone.
  SetCause(kCauseNone);
  SetStatus(kLinkStarting);
}

QubConnection::PortCheck QubConnection::CheckPort(const std::string& name) const {
  const std::string path = SerialPort::DevicePathFor(name);
  {
    std::lock_guard portLock(m_portMutex);
    // The link's own device is matched by path and not opened again. The result has bLinkHasIt set
    // and no cause.
    if (m_port.IsOpenOn(path)) return {true, {}};
  }
  SerialPort::OpenFailure why;
  // Try succeeded: the result is the default, with the link not holding the device and no cause.
  if (SerialPort::Try(path, &why)) return {};
  return {false, FailureOf(name, why)};
}

void QubConnection::OpenWifi(std::unique_lock<std::mutex>& link) {
  // The steps of the connection are its status.
  SetCause(kCauseNone);
  SetStatus(kLinkWifiInitializing);
  // Sockets need no start-up here.
  SetStatus(kLinkSocketInitializing);
  TcpClient client;
  if (!client.CreateSocket()) {
    SetStatus(kLinkSocketFailed);
    return;
  }
  SetStatus(kLinkFindingAddress);
  std::string host;
  TcpClient::Resolver resolver;
  std::chrono::milliseconds timeout;
  {
    std::lock_guard lock(m_setupMutex);
    host = m_strIpAddress;
    resolver = m_resolver;
    timeout = m_connectTimeout;
  }
  // The TCP port is an atomic, so it is read outside the setup lock.
  const uint16_t port = m_wIpPort.load();

  // The name and the connection are waited for without the link's lock, so a read, a Close or
  // another Open never waits behind them. Whoever opened or closed the link meanwhile has the last
  // word: this open then leaves the link and its status alone.
  const uint32_t generation = m_nOpenGeneration.load();
  link.unlock();
  const std::optional<uint32_t> address = resolver(host);
  link.lock();
  // A changed generation means another Open or Close ran while the lock was free. Returning leaves
  // the status that one wrote.
  if (generation != m_nOpenGeneration) return;
  if (!address) {
    SetStatus(kLinkAddressNotFound);
    return;
  }
  SetStatus(kLinkConnecting);
  link.unlock();
  // The callback reads only atomics, because it runs without the link lock.
  const bool connected = client.Connect(
      *address, port, timeout, [this, generation] { return m_stop.load() || m_nOpenGeneration.load() != generation; });
  link.lock();
  if (generation != m_nOpenGeneration) return;
  if (!connected) {
    SetStatus(kLinkConnectFailed);
    return;
  }
  {
    // Installed and greeted under the port lock, so the hello goes out before any queued byte.
    std::lock_guard portLock(m_portMutex);
    m_socket = std::move(client);
    SetStatus(kLinkWifiConnected);
    const std::string hello = QubCommands::WifiHello();
    (void)m_socket.Send(reinterpret_cast<const uint8_t*>(hello.data()), hello.size());
  }
  m_bOpen.store(true);
}

void QubConnection::CloseDescriptors() {
  std::lock_guard portLock(m_portMutex);
  m_port.Close();
  m_socket.Close();
}

void QubConnection::Failed(uint8_t mode) {
  CloseDescriptors();
  m_bOpen.store(false);
  SetCause(mode == kModeWifi ? kCauseConnectionLost : kCausePortLost);
  SetStatus(kLinkPortFailure);
}

// ---------------------------------------------------------------------------------------------
// Reading

size_t QubConnection::Read(uint8_t mode, uint8_t* buffer, size_t capacity) {
  if (mode == kModeWifi) {
    size_t received = 0;
    // Closed and Failed both end in Failed: descriptors are closed, the cause is
    // kCauseConnectionLost and the status is PC Port Failure.
    switch (m_socket.Receive(buffer, capacity, received)) {
      case TcpClient::ReceiveResult::Data:
        return received;
      case TcpClient::ReceiveResult::NoData:
        return 0;
      case TcpClient::ReceiveResult::Closed:  // the box ended the connection (switched off, out of range)
      case TcpClient::ReceiveResult::Failed:
        Failed(mode);
        return 0;
    }
    return 0;
  }
  // A closed port reports PC Port Failure on every read but leaves the cause as it was, so a
  // failed open's reason still shows.
  if (!m_port.IsOpen()) {
    SetStatus(kLinkPortFailure);
    return 0;
  }
  const long n = m_port.Read(buffer, capacity);
  // A result of 0 means nothing arrived; it is not a failure.
  if (n < 0) Failed(mode);  // hung up, EIO, ENXIO: the device went away
  return n > 0 ? static_cast<size_t>(n) : 0;
}

// ---------------------------------------------------------------------------------------------
// The reconnect back-off

bool QubConnection::ReconnectDue(Clock::time_point now) const { return now >= m_nextReconnect; }

void QubConnection::ReconnectTried(Clock::time_point now) {
  std::chrono::milliseconds first, longest;
  {
    std::lock_guard lock(m_setupMutex);
    first = m_firstReconnectDelay;
    longest = m_longestReconnectDelay;
  }
  // A zero wait means no try since the last answer, so the first delay is used. With 1000 and
  // 10000, the waits go 1000, 2000, 4000, 8000, 10000, 10000.
  const std::chrono::milliseconds wait = m_reconnectWait.count() == 0 ? first : m_reconnectWait;
  m_nextReconnect = now + wait;
  m_reconnectWait = std::min(wait * 2, longest);
}

void QubConnection::Answered() {
  m_reconnectWait = std::chrono::milliseconds(0);
  // The default time point lies in the past, so ReconnectDue is true at once.
  m_nextReconnect = {};
}

// ---------------------------------------------------------------------------------------------
// Sending

bool QubConnection::SendOldest(uint8_t mode, TransmitRing& ring) {
  std::lock_guard portLock(m_portMutex);
  uint8_t byte = 0;
  if (m_status.load() == kLinkPortFailure || !ring.Front(byte)) return false;
  if (mode == kModeWifi) {
    // A Send of 0 returns before PopFront, so the byte stays in the ring.
    if (m_socket.Send(&byte, 1) == 0) return false;
  } else if (m_port.Write(&byte, 1) != 1) {
    return false;  // the port took nothing: the byte waits
  }
  // The byte is removed only after it went out. Holding the port lock keeps two senders from
  // taking the same byte.
  ring.PopFront();
  return true;
}

void QubConnection::WriteToPort(const uint8_t* bytes, size_t count) {
  std::lock_guard portLock(m_portMutex);
  // In Wi-Fi mode, or while the port is closed, nothing is written.
  if (m_port.IsOpen()) (void)m_port.Write(bytes, count);
}

bool QubConnection::PortIsOpen() const {
  std::lock_guard portLock(m_portMutex);
  return m_port.IsOpen();
}
