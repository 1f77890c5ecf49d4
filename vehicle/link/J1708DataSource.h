#pragma once
// The program's one link to the QUB box, above its connection (QubConnection: the ports, the
// socket, opening, reading, reopening). It frames what the box sends, hands every message to the
// decoders on the reader thread, and sends queued commands to the box on the writer thread. It also
// keeps the link's and the box's counters, the link status and a mirror of the box registers.
//
// Threads. The user-interface thread constructs the object, sets it up, calls SetMode/Open/Close
// and queues texts; the reader thread polls (one poll per RequestPoll) and reopens a failed link
// by its name (a Wi-Fi box with a back-off between tries); the writer thread drains the transmit
// ring. Open, Close and Poll exclude each other through the link's lock, each taking it once: a
// Wi-Fi open lets go of it while it waits for the name and the connection, and a Close or Open
// meanwhile wins over it. A descriptor is closed or replaced only under the connection's port
// lock, which the writer holds while it sends. Everything the user-interface thread reads while the
// threads run is an atomic, a snapshot of atomics, or is read through a getter that copies under a
// lock.
//
// What each line of the text boxes says is read by QubTextLines; this class applies it (counters,
// the bus filter, the decoders). The queue for the box is a TransmitRing.
//
// Shutdown: StopThreads (which the destructor also calls) before anything the threads use goes.
// A derived class whose overrides the threads may call must call StopThreads in its own destructor.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/TcpClient.h"
#include "vehicle/derived/VDerivedValues.h"
#include "vehicle/link/LinkCounters.h"
#include "vehicle/link/QubConnection.h"
#include "vehicle/link/QubTextLines.h"
#include "vehicle/link/TransmitRing.h"

class J1708DataSource {
public:
  static constexpr size_t kBufferSize = 4096;
  static constexpr size_t kTxRingSize = TransmitRing::kSize;
  static constexpr size_t kRegisterCount = 2048;
  static constexpr int kDefaultTxDelayMs = 50;
  // Polls between keep-alives, after the one that sends: USB every 11th poll, Wi-Fi every 31st.
  static constexpr uint8_t kUsbKeepAlivePolls = 10;
  static constexpr uint8_t kWifiKeepAlivePolls = 30;
  // Polls without data before the link counts as lost (fewer with automatic restart).
  static constexpr uint32_t kNoDataPolls = 60;
  static constexpr uint32_t kNoDataPollsAutoRestart = 5;
  // How long one poll may go on reading. A poll reads what has arrived to the end (ten times a
  // full bus brings some 60 kB a tick, read in a few milliseconds), looking at the stop flag after
  // every read of up to kBufferSize bytes; only a flood beyond any bus leaves the rest for the next
  // poll, so the reader thread takes half a core at most and the link's lock comes free each tick.
  static constexpr std::chrono::milliseconds kPollTimeLimit{50};

  // Creates the value store, the J1587 decoder and the tire table where they are missing.
  J1708DataSource();
  J1708DataSource(const J1708DataSource&) = delete;
  J1708DataSource& operator=(const J1708DataSource&) = delete;
  // Stops and joins the threads, closes the link, deletes the value store, the J1587 decoder and
  // the tire table.
  virtual ~J1708DataSource();

