#include "vehicle/link/J1708DataSource.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/CurrentThread.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1587/J1587Decoder.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/j1939/TSPNUint.h"
#include "vehicle/link/QubCommands.h"
#include "vehicle/link/RawLogRecorder.h"
#include "vehicle/tires/TTireTable.h"

J1708DataSource* g_pDataSource = nullptr;
std::atomic<bool> g_bReaderRun{false};
std::atomic<bool> g_bReaderStopped{false};
std::atomic<bool> g_bAutoRestart{false};
std::atomic<int> g_nCommDatabus{0};
std::atomic<bool> g_bBusFilterChanged{false};

namespace {

// MIDs on the J1708 bus.
constexpr uint8_t kMidEngine = 128;
constexpr uint8_t kMidTransmission = 130;
constexpr uint8_t kMidBrakes = 136;
constexpr uint8_t kMidFirstTireMonitor = 166;
constexpr uint8_t kMidLastTireMonitor = 169;
constexpr uint8_t kMidBoxStatus = 0xC4;

// The serial stream: a run of this many 0xFF bytes, followed by any other byte, ends a message.
// While a message is assembled the buffer holds the message, the run and that byte.
constexpr uint16_t kSerialRunToEnd = 4;
constexpr int kSerialMessageOverhead = kSerialRunToEnd + 1;

// A J1708 message from a text line: the MID, its data bytes and the checksum; the decoder's record
// holds the message without its checksum.
constexpr size_t kMaxJ1708MessageBytes = J1587Decoder::kMaxMessageBytes + 1;

// The box writes upper-case hexadecimal digits; anything else makes the line unreadable.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool HexByte(std::string_view line, size_t column, uint8_t& value) {
  if (column + 1 >= line.size()) return false;
  const int high = HexDigit(line[column]);
  const int low = HexDigit(line[column + 1]);
  if (high < 0 || low < 0) return false;
  value = static_cast<uint8_t>(high * 16 + low);
  return true;
}

// Four digits, most significant byte first.
bool HexWordBigEndian(std::string_view line, size_t column, uint16_t& value) {
  uint8_t high = 0, low = 0;
  if (!HexByte(line, column, high) || !HexByte(line, column + 2, low)) return false;
  value = static_cast<uint16_t>(high << 8 | low);
  return true;
}

// Four digits, least significant byte first.
bool HexWordLittleEndian(std::string_view line, size_t column, uint16_t& value) {
  uint8_t low = 0, high = 0;
  if (!HexByte(line, column, low) || !HexByte(line, column + 2, high)) return false;
  value = static_cast<uint16_t>(high << 8 | low);
  return true;
}

uint8_t ByteSum(const uint8_t* bytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<uint8_t>(sum);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and set-up

J1708DataSource::J1708DataSource() : m_resolver(TcpClient::ResolveWithSystem) {
  CreateVehicleObjects();
  g_bBusFilterChanged.store(false);
  g_rawLog.Stop();
  g_strRawLogFileName = "rawlog.tyr";
}

J1708DataSource::~J1708DataSource() {
  StopThreads();
  {
    std::lock_guard link(m_linkMutex);
    CloseDescriptors();
    m_bOpen.store(false);
  }
  DeleteVehicleObjects();
  if (g_pDataSource == this) g_pDataSource = nullptr;
}

void J1708DataSource::SetPortName(const std::string& name) {
  std::lock_guard lock(m_textMutex);
  m_strPortName = name;
}

std::string J1708DataSource::GetPortName() const {
  std::lock_guard lock(m_textMutex);
  return m_strPortName;
}

void J1708DataSource::SetIpAddress(const std::string& address) {
  std::lock_guard lock(m_textMutex);
  m_strIpAddress = address;
}

std::string J1708DataSource::GetIpAddress() const {
  std::lock_guard lock(m_textMutex);
  return m_strIpAddress;
}

void J1708DataSource::SetHostResolver(TcpClient::Resolver resolver) {
  std::lock_guard lock(m_textMutex);
  m_resolver = resolver ? std::move(resolver) : TcpClient::Resolver(TcpClient::ResolveWithSystem);
}

void J1708DataSource::SetConnectTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(m_textMutex);
  m_connectTimeout = timeout;
}

