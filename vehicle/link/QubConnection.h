#pragma once
// The connection to the QUB box: the serial port of a QX200, the USB serial port of a QX201, or a
// TCP connection to a QX250. It opens the port or connects the socket by the names it is set up
// with, reads what arrived, sends, closes, and paces the reader thread's tries to reconnect a
// Wi-Fi box. What the bytes mean is its owner's business (J1708DataSource).
//
// Locks. The owner's link lock makes opening, closing and reading exclude each other: Open, Close,
// Read and the back-off run under it (Open lets go of it while it waits for a name or a
// connection). The port lock, this object's own, is what the writers hold (SendOldest,
// WriteToPort): a descriptor is closed or replaced only under the link lock and the port lock
// together, so a byte for the box never lands in a descriptor that was closed and reused. Names,
// numbers and IsOpen may be read and set from any thread.
//
// The steps of an open and a lost link are written into the owner's link status.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/SerialPort.h"
#include "platform/TcpClient.h"

class TransmitRing;

// Link status values (J1708DataSource::GetLinkStatus); J1708DataSource::LinkStatusText gives
// their captions.
enum LinkStatus : int {
  kLinkStarting = 0,
  kLinkOk = 1,
  kLinkEngineFailure = 2,
  kLinkBoxFailure = 3,
  kLinkPortFailure = 4,
  kLinkWifiInitializing = 5,
  kLinkSocketInitializing = 6,
  kLinkFindingAddress = 7,
  kLinkConnecting = 8,
  kLinkWifiConnected = 9,
  kLinkConnectFailed = 10,
  kLinkAddressNotFound = 11,
  kLinkSocketFailed = 12,
  kLinkWifiFailed = 13,
};

// What the link knows of why it delivers nothing, beyond its status: why the port did not open
// or went, or that the Wi-Fi box ended the connection (a Wi-Fi open's own steps are its status).
// LinkAdvice words it.
enum LinkCause : int {
  kCauseNone = 0,
  kCauseNoPortSet = 1,       // the port setting is empty
  kCausePortMissing = 2,     // nothing at the port's path
  kCausePortDenied = 3,      // this user may not open it
  kCausePortBusy = 4,        // another program holds it
  kCausePortNotSerial = 5,   // not a serial device
  kCausePortSettings = 6,    // a serial device that does not take the line settings
  kCausePortError = 7,       // another error of the open (its errno comes with it)
  kCausePortLost = 8,        // the open port hung up or failed
  kCauseConnectionLost = 9,  // the Wi-Fi box ended the connection, or it failed
};

// Link modes: the box type.
enum LinkMode : uint8_t { kModeSerial = 0, kModeUsb = 1, kModeWifi = 2 };

class QubConnection {
public:
  using Clock = std::chrono::steady_clock;

  static constexpr std::chrono::milliseconds kDefaultConnectTimeout{3000};
  // The reader thread's tries to reconnect a Wi-Fi box: the first at once, the next after
  // kFirstReconnectDelay, each wait twice the one before up to kLongestReconnectDelay, until the
  // box answers again.
  static constexpr std::chrono::milliseconds kFirstReconnectDelay{1000};
  static constexpr std::chrono::milliseconds kLongestReconnectDelay{10000};

  // status: where the steps of an open and a lost link are written. stop: while set, a connect
  // gives up at once.
  QubConnection(std::atomic<int>& status, const std::atomic<bool>& stop);
  QubConnection(const QubConnection&) = delete;
  QubConnection& operator=(const QubConnection&) = delete;
  ~QubConnection();