  // --- Set-up (user-interface thread; the connection's names and times, no I/O) ---
  // The port setting: a device path, or "COMn" for /dev/ttyS(n-1).
  void SetPortName(const std::string& name) { m_link.SetPortName(name); }
  std::string GetPortName() const { return m_link.GetPortName(); }
  // The Wi-Fi box's address (dotted address or host name) and TCP port.
  void SetIpAddress(const std::string& address) { m_link.SetIpAddress(address); }
  std::string GetIpAddress() const { return m_link.GetIpAddress(); }
  void SetIpPort(uint16_t port) { m_link.SetIpPort(port); }
  uint16_t GetIpPort() const { return m_link.GetIpPort(); }
  // How Wi-Fi host names are resolved (the system's resolver by default; tests inject their own).
  void SetHostResolver(TcpClient::Resolver resolver) { m_link.SetHostResolver(std::move(resolver)); }
  // How long a Wi-Fi connection may take before it counts as failed.
  void SetConnectTimeout(std::chrono::milliseconds timeout) { m_link.SetConnectTimeout(timeout); }
  // The waits between the reader thread's tries to reconnect a Wi-Fi box (QubConnection).
  void SetReconnectDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
    m_link.SetReconnectDelays(first, longest);
  }
  // The writer's pause after each pass, in milliseconds: one byte goes out per pause.
  void SetTxDelay(int milliseconds) { m_nTxDelay.store(milliseconds); }
  int GetTxDelay() const { return m_nTxDelay.load(); }
  // The rolling fuel-economy window, in samples (at most 6000).
  void SetRollingBufferSize(uint32_t samples);

  // Sets the link mode (LinkMode) and opens the link; the first keep-alive goes out on the second
  // poll. Changing between a serial port and Wi-Fi closes the old link first.
  virtual void SetMode(uint8_t mode);
  // Sets the link mode as SetMode does but leaves the link closed, for an Open that follows off
  // the caller's thread (LinkTasks::StartMode). The status is "Initializing Wifi" for a Wi-Fi box,
  // which the reader thread leaves to that Open, and "PC Port Failure" for a port, which the reader
  // thread opens as after a failure.
  virtual void SelectMode(uint8_t mode);
  uint8_t GetMode() const { return m_byMode.load(); }
  // Opens the link of the current mode, closing any earlier one first; zeroes the link counters.
  void Open();
  // Closes the port and the socket.
  void Close();
  // Whether the link is open (any thread).
  virtual bool IsOpen() const { return m_link.IsOpen(); }
  // What opening the port of that name would meet now, found as Open would find it, without
  // touching the port the link has open (QubConnection::CheckPort). Takes the link's lock, so
  // it may wait for a poll to end (a poll reads for kPollTimeLimit at most).
  QubConnection::PortCheck CheckPort(const std::string& name);

  // --- The link threads ---
  // Sets g_bReaderRun, clears g_bReaderStopped and starts the reader thread, then the writer.
  void StartThreads();
  // Asks the reader thread for one poll (the main view's tick). A request made while a poll runs
  // is kept, never lost; requests made before the reader waits again count as one.
  void RequestPoll();
  // Clears g_bReaderRun, wakes both threads and joins them. Does nothing when they are not running.
  void StopThreads();
  bool ThreadsRunning() const { return m_reader.joinable() || m_writer.joinable(); }
  // The thread bodies: reopen a failed link and poll (one pass under the link's lock), wait for
  // the next request; send one queued byte, pause for the transmit delay.
  void ReaderThreadProc();
  void WriterThreadProc();

  // One poll: read what has arrived (until nothing more is there, StopThreads asks to stop, or
  // kPollTimeLimit has passed; the rest waits for the next poll), frame it and decode it, update
  // the derived values, queue the keep-alive and apply the no-data rule. A port that hung up or
  // failed (EIO, ENXIO), a socket whose read failed or whose box closed it, is a port failure:
  // closed, status "PC Port Failure". A line or message too long for the buffer is no failure:
  // it is thrown away and counted (m_nDroppedLines). Runs on the reader thread.
  void Poll();
  // The values computed from the store after every poll; called under the link's lock.
  virtual void UpdateDerivedValues();

  // --- Sending ---
  // Append a byte or a whole text to the transmit ring. A text that does not fit whole is refused
  // (false) and counted (TxRefusedCount); unsent bytes are never overwritten.
  bool QueueByte(uint8_t byte);
  bool QueueText(std::string_view text);
  // One pass of the writer: sends the oldest queued byte unless the status is "PC Port Failure".
  // True when a byte left the ring.
  bool SendQueuedByte();
  // Bytes waiting in the ring, and the texts and bytes it refused.
  size_t TxPendingCount() const { return m_txRing.Pending(); }
  uint32_t TxRefusedCount() const { return m_txRing.RefusedCount(); }
  // Sends one J1708 message (MID, data bytes; no checksum) to the box for the bus. The serial box
  // takes it framed ("SEND", the count, the bytes, their byte sum), written at once from the
  // calling thread; the USB and Wi-Fi boxes take it as an "S" text through the ring. More than
  // kMaxPacketBytes bytes, or a serial or USB link without an open port, sends nothing.
  void SendPacket(const uint8_t* bytes, uint8_t count);
  static constexpr uint8_t kMaxPacketBytes = 22;

  // --- Received bytes, outside a poll (each takes the link's lock) ---
  // The serial box's stream framing: every byte read, in order. Runs of 0xFF separate messages;
  // each message is handled when the first byte after its run arrives. True when the buffer
  // overflowed (4096 bytes without a message end; the bytes are thrown away and counted).
  bool FrameSerialBytes(const uint8_t* bytes, size_t count);
  // The line assembly of the text links (USB and Wi-Fi): every byte read, in order. A line feed
  // ends a line, other control characters are dropped. True when the line buffer overflowed (4096
  // bytes without a line feed): the line is thrown away and counted, and so is the rest of it up
  // to the next line feed, where the assembly starts again.
  bool AssembleText(const uint8_t* bytes, size_t count);
  // The line assembly itself: each line to ProcessLine at '\n', other control bytes skipped; with
  // bHighByteDropsLine a byte of 0x80 or above throws the line so far away (a replayed file that
  // is not the box's text). True when the buffer overflowed.
  bool AppendTextBytes(const uint8_t* bytes, size_t count, bool bHighByteDropsLine);
  // Handles one received line (without its line feed).
  void ProcessLine(std::string_view line);

  // --- Status and counters (any thread) ---
  uint8_t GetLinkStatus() const { return static_cast<uint8_t>(m_nLinkStatus.load()); }
  // Why the link delivers nothing where it knows more than its status (QubConnection::GetCause).
  QubConnection::Cause GetLinkCause() const { return m_link.GetCause(); }
  // The caption of a status value; "Error" for values without one.
  static const char* LinkStatusText(int status);
  std::string GetVersion() const;
  std::string GetHelloReply() const;
  // Empties the hello reply, so that a reply shown afterwards is a new one.
  void ClearHelloReply();
  uint8_t GetRegister(size_t reg) const;
  // The link's and the box's counters and flags as they stand.
  LinkCounters::Values Snapshot() const { return m_counters.Snapshot(); }