void J1708DataSource::SetRollingBufferSize(uint32_t samples) { m_derived.SetRollingBufferSize(samples); }

std::string J1708DataSource::GetVersion() const {
  std::lock_guard lock(m_textMutex);
  return m_strVersion;
}

std::string J1708DataSource::GetHelloReply() const {
  std::lock_guard lock(m_textMutex);
  return m_strHelloReply;
}

uint8_t J1708DataSource::GetRegister(size_t reg) const {
  return reg < kRegisterCount ? m_byRegisters[reg].load(std::memory_order_relaxed) : 0;
}

const char* J1708DataSource::LinkStatusText(int status) {
  static const char* const kTexts[] = {
      "Starting",
      "Ok",
      "Failure Between Engine and QUB",
      "Failure Between QUB and PC",
      "PC Port Failure",
      "Initializing Wifi",
      "Initializing Socket",
      "Finding IP Address",
      "Creating Connection",
      "Wifi Connected",
      "Failed to Create Connection",
      "Failed to Find IP Address",
      "Failed to Initialize Socket",
      "Failed to Initialize Wifi",
  };
  return status >= 0 && status < static_cast<int>(std::size(kTexts)) ? kTexts[status] : "Error";
}

void J1708DataSource::SetOkUnlessEngineFailure() {
  if (m_nLinkStatus.load() != kLinkEngineFailure) SetStatus(kLinkOk);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void J1708DataSource::SetMode(uint8_t mode) {
  std::lock_guard link(m_linkMutex);
  const bool wasWifi = m_byMode.load() == kModeWifi;
  const bool isWifi = mode == kModeWifi;
  if (wasWifi != isWifi && m_bOpen.load()) Close();
  m_byMode.store(mode);
  Open();
  m_byKeepAlive = 1;  // the first keep-alive goes out on the second poll
}

void J1708DataSource::ResetOpenCounters() {
  m_nGoodPackets.store(0);
  m_nBadPackets.store(0);
  m_nBytesReceived.store(0);
  m_nPollCount.store(0);
  m_nLastDataPoll.store(0);
  m_bEngineTraffic.store(true);
}

void J1708DataSource::Open() {
  std::lock_guard link(m_linkMutex);
  ResetOpenCounters();
  if (m_bOpen.load()) Close();
  CloseDescriptors();  // also a socket or port left behind by a failed read or set-up
  m_bOpen.store(false);
  if (m_byMode.load() == kModeWifi)
    OpenWifi();
  else
    OpenSerial();
}

void J1708DataSource::OpenSerial() {
  SerialPort port;
  if (!port.Open(SerialPort::DevicePathFor(GetPortName()))) {
    SetStatus(kLinkPortFailure);
    return;
  }
  {
    std::lock_guard tx(m_txMutex);
    m_port = std::move(port);
  }
  m_bOpen.store(true);
  SetStatus(kLinkStarting);
}

void J1708DataSource::OpenWifi() {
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
    std::lock_guard lock(m_textMutex);
    host = m_strIpAddress;
    resolver = m_resolver;
    timeout = m_connectTimeout;
  }
  const std::optional<uint32_t> address = resolver(host);
  if (!address) {
    SetStatus(kLinkAddressNotFound);
    return;
  }
  SetStatus(kLinkConnecting);
  if (!client.Connect(*address, m_wIpPort.load(), timeout)) {
    SetStatus(kLinkConnectFailed);
    return;
  }
  {
    // Installed and greeted under the writer's lock, so the hello goes out before any queued byte.
    std::lock_guard tx(m_txMutex);
    m_socket = std::move(client);
    SetStatus(kLinkWifiConnected);
    const std::string hello = QubCommands::WifiHello();
    (void)m_socket.Send(reinterpret_cast<const uint8_t*>(hello.data()), hello.size());
  }
  m_bOpen.store(true);
}

void J1708DataSource::Close() {
  std::lock_guard link(m_linkMutex);
  CloseDescriptors();
  m_bOpen.store(false);
}

void J1708DataSource::CloseDescriptors() {
  std::lock_guard tx(m_txMutex);
  m_port.Close();
  m_socket.Close();
}

// ---------------------------------------------------------------------------------------------
// The poll

