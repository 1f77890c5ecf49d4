#include "vehicle/link/J1708DataSource.h"

#include <algorithm>
#include <cstring>

#include "platform/CurrentThread.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/FaultStore.h"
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

static_assert(QubTextLines::kMaxJ1708MessageBytes == J1587Decoder::kMaxMessageBytes + 1,
              "a J1708 line holds the decoder's record and the checksum");

uint8_t ByteSum(const uint8_t* bytes, size_t count) {
  unsigned sum = 0;
  for (size_t i = 0; i < count; ++i) sum += bytes[i];
  return static_cast<uint8_t>(sum);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and set-up

J1708DataSource::J1708DataSource() {
  CreateVehicleObjects();
  g_bBusFilterChanged.store(false);
  g_rawLog.Stop();
  g_strRawLogFileName = "rawlog.tyr";
}

J1708DataSource::~J1708DataSource() {
  StopThreads();
  {
    std::lock_guard link(m_linkMutex);
    m_link.Close();
  }
  DeleteVehicleObjects();
  if (g_pDataSource == this) g_pDataSource = nullptr;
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

void J1708DataSource::ClearHelloReply() {
  std::lock_guard lock(m_textMutex);
  m_strHelloReply.clear();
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
  std::unique_lock link(m_linkMutex);
  const bool wasWifi = m_byMode.load() == kModeWifi;
  const bool isWifi = mode == kModeWifi;
  if (wasWifi != isWifi && IsOpen()) CloseLocked();
  m_byMode.store(mode);
  OpenLocked(link);
  m_byKeepAlive = 1;  // the first keep-alive goes out on the second poll
}

void J1708DataSource::SelectMode(uint8_t mode) {
  std::lock_guard link(m_linkMutex);
  CloseLocked();
  m_byMode.store(mode);
  ResetOpenCounters();
  SetStatus(mode == kModeWifi ? kLinkWifiInitializing : kLinkPortFailure);
  m_byKeepAlive = 1;  // the first keep-alive goes out on the second poll
}

void J1708DataSource::ResetOpenCounters() {
  m_counters.m_nGoodPackets.store(0);
  m_counters.m_nBadPackets.store(0);
  m_counters.m_nBytesReceived.store(0);
  m_counters.m_nPollCount.store(0);
  m_counters.m_nLastDataPoll.store(0);
  m_counters.m_bEngineTraffic.store(true);
}

void J1708DataSource::Open() {
  std::unique_lock link(m_linkMutex);
  OpenLocked(link);
}

void J1708DataSource::Close() {
  std::lock_guard link(m_linkMutex);
  CloseLocked();
}

QubConnection::PortCheck J1708DataSource::CheckPort(const std::string& name) {
  std::lock_guard link(m_linkMutex);
  return m_link.CheckPort(name);
}

void J1708DataSource::OpenLocked(std::unique_lock<std::mutex>& link) {
  ResetOpenCounters();
  m_link.Open(m_byMode.load(), link);
}

void J1708DataSource::CloseLocked() { m_link.Close(); }

// ---------------------------------------------------------------------------------------------
// The poll

void J1708DataSource::Poll() {
  {
    std::lock_guard link(m_linkMutex);
    PollLocked();
  }
  // A tire learn that the poll completed ends after its pause, outside the link's lock.
  if (g_pTireTable) g_pTireTable->FinishLearn();
}

void J1708DataSource::PollLocked() {
  const uint32_t poll = m_counters.m_nPollCount.load() + 1;
  m_counters.m_nPollCount.store(poll);
  if (!m_link.IsOpen()) return;

  const uint8_t mode = m_byMode.load();
  const bool textLink = mode == kModeUsb || mode == kModeWifi;
  const auto deadline = std::chrono::steady_clock::now() + kPollTimeLimit;
  size_t count = m_link.Read(mode, m_rxChunk.data(), m_rxChunk.size());
  m_counters.m_nJ1939Frames.store(0);
  while (count > 0) {
    g_rawLog.Append(m_rxChunk.data(), count);
    m_counters.m_nBytesReceived.fetch_add(static_cast<uint32_t>(count));
    // A line too long for the buffer is thrown away and counted there; the link stays.
    if (textLink)
      AssembleTextLocked(m_rxChunk.data(), count);
    else
      FrameSerialBytesLocked(m_rxChunk.data(), count);
    // The status for this chunk first: a failed read that follows must not be covered by it.
    m_counters.m_nLastDataPoll.store(poll);
    SetOkUnlessEngineFailure();
    // The box answers: a later failure is tried again at once.
    m_link.Answered();
    // Whatever is left stays with the port or the socket for the next poll, which goes on where
    // this one stopped. (A terminal hands over less than it holds at times, so a short read does
    // not end the poll: only a read that brings nothing does.)
    if (m_bStopRequested.load() || std::chrono::steady_clock::now() >= deadline) break;
    count = m_link.Read(mode, m_rxChunk.data(), m_rxChunk.size());
  }

  m_counters.m_nMessageRate.store(m_counters.m_nJ1939Frames.load() * 10);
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

  const uint32_t silent = poll - m_counters.m_nLastDataPoll.load();
  if ((silent > kNoDataPolls || (silent > kNoDataPollsAutoRestart && g_bAutoRestart.load())) &&
      m_nLinkStatus.load() != kLinkPortFailure)
    SetStatus(kLinkBoxFailure);
}

bool J1708DataSource::FrameSerialBytes(const uint8_t* bytes, size_t count) {
  std::lock_guard link(m_linkMutex);
  return FrameSerialBytesLocked(bytes, count);
}

bool J1708DataSource::FrameSerialBytesLocked(const uint8_t* bytes, size_t count) {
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
      m_counters.m_nDroppedLines.fetch_add(1);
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
  m_bStopRequested.store(false);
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
  m_bStopRequested.store(true);
  g_bReaderRun.store(false);
  // Taking each lock once orders the flag before the waiters' next look at it.
  { std::lock_guard lock(m_pollMutex); }
  m_pollWake.notify_all();
  m_txRing.WakeAll();
  if (m_reader.joinable()) m_reader.join();
  if (m_writer.joinable()) m_writer.join();
  m_bStopRequested.store(false);  // a poll made directly reads as much as ever
}

bool J1708DataSource::NeedsReopenLocked() const {
  const int status = m_nLinkStatus.load();
  if (status == kLinkPortFailure) return true;
  if (status == kLinkBoxFailure) return g_bAutoRestart.load();
  // A connection that failed at any step (the box not there yet, or gone).
  return m_byMode.load() == kModeWifi && status >= kLinkConnectFailed && status <= kLinkWifiFailed;
}

void J1708DataSource::ReopenFromReaderLocked(std::unique_lock<std::mutex>& link) {
  if (m_byMode.load() != kModeWifi) {
    OpenLocked(link);  // a port's open costs nothing while the device is missing
    return;
  }
  if (!m_link.ReconnectDue(QubConnection::Clock::now())) return;
  OpenLocked(link);
  // Counted from the end of this try, which may have waited for the connect's time-out.
  m_link.ReconnectTried(QubConnection::Clock::now());
}

void J1708DataSource::ReaderThreadProc() {
  CurrentThread::SetName("tyrna-reader");
  CurrentThread::LowerPriority();
  while (g_bReaderRun.load()) {
    {
      std::unique_lock link(m_linkMutex);
      if (NeedsReopenLocked()) ReopenFromReaderLocked(link);
      PollLocked();
    }
    // The pause of a tire learn that the pass completed, with the link free for the window.
    if (g_pTireTable) g_pTireTable->FinishLearn();
    // Fault lines the history file refused wait for it, also when no new fault comes.
    if (FaultStore* faults = GetFaultStore()) faults->History().RetryWhenDue(std::chrono::steady_clock::now());
    std::unique_lock lock(m_pollMutex);
    m_pollWake.wait(lock, [this] { return m_bPollRequested || !g_bReaderRun.load(); });
    m_bPollRequested = false;
  }
  g_bReaderStopped.store(true);
}

void J1708DataSource::WriterThreadProc() {
  CurrentThread::SetName("tyrna-writer");
  CurrentThread::LowerPriority();
  while (g_bReaderRun.load()) {
    const bool sent = SendQueuedByte();
    const std::chrono::milliseconds pause(std::max(m_nTxDelay.load(), 0));
    if (m_txRing.Pending() == 0)
      m_txRing.WaitForBytes(g_bReaderRun);
    else if (!sent)
      m_txRing.Pause(std::max(pause, std::chrono::milliseconds(1)), g_bReaderRun);
    else if (pause.count() > 0)
      m_txRing.Pause(pause, g_bReaderRun);
  }
}

// ---------------------------------------------------------------------------------------------
// Sending

bool J1708DataSource::QueueByte(uint8_t byte) {
  return QueueText(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

bool J1708DataSource::QueueText(std::string_view text) { return m_txRing.Append(text); }

void J1708DataSource::SendPacket(const uint8_t* bytes, uint8_t count) {
  if (count > kMaxPacketBytes) return;
  const uint8_t mode = m_byMode.load();
  if (mode == kModeSerial) {
    // "SEND", the count, the bytes and their plain byte sum, in one write.
    std::array<uint8_t, kMaxPacketBytes + 6> frame{'S', 'E', 'N', 'D', count};
    if (count > 0) std::memcpy(frame.data() + 5, bytes, count);
    frame[5 + count] = ByteSum(bytes, count);
    // Under the port lock, so no ring byte lands inside the frame.
    m_link.WriteToPort(frame.data(), count + 6u);
    return;
  }
  if (mode == kModeUsb && !m_link.PortIsOpen()) return;
  QueueText(QubCommands::J1708Message(bytes, count));
}

bool J1708DataSource::SendQueuedByte() { return m_link.SendOldest(m_byMode.load(), m_txRing); }

// ---------------------------------------------------------------------------------------------
// Handing messages on

void J1708DataSource::CountDelivered() {
  // Written under the link's lock alone: no read-modify-write on the decode path.
  auto& delivered = m_counters.m_nMessagesDelivered;
  delivered.store(delivered.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void J1708DataSource::HandToTireTable(int count, const uint8_t* message) {
  CountDelivered();
  if (!g_pTireTable) return;
  g_pTireTable->m_byMonitorMid.store(message[0]);
  g_pTireTable->ProcessPacket(count, message);
  g_pTireTable->m_nPacketCount.fetch_add(1);
}

void J1708DataSource::HandToJ1587Decoder(const uint8_t* message, size_t count) {
  CountDelivered();
  if (!g_pJ1587Decoder) return;
  std::array<uint8_t, J1587Decoder::kRecordSize> record{};
  std::memcpy(record.data(), message, count);
  record[J1587Decoder::kMaxMessageBytes] = static_cast<uint8_t>(count);
  g_pJ1587Decoder->DecodePacket(record.data());
}

void J1708DataSource::MarkEngineTraffic() {
  m_counters.m_bEngineTraffic.store(true);
  SetStatus(kLinkOk);
}

void J1708DataSource::CheckEngineTraffic() {
  if (!m_counters.m_bEngineTraffic.exchange(false)) SetStatus(kLinkEngineFailure);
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
  return AssembleTextLocked(bytes, count);
}

bool J1708DataSource::AssembleTextLocked(const uint8_t* bytes, size_t count) {
  if (count == 0) return false;
  m_counters.m_bUsbTxError.store(count == 1);
  return AppendTextBytesLocked(bytes, count, false);
}

bool J1708DataSource::AppendTextBytes(const uint8_t* bytes, size_t count, bool bHighByteDropsLine) {
  std::lock_guard link(m_linkMutex);
  return AppendTextBytesLocked(bytes, count, bHighByteDropsLine);
}

bool J1708DataSource::AppendTextBytesLocked(const uint8_t* bytes, size_t count, bool bHighByteDropsLine) {
  bool overflow = false;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = bytes[i];
    if (byte == '\n') {
      if (!m_bSkippingLine)
        ProcessLineLocked(
            std::string_view(reinterpret_cast<const char*>(m_buffer.data()), static_cast<size_t>(m_wLength)));
      m_bSkippingLine = false;
      m_wLength = 0;
    } else if (m_bSkippingLine) {
      // The rest of a line that overflowed: never the start of one.
    } else if (byte >= 0x80 && bHighByteDropsLine) {
      m_wLength = 0;
    } else if (byte >= 0x20) {
      m_buffer[static_cast<size_t>(m_wLength++)] = byte;
      if (static_cast<size_t>(m_wLength) >= kBufferSize) {
        m_wLength = 0;
        m_bSkippingLine = true;
        m_counters.m_nDroppedLines.fetch_add(1);
        overflow = true;
      }
    }
  }
  return overflow;
}

void J1708DataSource::ProcessLine(std::string_view line) {
  std::lock_guard link(m_linkMutex);
  ProcessLineLocked(line);
}

void J1708DataSource::ProcessLineLocked(std::string_view line) {
  using Kind = QubTextLines::Kind;
  switch (QubTextLines::KindOf(line)) {
    case Kind::kJ1708Statistics:
      if (const auto statistics = QubTextLines::ReadJ1708Statistics(line)) ApplyJ1708Statistics(*statistics);
      break;
    case Kind::kJ1708Message:
      if (const auto message = QubTextLines::ReadJ1708Message(line)) ApplyJ1708Message(*message);
      break;
    case Kind::kJ1939Frame:
      if (QubTextLines::IsOverlongJ1939Frame(line)) {
        // More than eight data bytes: counted, never decoded.
        m_counters.m_nJ1939Frames.fetch_add(1);
        cfg_databus.store(0);
      } else if (const auto frame = QubTextLines::ReadJ1939Frame(line)) {
        ApplyJ1939Frame(*frame);
      }
      break;
    case Kind::kVersion: {
      std::lock_guard lock(m_textMutex);
      m_strVersion.assign(QubTextLines::ReadVersion(line));
      break;
    }
    case Kind::kHello: {
      std::lock_guard lock(m_textMutex);
      m_strHelloReply.assign(QubTextLines::ReadHello(line));
      break;
    }
    case Kind::kJ1939Statistics:
      if (const auto statistics = QubTextLines::ReadJ1939Statistics(line)) ApplyJ1939Statistics(*statistics);
      break;
    case Kind::kRegisterReport:
      if (const auto report = QubTextLines::ReadRegisterReport(line); report && report->reg < kRegisterCount)
        m_byRegisters[report->reg].store(report->value, std::memory_order_relaxed);
      break;
    case Kind::kOther:
      break;
  }
}

void J1708DataSource::ApplyJ1708Statistics(const QubTextLines::J1708Statistics& statistics) {
  cfg_databus.store(1);
  const uint32_t oldGood = m_counters.m_nGoodPackets.load();
  const uint32_t oldErrors = m_counters.m_nBadPackets.load();
  const uint32_t good = statistics.goodPackets;
  const uint32_t errors = statistics.errors;
  m_counters.m_byBitGap.store(statistics.bitGap);
  m_counters.m_nBoxBytesRead.store(statistics.bytesRead);
  m_counters.m_nBoxBytesDiscarded.store(statistics.bytesDiscarded);
  m_counters.m_nGoodPackets.store(good);
  m_counters.m_nBadPackets.store(errors);

  // J1708 lines are ignored while the box sees fewer than five good packets per error on a bus
  // that also carries J1939, and admitted again above ten, or when no new errors come.
  if (good <= oldGood) return;
  if (errors == oldErrors) {
    m_counters.m_bJ1708Suppressed.store(false);
    return;
  }
  const uint32_t ratio = (good - oldGood) / (errors - oldErrors);
  if (ratio > 10)
    m_counters.m_bJ1708Suppressed.store(false);
  else if (ratio < 5 && m_counters.m_wJ1939Received.load() >= 4)
    m_counters.m_bJ1708Suppressed.store(true);
}

void J1708DataSource::ApplyJ1708Message(const QubTextLines::J1708Message& message) {
  cfg_databus.store(1);
  if (m_counters.m_bJ1708Suppressed.load()) return;

  const uint8_t mid = message.bytes[0];
  const bool sumZero = ByteSum(message.bytes.data(), message.count) == 0;
  const bool checksumOk = message.count >= 2 && sumZero;
  if (AdmitJ1708Message(sumZero)) {
    if (mid >= kMidFirstTireMonitor && mid <= kMidLastTireMonitor) {
      HandToTireTable(static_cast<int>(message.count) + 5, message.bytes.data());
    } else if (mid == kMidEngine || mid == kMidTransmission || mid == kMidBrakes) {
      // The text record leaves the checksum out.
      HandToJ1587Decoder(message.bytes.data(), message.count - 1);
    }
    // A J1708-only truck shows its engine through these messages.
    if (checksumOk && mid != kMidBoxStatus) MarkEngineTraffic();
  }
  if (checksumOk) {
    SetOkUnlessEngineFailure();
    if (mid == kMidBoxStatus) ProcessBoxStatus(message.bytes.data(), message.count);
  }
}

// The box's own status message: good packets and errors (32 bits each, least significant byte
// first) and an engine-side failure byte.
void J1708DataSource::ProcessBoxStatus(const uint8_t* message, size_t count) {
  if (count < 10) return;
  m_counters.m_nGoodPackets.store(TSPNUint::ReadUint(message, 1));
  m_counters.m_nBadPackets.store(TSPNUint::ReadUint(message, 5));
  if (message[9] != 0) SetStatus(kLinkEngineFailure);
  CheckEngineTraffic();
}

void J1708DataSource::ApplyJ1939Frame(const QubTextLines::J1939Frame& frame) {
  m_counters.m_nJ1939Frames.fetch_add(1);
  cfg_databus.store(0);
  if (!AdmitJ1939Frame()) return;
  CountDelivered();
  MarkEngineTraffic();
  if (g_pJ1939Parser) g_pJ1939Parser->ParseFrame(frame.pgn, frame.data.data(), frame.source == 3 || frame.source == 22);
}

void J1708DataSource::ApplyJ1939Statistics(const QubTextLines::J1939Statistics& statistics) {
  m_counters.m_wJ1939Received.store(statistics.received);
  m_counters.m_wJ1939Missed.store(statistics.missed);
  m_counters.m_wUsbOverflows.store(statistics.usbOverflows);
  CheckEngineTraffic();
}