protected:
  // What opening, closing and polling do for this kind of source; each runs under the link's lock,
  // which Open, Close, Poll, SetMode and the reader thread take once around it. OpenLocked may let
  // go of the lock while it waits (it holds it again when it returns) and starts by closing what
  // is open; it zeroes the link counters.
  virtual void OpenLocked(std::unique_lock<std::mutex>& link);
  virtual void CloseLocked();
  virtual void PollLocked();
  // Whether the reader thread opens the link again before its next poll: after "PC Port
  // Failure", after "Failure Between QUB and PC" with automatic restart, and a Wi-Fi link whose
  // connection failed at any step.
  virtual bool NeedsReopenLocked() const;

  // The framings, for a poll that holds the link's lock.
  bool FrameSerialBytesLocked(const uint8_t* bytes, size_t count);
  bool AppendTextBytesLocked(const uint8_t* bytes, size_t count, bool bHighByteDropsLine);

  // Every Open starts the link's counters again and takes the engine as heard.
  void ResetOpenCounters();
  void SetStatus(int status) { m_nLinkStatus.store(status); }
  // Status 1 unless the status is "Failure Between Engine and QUB".
  void SetOkUnlessEngineFailure();

  std::mutex m_linkMutex;
  // Set while StopThreads waits for the threads: a poll stops reading, a connect stops waiting.
  std::atomic<bool> m_bStopRequested{false};
  // Written only by this object, under the link's lock or on the reader thread.
  LinkCounters m_counters;

  std::atomic<uint8_t> m_byMode{kModeSerial};
  std::atomic<int> m_nLinkStatus{kLinkPortFailure};
  uint8_t m_byKeepAlive = 0;  // polls left before the next keep-alive

  // The line or serial message being assembled; it carries over from one poll to the next.
  std::array<uint8_t, kBufferSize> m_buffer{};
  int16_t m_wLength = 0;
  bool m_bSkippingLine = false;  // the line overflowed: its bytes up to the next line feed go
  uint16_t m_wFFRun = 0;         // 0xFF bytes in a row in the serial stream