void J1708DataSource::Poll() {
  std::lock_guard link(m_linkMutex);
  const uint32_t poll = m_nPollCount.load() + 1;
  m_nPollCount.store(poll);
  if (!m_bOpen.load()) return;

  const uint8_t mode = m_byMode.load();
  const bool textLink = mode == kModeUsb || mode == kModeWifi;
  size_t count = ReadLink();
  m_nJ1939Frames.store(0);
  bool overflow = false;
  while (count > 0) {
    g_rawLog.Append(m_rxChunk.data(), count);
    m_nBytesReceived.fetch_add(static_cast<uint32_t>(count));
    if (textLink ? AssembleText(m_rxChunk.data(), count) : FrameSerialBytes(m_rxChunk.data(), count)) overflow = true;
    // The status for this chunk first: a failed read that follows must not be covered by it.
    m_nLastDataPoll.store(poll);
    SetOkUnlessEngineFailure();
    if (overflow) SetStatus(kLinkPortFailure);
    count = mode == kModeWifi ? ReadLink() : 0;  // a socket is read until it is empty
  }

  m_nMessageRate.store(m_nJ1939Frames.load() * 10);
  UpdateDerivedValues();

  if (m_nLinkStatus.load() < kLinkPortFailure) {
    if (m_byKeepAlive != 0) {
      --m_byKeepAlive;
    } else if (mode == kModeUsb) {
      QueueText(QubCommands::UsbKeepAlive());
      m_byKeepAlive = kUsbKeepAlivePolls;
    } else if (mode == kModeWifi) {
      QueueText(QubCommands::WifiKeepAlive());
      m_byKeepAlive = kWifiKeepAlivePolls;
    }
  }

  const uint32_t silent = poll - m_nLastDataPoll.load();
  if ((silent > kNoDataPolls || (silent > kNoDataPollsAutoRestart && g_bAutoRestart.load())) &&
      m_nLinkStatus.load() != kLinkPortFailure)
    SetStatus(kLinkBoxFailure);
}

size_t J1708DataSource::ReadLink() {
  if (m_byMode.load() == kModeWifi) {
    size_t received = 0;
    switch (m_socket.Receive(m_rxChunk.data(), m_rxChunk.size(), received)) {
      case TcpClient::ReceiveResult::Data:
        return received;
      case TcpClient::ReceiveResult::NoData:
      case TcpClient::ReceiveResult::Closed:  // the box ended the connection: seen as silence
        return 0;
      case TcpClient::ReceiveResult::Failed:
        SetStatus(kLinkPortFailure);
        m_bOpen.store(false);
        CloseDescriptors();
        return 0;
    }
    return 0;
  }
  if (!m_port.IsOpen()) {
    SetStatus(kLinkPortFailure);
    return 0;
  }
  const long n = m_port.Read(m_rxChunk.data(), m_rxChunk.size());
  return n > 0 ? static_cast<size_t>(n) : 0;  // a failed read (a port that went away) brings nothing
}

bool J1708DataSource::FrameSerialBytes(const uint8_t* bytes, size_t count) {
  std::lock_guard link(m_linkMutex);
  bool overflow = false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    if (m_wLength == 0 && byte == 0xFF) continue;  // the run before a message
    m_buffer[static_cast<size_t>(m_wLength++)] = byte;
    if (byte == 0xFF) {
      ++m_wFFRun;
    } else {
      if (m_wFFRun >= kSerialRunToEnd) {
        ProcessSerialMessage();
        m_buffer[0] = byte;  // the first byte of the next message
        m_wLength = 1;
      }
      m_wFFRun = 0;
    }
    if (static_cast<size_t>(m_wLength) >= kBufferSize) {
      m_wLength = 0;
      m_wFFRun = 0;
      overflow = true;
    }
  }
  return overflow;
}

bool J1708DataSource::IsChecksumValid() const {
  const int length = m_wLength - kSerialMessageOverhead;
  return length >= 2 && ByteSum(m_buffer.data(), static_cast<size_t>(length)) == 0;
}

