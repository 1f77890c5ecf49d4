#pragma once
// A stand-in for the QUB box on its links, for tests that drive the data source, and later the
// whole program, end to end. It only ever uses loopback addresses and pseudo-terminals.
//
// Wi-Fi box (QX250): ListenTcp() listens on 127.0.0.1 at a free port; give the program the address
//   "127.0.0.1" and Port(). One connection at a time: a new connection replaces the old one.
//   DropConnection() closes the box's end, as a box that goes out of range. SwitchOff() also stops
//   listening, as a box whose truck is switched off; ListenTcp(Port()) brings it back at the same
//   address.
// USB box (QX201): OpenPty() makes a pseudo-terminal; PortPath() is a symbolic link to its device
//   (as /dev/serial/by-id/... links are) and is the port name to give the program. The device is
//   left in the terminal's default settings, so a program that forgets to set raw mode sees
//   cooked input. Unplug() takes the device away: the program's open port hangs up and the path
//   leads nowhere. Replug() makes a new device behind the same path.
//
// Serial box (QX200): OpenPty() makes its port too (the same pseudo-terminal and path). It sends
//   the binary J1708 stream: SendSerial() writes one message followed by its run of 0xFF bytes,
//   StartSerialStream() sends messages so, round and round, from its own thread. Messages and the
//   box status message are built with SerialBoxStream, which also reads the "SEND" frames out of
//   Received().
//
// Sending: Send() writes bytes as given, SendLine() adds CR LF as the box does. StartStream() sends
//   lines from a list, round and round, at a chosen number of lines a second, from its own thread.
//   WaitUntilDelivered() returns once the program's side holds everything sent (its kernel has
//   the bytes), so a poll that follows reads them.
// Receiving: every byte the program sends is recorded in order (Received, WaitForReceived...).
//   AddReply() answers a text with another, as the box answers its hello test.
//
// Lines to send are built with BoxLines. All member functions may be called from any thread. The
// box's own threads are named "box-io" and "box-stream", so a measurement can tell them from the
// program's.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <termios.h>
#include <thread>
#include <vector>

class BoxSimulator {
public:
  // How long the waits below wait unless told otherwise: they return as soon as what they wait
  // for has happened, so only a failing test waits this long, and a loaded machine (sanitizers,
  // parallel builds) never runs into it.
  static constexpr std::chrono::milliseconds kDefaultWait{30000};

  BoxSimulator();
  BoxSimulator(const BoxSimulator&) = delete;
  BoxSimulator& operator=(const BoxSimulator&) = delete;
  ~BoxSimulator();

  // --- Wi-Fi box ---
  // Listens at `port` (0: a free one, which Port() then tells).
  bool ListenTcp(uint16_t port = 0);
  // Closes the connection and stops listening: connections are refused until ListenTcp again.
  void SwitchOff();
  uint16_t Port() const { return m_port; }
  // True once a connection stands (waits up to the time-out for one).
  bool WaitForConnection(std::chrono::milliseconds timeout = kDefaultWait);
  // True once no connection stands (waits up to the time-out): the program closed its end.
  bool WaitForDisconnection(std::chrono::milliseconds timeout = kDefaultWait);
  // Connections accepted so far.
  int ConnectionCount() const { return m_connections.load(); }
  // The box closes its end of the connection (the program reads the end of the stream).
  void DropConnection();
  // The box aborts the connection (the program's next read fails).
  void ResetConnection();

  // --- USB box ---
  bool OpenPty();
  const std::string& PortPath() const { return m_linkPath; }
  // The device's current line settings (as the program left them).
  bool LineSettings(termios& settings) const;
  void Unplug();
  bool Replug();

  // --- Sending ---
  // False when nothing is connected or the program stops taking bytes for seconds.
  bool Send(std::string_view bytes);
  bool SendLine(std::string_view line);
  bool WaitUntilDelivered(std::chrono::milliseconds timeout = kDefaultWait);
  // Sends `total` lines taken in turn from `lines`, `linesPerSecond` of them each second. Lines
  // due while nothing is connected (or the connection changes under a send) are skipped.
  void StartStream(std::vector<std::string> lines, double linesPerSecond, size_t total);
  // True once the stream has sent all its lines (waits up to the time-out).
  bool WaitStreamDone(std::chrono::milliseconds timeout);
  void StopStream();
  // Lines (or serial messages) the stream has handed over whole.
  size_t LinesStreamed() const { return m_streamed.load(); }

  // --- Serial box ---
  // One J1708 message, as given (SerialBoxStream builds them), then `run` bytes of 0xFF.
  bool SendSerial(const std::vector<uint8_t>& message, size_t run = 4);
  // As StartStream, with serial messages, each followed by a run of `run` bytes of 0xFF;
  // WaitStreamDone, StopStream and LinesStreamed serve both.
  void StartSerialStream(const std::vector<std::vector<uint8_t>>& messages, double messagesPerSecond, size_t total,
                         size_t run = 4);

  // --- Receiving ---
  // Each time `trigger` arrives, `reply` is sent back as given.
  void AddReply(std::string trigger, std::string reply);
  std::string Received() const;
  void ClearReceived();
  // True once the bytes received contain `text` (waits up to the time-out).
  bool WaitForReceived(std::string_view text, std::chrono::milliseconds timeout = kDefaultWait);
  // True once at least `count` bytes have been received (waits up to the time-out).
  bool WaitForReceivedCount(size_t count, std::chrono::milliseconds timeout = kDefaultWait);

private:
  struct Reply {
    std::string trigger;
    std::string reply;
    size_t scanned = 0;
  };

  void IoLoop();
  bool MakePty();
  void ClosePtyLocked();
  void Record(const char* bytes, size_t count);
  bool HasConnection() const;
  // Stops the stream that runs and starts StreamLoop on its own thread.
  void StartStreamLoop(std::vector<std::string> items, std::string ending, double perSecond, size_t total);
  // Sends `total` items taken in turn, each followed by `ending`.
  void StreamLoop(std::vector<std::string> items, std::string ending, double perSecond, size_t total);
  // The descriptor that sends reach: the connection or the pseudo-terminal's master.
  int PeerLocked() const { return m_connection >= 0 ? m_connection : m_master; }

  std::string m_folder;    // temporary folder of the port link
  std::string m_linkPath;  // the port name: a link to the current device
  uint16_t m_port = 0;

  // Descriptors; closed or replaced only under m_ioMutex (the I/O thread reads under it too).
  mutable std::mutex m_ioMutex;
  int m_listener = -1;
  int m_connection = -1;
  int m_master = -1;
  int m_holder = -1;  // the box's own hold on the device, so the program closing it is no hang-up
  std::atomic<int> m_connections{0};

  mutable std::mutex m_recordMutex;
  std::condition_variable m_recordWake;
  std::string m_received;
  std::vector<Reply> m_replies;

  std::atomic<bool> m_stop{false};
  std::thread m_io;

  std::atomic<bool> m_streamStop{false};
  std::atomic<size_t> m_streamed{0};
  std::atomic<bool> m_streamDone{false};
  std::thread m_stream;
};