private:
  // The reader thread's reopening: a serial or USB port at once, a Wi-Fi box when its back-off
  // has run out.
  void ReopenFromReaderLocked(std::unique_lock<std::mutex>& link);
  // Handles the serial message that m_buffer holds, followed by its 0xFF run and the byte that
  // ended the run; IsChecksumValid tests it.
  void ProcessSerialMessage();
  bool IsChecksumValid() const;

  bool AssembleTextLocked(const uint8_t* bytes, size_t count);
  // Applies what one line says.
  void ProcessLineLocked(std::string_view line);
  void ApplyJ1708Statistics(const QubTextLines::J1708Statistics& statistics);
  void ApplyJ1708Message(const QubTextLines::J1708Message& message);
  void ApplyJ1939Frame(const QubTextLines::J1939Frame& frame);
  void ApplyJ1939Statistics(const QubTextLines::J1939Statistics& statistics);
  void ProcessBoxStatus(const uint8_t* message, size_t count);

  // One more vehicle message reaches a decoder or the tire table (LinkCounters).
  void CountDelivered();
  // A tire monitor's message (MID first) of count bytes to the tire table.
  void HandToTireTable(int count, const uint8_t* message);
  // An engine, transmission or brake message (MID first, count bytes) to the J1587 decoder.
  void HandToJ1587Decoder(const uint8_t* message, size_t count);
  // Engine-side traffic seen: status "Ok". At a box or J1939 statistics report: status
  // "Failure Between Engine and QUB" when none was seen since the last report.
  void MarkEngineTraffic();
  void CheckEngineTraffic();

  // The bus filter: whether the data-bus selection admits a J1708 message (checksumValid: all
  // its bytes, the checksum included, sum to zero) or a J1939 frame. A refused message resets the
  // value store while the selection has just changed and the store holds data.
  bool AdmitJ1708Message(bool checksumValid);
  bool AdmitJ1939Frame();
  bool ApplyBusFilter(bool admitted);

  std::atomic<int> m_nTxDelay{kDefaultTxDelayMs};

  // Texts the box sends, shared with the user-interface thread.
  mutable std::mutex m_textMutex;
  std::string m_strVersion = "Unknown";
  std::string m_strHelloReply;

  std::array<std::atomic<uint8_t>, kRegisterCount> m_byRegisters{};

  // The port or the socket, opened, read and closed under m_linkMutex; it writes the steps of an
  // open and a lost link into m_nLinkStatus. Its port lock keeps the ring's consumers apart.
  QubConnection m_link{m_nLinkStatus, m_bStopRequested};
  std::array<uint8_t, kBufferSize> m_rxChunk{};

  TransmitRing m_txRing;

  VDerivedValues m_derived;

  // The reader thread's latched poll request.
  std::mutex m_pollMutex;
  std::condition_variable m_pollWake;
  bool m_bPollRequested = false;
  std::thread m_reader;
  std::thread m_writer;
};

// The data source; the main view creates and deletes it.
extern J1708DataSource* g_pDataSource;
// Both link threads loop while it is set.
extern std::atomic<bool> g_bReaderRun;
// Set by the reader thread when it leaves its loop.
extern std::atomic<bool> g_bReaderStopped;
// The Auto-Restart-Flag setting: also reopen a serial or USB link that stopped delivering data.
extern std::atomic<bool> g_bAutoRestart;
// The Comm-Databus setting: 0 both buses (J1708 only with a valid checksum), 1 J1708 only,
// 2 J1939 only.
extern std::atomic<int> g_nCommDatabus;
// Set when the bus selection became 1 or 2; cleared by the first message the filter admits.
extern std::atomic<bool> g_bBusFilterChanged;