void J1708DataSource::ProcessSerialMessage() {
  // The message is taken as ending where a run of exactly four 0xFF bytes would begin, so any
  // 0xFF bytes beyond four stay in it. The tire table is handed the whole count (length + 5).
  const int length = m_wLength - kSerialMessageOverhead;
  // Longer than J1708 allows and than the decoder's record holds: line noise.
  if (length < 1 || length > J1587Decoder::kMaxMessageBytes) return;
  const uint8_t* const message = m_buffer.data();
  const uint8_t mid = message[0];
  cfg_databus.store(1);
  SetOkUnlessEngineFailure();

  if (mid == kMidBoxStatus) {
    ProcessBoxStatus(message, static_cast<size_t>(length));
    return;
  }
  const bool checksumValid = IsChecksumValid();
  if (mid >= kMidFirstTireMonitor && mid <= kMidLastTireMonitor) {
    HandToTireTable(m_wLength, message);
  } else if (mid == kMidEngine || mid == kMidTransmission || mid == kMidBrakes) {
    // The serial record keeps the checksum and counts it.
    if (AdmitJ1708Message(checksumValid)) HandToJ1587Decoder(message, static_cast<size_t>(length));
  }
  // The serial link carries no J1939 frames: any sound bus message shows the engine side works.
  if (checksumValid) MarkEngineTraffic();
}

void J1708DataSource::UpdateDerivedValues() {
  if (g_pJ1939Parser) m_derived.Update(*g_pJ1939Parser);
}

// ---------------------------------------------------------------------------------------------
// The threads

void J1708DataSource::StartThreads() {
  if (ThreadsRunning()) return;
  g_bReaderRun.store(true);
  g_bReaderStopped.store(false);
  {
    std::lock_guard lock(m_pollMutex);
    m_bPollRequested = false;
  }
  m_reader = std::thread(&J1708DataSource::ReaderThreadProc, this);
  m_writer = std::thread(&J1708DataSource::WriterThreadProc, this);
}

void J1708DataSource::RequestPoll() {
  {
    std::lock_guard lock(m_pollMutex);
    m_bPollRequested = true;
  }
  m_pollWake.notify_one();
}

void J1708DataSource::StopThreads() {
  if (!ThreadsRunning()) return;
  g_bReaderRun.store(false);
  // Taking each lock once orders the flag before the waiters' next look at it.
  { std::lock_guard lock(m_pollMutex); }
  m_pollWake.notify_all();
  { std::lock_guard lock(m_txMutex); }
  m_txWake.notify_all();
  if (m_reader.joinable()) m_reader.join();
  if (m_writer.joinable()) m_writer.join();
}

bool J1708DataSource::NeedsReopen() const {
  const int status = m_nLinkStatus.load();
  return m_byMode.load() != kModeWifi &&
         (status == kLinkPortFailure || (status == kLinkBoxFailure && g_bAutoRestart.load()));
}

void J1708DataSource::ReaderThreadProc() {
  CurrentThread::SetName("tyrna-reader");
  CurrentThread::LowerPriority();
  while (g_bReaderRun.load()) {
    if (NeedsReopen()) Open();
    Poll();
    std::unique_lock lock(m_pollMutex);
    m_pollWake.wait(lock, [this] { return m_bPollRequested || !g_bReaderRun.load(); });
    m_bPollRequested = false;
  }
  g_bReaderStopped.store(true);
}

void J1708DataSource::WriterThreadProc() {
  CurrentThread::SetName("tyrna-writer");
  CurrentThread::LowerPriority();
  const auto stopping = [] { return !g_bReaderRun.load(); };
  std::unique_lock lock(m_txMutex);
  while (g_bReaderRun.load()) {
    const bool sent = SendQueuedByteLocked();
    const std::chrono::milliseconds pause(std::max(m_nTxDelay.load(), 0));
    if (RingEmptyLocked())
      m_txWake.wait(lock, [&] { return stopping() || !RingEmptyLocked(); });
    else if (!sent)
      m_txWake.wait_for(lock, std::max(pause, std::chrono::milliseconds(1)), stopping);
    else if (pause.count() > 0)
      m_txWake.wait_for(lock, pause, stopping);
  }
}

// ---------------------------------------------------------------------------------------------
// The transmit ring

size_t J1708DataSource::RingUsedLocked() const { return (m_nTxHead + kTxRingSize - m_nTxTail) % kTxRingSize; }