  // --- Set-up (any thread, no I/O) ---
  // The port setting: a device path, or "COMn" for /dev/ttyS(n-1).
  void SetPortName(const std::string& name);
  std::string GetPortName() const;
  // The Wi-Fi box's address (dotted address or host name) and TCP port.
  void SetIpAddress(const std::string& address);
  std::string GetIpAddress() const;
  void SetIpPort(uint16_t port) { m_wIpPort.store(port); }
  uint16_t GetIpPort() const { return m_wIpPort.load(); }
  // How Wi-Fi host names are resolved (the system's resolver by default; an empty one restores it).
  void SetHostResolver(TcpClient::Resolver resolver);
  // How long a Wi-Fi connection may take before it counts as failed.
  void SetConnectTimeout(std::chrono::milliseconds timeout);
  // The waits between the tries to reconnect a Wi-Fi box; a longest below the first is the first.
  void SetReconnectDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);

  // --- Opening, reading, closing (under the owner's link lock) ---
  // Closes what is open, then opens the port of a serial or USB box by the port name (status
  // "Starting", or "PC Port Failure"), or connects to a Wi-Fi box by its address and port and
  // greets it (status "Wifi Connected", or the step that failed). A Wi-Fi open lets go of the link
  // lock while it resolves the name and while it connects; when anything opens or closes the link
  // meanwhile, that has the last word: the connect gives up at once, and this open leaves the
  // link and its status alone.
  void Open(uint8_t mode, std::unique_lock<std::mutex>& link);
  void Close();
  // Whether a port or a connection is open (any thread).
  bool IsOpen() const { return m_bOpen.load(); }
  // Why the last open failed or the link went (LinkCause), with the errno behind it where there
  // is one; kCauseNone after an open that stood. Written before the status that it explains, in
  // one word, so a reader that sees the status sees its cause (any thread).
  struct Cause {
    int cause = kCauseNone;
    int nErrno = 0;
  };
  Cause GetCause() const;
  // What opening the port of that name would meet now (Check Device Manager asks). The device the
  // link has open is not opened a second time: a second open could take the link's line settings
  // or its exclusive hold. Any other is tried as the link opens its port (SerialPort::Try: its
  // line settings put back, closed at once). Under the owner's link lock, so the link neither
  // opens nor closes its port meanwhile; the window that asks waits for a poll at most, and for the
  // open of a device, which never waits for the modem lines.
  struct PortCheck {
    bool bLinkHasIt = false;  // the link has this device open (under this name or another)
    Cause cause;              // else why an open failed, as the link would give it; none: it opened
  };
  PortCheck CheckPort(const std::string& name) const;
  // Reads once what arrived on the link of the mode, up to capacity bytes: their count, 0 for
  // nothing. A port that hung up or failed (EIO, ENXIO), a connection that failed or that the box
  // ended, is closed at once and the status is "PC Port Failure" (0 then too).
  size_t Read(uint8_t mode, uint8_t* buffer, size_t capacity);

  // --- The reconnect back-off (under the owner's link lock) ---
  // Whether the next try to reconnect a Wi-Fi box may start at now.
  bool ReconnectDue(Clock::time_point now) const;
  // A try ended at now: the next waits for the current wait, and the wait after it doubles.
  void ReconnectTried(Clock::time_point now);
  // The box answered: a later loss is tried again at once, and the waits start from the first.
  void Answered();

  // --- Sending (any thread; each takes the port lock) ---
  // Sends the ring's oldest byte on the link of the mode and takes it off the ring; false when
  // nothing went (the status is "PC Port Failure", the ring is empty, or the port took nothing).
  // A byte that a Wi-Fi connection cannot take now waits; on a closed or failed connection it is
  // dropped. The port lock also keeps the ring's consumers apart.
  bool SendOldest(uint8_t mode, TransmitRing& ring);
  // Writes bytes to the serial port in one write, when it is open.
  void WriteToPort(const uint8_t* bytes, size_t count);
  // Whether the serial or USB port is open.
  bool PortIsOpen() const;

private:
  void OpenSerial();
  void OpenWifi(std::unique_lock<std::mutex>& link);
  // Closes the port and the socket under the port lock.
  void CloseDescriptors();
  // The port or the connection (of the mode) is gone: closed before the status says so, so
  // whoever sees "PC Port Failure" sees the device let go.
  void Failed(uint8_t mode);
  void SetStatus(int status) { m_status.store(status); }
  void SetCause(int cause, int nErrno = 0);

  std::atomic<int>& m_status;
  const std::atomic<bool>& m_stop;
  std::atomic<bool> m_bOpen{false};
  std::atomic<int> m_nCause{kCauseNone};  // the cause, and its errno shifted left by 8
  std::atomic<uint16_t> m_wIpPort{0};

  // The names and times of the set-up.
  mutable std::mutex m_setupMutex;
  std::string m_strPortName;
  std::string m_strIpAddress;
  TcpClient::Resolver m_resolver;
  std::chrono::milliseconds m_connectTimeout = kDefaultConnectTimeout;
  std::chrono::milliseconds m_firstReconnectDelay = kFirstReconnectDelay;
  std::chrono::milliseconds m_longestReconnectDelay = kLongestReconnectDelay;

  // The Opens and Closes so far, counted under the link lock: a Wi-Fi open that waits without the
  // lock gives up once it changes, and installs its connection only when it has not.
  std::atomic<uint32_t> m_nOpenGeneration{0};
  // Under the link lock, the back-off: no try before m_nextReconnect; the wait after the next try
  // (zero: none since the box last answered).
  Clock::time_point m_nextReconnect{};
  std::chrono::milliseconds m_reconnectWait{0};

  // The port (modes 0 and 1) and the socket (mode 2): opened and closed only under the link lock
  // and the port lock together; the writers use them under the port lock, Read under the link lock.
  mutable std::mutex m_portMutex;
  SerialPort m_port;
  TcpClient m_socket;
};