bool J1708DataSource::QueueByte(uint8_t byte) {
  return QueueText(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

bool J1708DataSource::QueueText(std::string_view text) {
  if (text.empty()) return true;
  {
    std::lock_guard tx(m_txMutex);
    if (text.size() > kTxRingSize - 1 - RingUsedLocked()) {
      m_nTxRefused.fetch_add(1);
      return false;
    }
    for (const char c : text) {
      m_txRing[m_nTxHead] = static_cast<uint8_t>(c);
      m_nTxHead = (m_nTxHead + 1) % kTxRingSize;
    }
  }
  m_txWake.notify_one();
  return true;
}

size_t J1708DataSource::TxPendingCount() const {
  std::lock_guard tx(m_txMutex);
  return RingUsedLocked();
}

void J1708DataSource::SendPacket(const uint8_t* bytes, uint8_t count) {
  if (count > kMaxPacketBytes) return;
  const uint8_t mode = m_byMode.load();
  if (mode == kModeSerial) {
    // "SEND", the count, the bytes and their plain byte sum, in one write.
    std::array<uint8_t, kMaxPacketBytes + 6> frame{'S', 'E', 'N', 'D', count};
    if (count > 0) std::memcpy(frame.data() + 5, bytes, count);
    frame[5 + count] = ByteSum(bytes, count);
    // Under the writer's lock, so no ring byte lands inside the frame.
    std::lock_guard tx(m_txMutex);
    if (m_port.IsOpen()) (void)m_port.Write(frame.data(), count + 6u);
    return;
  }
  if (mode == kModeUsb) {
    std::lock_guard tx(m_txMutex);
    if (!m_port.IsOpen()) return;
  }
  QueueText(QubCommands::J1708Message(bytes, count));
}

bool J1708DataSource::SendQueuedByte() {
  std::lock_guard tx(m_txMutex);
  return SendQueuedByteLocked();
}

bool J1708DataSource::SendQueuedByteLocked() {
  if (m_nLinkStatus.load() == kLinkPortFailure || RingEmptyLocked()) return false;
  const uint8_t byte = m_txRing[m_nTxTail];
  if (m_byMode.load() == kModeWifi) {
    // A byte the socket cannot take now waits; on a closed or failed connection it is dropped.
    if (m_socket.Send(&byte, 1) == 0) return false;
  } else if (m_port.Write(&byte, 1) != 1) {
    return false;  // the port took nothing: the byte waits
  }
  m_nTxTail = (m_nTxTail + 1) % kTxRingSize;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Handing messages on

void J1708DataSource::HandToTireTable(int count, const uint8_t* message) {
  if (!g_pTireTable) return;
  g_pTireTable->m_byMonitorMid.store(message[0]);
  g_pTireTable->ProcessPacket(count, message);
  g_pTireTable->m_nPacketCount.fetch_add(1);
}

void J1708DataSource::HandToJ1587Decoder(const uint8_t* message, size_t count) {
  if (!g_pJ1587Decoder) return;
  std::array<uint8_t, J1587Decoder::kRecordSize> record{};
  std::memcpy(record.data(), message, count);
  record[J1587Decoder::kMaxMessageBytes] = static_cast<uint8_t>(count);
  g_pJ1587Decoder->DecodePacket(record.data());
}

void J1708DataSource::MarkEngineTraffic() {
  m_bEngineTraffic.store(true);
  SetStatus(kLinkOk);
}

void J1708DataSource::CheckEngineTraffic() {
  if (!m_bEngineTraffic.exchange(false)) SetStatus(kLinkEngineFailure);
}

// ---------------------------------------------------------------------------------------------
// The bus filter

bool J1708DataSource::AdmitJ1708Message(bool checksumValid) {
  const int bus = g_nCommDatabus.load();
  return ApplyBusFilter(bus == 1 || (bus == 0 && checksumValid));
}

bool J1708DataSource::AdmitJ1939Frame() {
  const int bus = g_nCommDatabus.load();
  return ApplyBusFilter(bus == 0 || bus == 2);
}

bool J1708DataSource::ApplyBusFilter(bool admitted) {
  if (admitted) {
    g_bBusFilterChanged.store(false);
    return true;
  }
  // Data of the bus just deselected goes; a store already clean is left as it is.
  if (g_bBusFilterChanged.load() && g_pJ1939Parser && g_pJ1939Parser->HasDataSinceReset()) g_pJ1939Parser->Reset();
  return false;
}

// ---------------------------------------------------------------------------------------------
// The text links

bool J1708DataSource::AssembleText(const uint8_t* bytes, size_t count) {
  std::lock_guard link(m_linkMutex);
  if (count == 0) return false;
  m_bUsbTxError.store(count == 1);
  return AppendTextBytes(bytes, count, false);
}

bool J1708DataSource::AppendTextBytes(const uint8_t* bytes, size_t count, bool bHighByteDropsLine) {
  std::lock_guard link(m_linkMutex);
  bool overflow = false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    if (byte == '\n') {
      ProcessLine(std::string_view(reinterpret_cast<const char*>(m_buffer.data()), static_cast<size_t>(m_wLength)));
      m_wLength = 0;
    } else if (byte >= 0x80 && bHighByteDropsLine) {
      m_wLength = 0;
    } else if (byte >= 0x20) {
      m_buffer[static_cast<size_t>(m_wLength++)] = byte;
      if (static_cast<size_t>(m_wLength) >= kBufferSize) {
        m_wLength = 0;
        overflow = true;
      }
    }
  }
  return overflow;
}

void J1708DataSource::ProcessLine(std::string_view line) {
  std::lock_guard link(m_linkMutex);
  if (line.empty()) return;
  switch (line[0]) {
    case 'J':
      if (line.size() > 1 && line[1] == 'S')
        ProcessJ1708Statistics(line);
      else
        ProcessJ1708Message(line);
      break;
    case 'R':
      ProcessJ1939Frame(line);
      break;
    case 'V': {
      size_t end = 0;
      while (end < line.size() && static_cast<unsigned char>(line[end]) >= 0x20) ++end;
      std::lock_guard lock(m_textMutex);
      m_strVersion.assign(line.substr(0, end));
      break;
    }
    case 'H': {
      std::lock_guard lock(m_textMutex);
      m_strHelloReply.assign(line);
      break;
    }
    case 'I':
      ProcessJ1939Statistics(line);
      break;
    case '!':
      ProcessRegisterReport(line);
      break;
    default:
      break;
  }
}

// "JS": bit gap at column 7, then bytes read, bytes discarded, good packets and errors at columns
// 10, 15, 20 and 25, each four digits, most significant byte first.
void J1708DataSource::ProcessJ1708Statistics(std::string_view line) {
  uint8_t gap = 0;
  uint16_t read = 0, discarded = 0, good = 0, errors = 0;
  if (!HexByte(line, 7, gap) || !HexWordBigEndian(line, 10, read) || !HexWordBigEndian(line, 15, discarded) ||
      !HexWordBigEndian(line, 20, good) || !HexWordBigEndian(line, 25, errors))
    return;
  cfg_databus.store(1);
  const uint32_t oldGood = m_nGoodPackets.load();
  const uint32_t oldErrors = m_nBadPackets.load();
  m_byBitGap.store(gap);
  m_nBoxBytesRead.store(read);
  m_nBoxBytesDiscarded.store(discarded);
  m_nGoodPackets.store(good);
  m_nBadPackets.store(errors);

  // J1708 lines are ignored while the box sees fewer than five good packets per error on a bus
  // that also carries J1939, and admitted again above ten, or when no new errors come.
  if (good <= oldGood) return;
  if (errors == oldErrors) {
    m_bJ1708Suppressed.store(false);
    return;
  }
  const uint32_t ratio = (good - oldGood) / (errors - oldErrors);
  if (ratio > 10)
    m_bJ1708Suppressed.store(false);
  else if (ratio < 5 && m_wJ1939Received.load() >= 4)
    m_bJ1708Suppressed.store(true);
}

// 'J' and the message as pairs: MID, data bytes, checksum.
void J1708DataSource::ProcessJ1708Message(std::string_view line) {
  // Whole pairs only, at least the MID, and no more than the decoder's record holds.
  if (line.size() < 3 || line.size() % 2 == 0) return;
  const size_t count = (line.size() - 1) / 2;
  if (count > kMaxJ1708MessageBytes) return;
  std::array<uint8_t, kMaxJ1708MessageBytes> message{};
  for (size_t i = 0; i < count; ++i)
    if (!HexByte(line, 1 + 2 * i, message[i])) return;

  cfg_databus.store(1);
  if (m_bJ1708Suppressed.load()) return;

  const uint8_t mid = message[0];
  const bool sumZero = ByteSum(message.data(), count) == 0;
  const bool checksumOk = count >= 2 && sumZero;
  if (AdmitJ1708Message(sumZero)) {
    if (mid >= kMidFirstTireMonitor && mid <= kMidLastTireMonitor) {
      HandToTireTable(static_cast<int>(count) + 5, message.data());
    } else if (mid == kMidEngine || mid == kMidTransmission || mid == kMidBrakes) {
      // The text record leaves the checksum out.
      HandToJ1587Decoder(message.data(), count - 1);
    }
    // A J1708-only truck shows its engine through these messages.
    if (checksumOk && mid != kMidBoxStatus) MarkEngineTraffic();
  }
  if (checksumOk) {
    SetOkUnlessEngineFailure();
    if (mid == kMidBoxStatus) ProcessBoxStatus(message.data(), count);
  }
}

// The box's own status message: good packets and errors (32 bits each, least significant byte
// first) and an engine-side failure byte.
void J1708DataSource::ProcessBoxStatus(const uint8_t* message, size_t count) {
  if (count < 10) return;
  m_nGoodPackets.store(TSPNUint::ReadUint(message, 1));
  m_nBadPackets.store(TSPNUint::ReadUint(message, 5));
  if (message[9] != 0) SetStatus(kLinkEngineFailure);
  CheckEngineTraffic();
}

// 'R', source address, PGN (three bytes, most significant first), then up to eight data bytes.
void J1708DataSource::ProcessJ1939Frame(std::string_view line) {
  constexpr size_t kFirstDataColumn = 9;
  constexpr size_t kLongestLine = kFirstDataColumn + 2 * 8;
  if (line.size() < kFirstDataColumn) return;
  if (line.size() > kLongestLine) {
    // More than eight data bytes: counted, never decoded.
    m_nJ1939Frames.fetch_add(1);
    cfg_databus.store(0);
    return;
  }
  if ((line.size() - kFirstDataColumn) % 2 != 0) return;  // ends in half a pair
  uint8_t source = 0, pgnHigh = 0, pgnMiddle = 0, pgnLow = 0;
  if (!HexByte(line, 1, source) || !HexByte(line, 3, pgnHigh) || !HexByte(line, 5, pgnMiddle) ||
      !HexByte(line, 7, pgnLow))
    return;
  std::array<uint8_t, 8> data;
  data.fill(0xFF);
  const size_t count = (line.size() - kFirstDataColumn) / 2;
  for (size_t i = 0; i < count; ++i)
    if (!HexByte(line, kFirstDataColumn + 2 * i, data[i])) return;

  m_nJ1939Frames.fetch_add(1);
  cfg_databus.store(0);
  if (!AdmitJ1939Frame()) return;
  MarkEngineTraffic();
  const uint32_t pgn = static_cast<uint32_t>(pgnHigh) << 16 | static_cast<uint32_t>(pgnMiddle) << 8 | pgnLow;
  if (g_pJ1939Parser) g_pJ1939Parser->ParseFrame(pgn, data.data(), source == 3 || source == 22);
}

// 'I': frames received, frames missed, USB overflows; four digits each, least significant byte
// first.
void J1708DataSource::ProcessJ1939Statistics(std::string_view line) {
  uint16_t received = 0, missed = 0, overflows = 0;
  if (!HexWordLittleEndian(line, 1, received) || !HexWordLittleEndian(line, 5, missed) ||
      !HexWordLittleEndian(line, 9, overflows))
    return;
  m_wJ1939Received.store(received);
  m_wJ1939Missed.store(missed);
  m_wUsbOverflows.store(overflows);
  CheckEngineTraffic();
}

// '!' with 'R' at column 1 and 'F' at column 9: register number at column 14 (most significant
// byte first), its value at column 18.
void J1708DataSource::ProcessRegisterReport(std::string_view line) {
  uint16_t reg = 0;
  uint8_t value = 0;
  if (line.size() < 20 || line[1] != 'R' || line[9] != 'F' || !HexWordBigEndian(line, 14, reg) ||
      !HexByte(line, 18, value))
    return;
  if (reg < kRegisterCount) m_byRegisters[reg].store(value, std::memory_order_relaxed);
}
