/*
 * Simulates the box on a loopback TCP listener or a pseudo-terminal, so tests can play its side of
 * the link. One I/O thread (IoLoop) accepts connections and reads what the program writes, then
 * passes it to Record, which logs it, wakes waiters and queues any replies whose trigger arrived.
 * Send writes to whichever peer is current: the TCP connection while one stands, else the
 * pseudo-terminal's master. A stream thread calls Send at a paced rate. Descriptors change only
 * under m_ioMutex, and the received log and replies only under m_recordMutex; Record releases the
 * latter before it sends.
 */
#include "tests/support/BoxSimulator.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "generators/SerialBoxStream.h"
#include "platform/CurrentThread.h"
#include "tests/support/Eventually.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the descriptor's other flags; if F_GETFL fails the descriptor is left as it was.
void SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Setting -1 makes a second call harmless and lets every `>= 0` check elsewhere treat the
// descriptor as closed.
void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// The I/O thread starts at once; until a listener or pseudo-terminal exists it finds nothing to
// read and sleeps 1 ms per pass.
BoxSimulator::BoxSimulator() {
  char folder[] = "/tmp/tyrna-box-XXXXXX";
  if (::mkdtemp(folder)) m_folder = folder;
  m_linkPath = m_folder + "/port";
  m_io = std::thread(&BoxSimulator::IoLoop, this);
}

// Order matters: the stream thread is stopped first because it sends through the descriptors, and
// the I/O thread is joined before they are closed so it never reads one being closed.
BoxSimulator::~BoxSimulator() {
  StopStream();
  m_stop.store(true);
  if (m_io.joinable()) m_io.join();
  {
    std::lock_guard lock(m_ioMutex);
    CloseIfOpen(m_listener);
    CloseIfOpen(m_connection);
    ClosePtyLocked();
  }
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

// ---------------------------------------------------------------------------------------------
// Wi-Fi box

bool BoxSimulator::ListenTcp(uint16_t port) {
  // Non-blocking, so the accept4 in IoLoop returns at once when no client is waiting.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The connections the box closed linger on its side: the port is taken again all the same.
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // getsockname reads back the bound port, which with port 0 is the free one the kernel picked.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return false;
  }
  m_port = ntohs(address.sin_port);
  std::lock_guard lock(m_ioMutex);
  // A listener from an earlier ListenTcp is replaced, not leaked.
  CloseIfOpen(m_listener);
  m_listener = fd;
  return true;
}

bool BoxSimulator::WaitForConnection(std::chrono::milliseconds timeout) {
  // Polls HasConnection, which takes m_ioMutex, so the check never races the I/O thread's accept
  // or close.
  return Eventually([this] { return HasConnection(); }, timeout);
}

bool BoxSimulator::WaitForDisconnection(std::chrono::milliseconds timeout) {
  return Eventually([this] { return !HasConnection(); }, timeout);
}

bool BoxSimulator::HasConnection() const {
  std::lock_guard lock(m_ioMutex);
  return m_connection >= 0;
}

void BoxSimulator::DropConnection() {
  std::lock_guard lock(m_ioMutex);
  CloseIfOpen(m_connection);
}

// With m_listener at -1 the I/O thread stops accepting, and the closed socket makes new connects
// fail until ListenTcp runs again.
void BoxSimulator::SwitchOff() {
  std::lock_guard lock(m_ioMutex);
  CloseIfOpen(m_connection);
  CloseIfOpen(m_listener);
}

// Does nothing when no connection stands.
void BoxSimulator::ResetConnection() {
  std::lock_guard lock(m_ioMutex);
  if (m_connection < 0) return;
  const linger abort{1, 0};  // closing with a zero linger time sends a reset
  ::setsockopt(m_connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  CloseIfOpen(m_connection);
}

// ---------------------------------------------------------------------------------------------
// USB box

bool BoxSimulator::OpenPty() {
  std::lock_guard lock(m_ioMutex);
  return MakePty();
}

// Callers hold m_ioMutex. Any earlier device is closed first, so the program's port on it hangs
// up. On failure no device is kept and the link still names the old path.
bool BoxSimulator::MakePty() {
  ClosePtyLocked();
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return false;
  char name[128] = {};
  if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
    ::close(master);
    return false;
  }
  // The box's own open device side keeps the pseudo-terminal alive even while the program has the
  // port closed.
  const int holder = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (holder < 0) {
    ::close(master);
    return false;
  }
  // Non-blocking, so neither IoLoop's read nor Send's write can block while m_ioMutex is held.
  SetNonBlocking(master);
  // Point the port path at the new device in one step.
  const std::string temporary = m_linkPath + ".new";
  ::unlink(temporary.c_str());
  // rename replaces an existing link in one step, so a program opening the path finds either the
  // old device or the new one, never a missing link.
  if (::symlink(name, temporary.c_str()) != 0 || ::rename(temporary.c_str(), m_linkPath.c_str()) != 0) {
    ::close(holder);
    ::close(master);
    return false;
  }
  m_master = master;
  m_holder = holder;
  return true;
}

void BoxSimulator::ClosePtyLocked() {
  CloseIfOpen(m_holder);
  CloseIfOpen(m_master);  // the program's open port hangs up
}

bool BoxSimulator::LineSettings(termios& settings) const {
  std::lock_guard lock(m_ioMutex);
  // The master reports the settings of the device side.
  return m_master >= 0 && ::tcgetattr(m_master, &settings) == 0;
}

// Removing the link makes the path lead nowhere; Replug's MakePty creates it again through the
// rename.
void BoxSimulator::Unplug() {
  std::lock_guard lock(m_ioMutex);
  ClosePtyLocked();
  ::unlink(m_linkPath.c_str());
}

bool BoxSimulator::Replug() {
  std::lock_guard lock(m_ioMutex);
  return MakePty();
}

// ---------------------------------------------------------------------------------------------
// Sending

bool BoxSimulator::Send(std::string_view bytes) {
  // One deadline covers the whole call, so a program that takes some bytes and then stalls still
  // fails within about five seconds.
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  std::unique_lock lock(m_ioMutex);
  const int peer = PeerLocked();
  // Nothing connected and no pseudo-terminal: nothing is sent.
  if (peer < 0) return false;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of raising
    // SIGPIPE; a pseudo-terminal gets a plain write.
    const ssize_t n = m_connection >= 0 ? ::send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                        : ::write(peer, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Only a full buffer (EAGAIN or EWOULDBLOCK) is waited out; any other error fails the send.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (Clock::now() >= deadline) return false;
    // The program is not taking bytes now: let others at the descriptors, then go on if it is
    // still the same peer.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lock.lock();
    // If the connection was replaced or closed while the lock was free, the rest of the bytes are
    // not sent to the new peer.
    if (PeerLocked() != peer) return false;
  }
  return true;
}

bool BoxSimulator::SendLine(std::string_view line) {
  std::string text(line);
  text += "\r\n";
  return Send(text);
}

// SIOCOUTQ gives the bytes still unacknowledged by the program's side; zero means its kernel holds
// everything sent.
bool BoxSimulator::WaitUntilDelivered(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    {
      std::lock_guard lock(m_ioMutex);
      // Bytes written to a pseudo-terminal are already on the device side, so an open master
      // counts as delivered.
      if (m_connection < 0) return m_master >= 0;  // a pseudo-terminal hands bytes over at once
      int unacknowledged = 0;
      if (::ioctl(m_connection, SIOCOUTQ, &unacknowledged) != 0) return false;
      if (unacknowledged == 0) return true;
    }
    if (Clock::now() >= deadline) return false;
    // Polls every 200 µs, with the lock released so the I/O thread and Send can run.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void BoxSimulator::StartStream(std::vector<std::string> lines, double linesPerSecond, size_t total) {
  StartStreamLoop(std::move(lines), "\r\n", linesPerSecond, total);
}

bool BoxSimulator::SendSerial(const std::vector<uint8_t>& message, size_t run) {
  return Send(SerialBoxStream::Framed(message, run));
}

void BoxSimulator::StartSerialStream(const std::vector<std::vector<uint8_t>>& messages, double messagesPerSecond,
                                     size_t total, size_t run) {
  std::vector<std::string> items;
  for (const auto& m : messages) items.push_back(SerialBoxStream::AsText(m));
  // The ending is `run` bytes of 0xFF; with run 4 every message is followed by four 0xFF bytes.
  StartStreamLoop(std::move(items), std::string(run, '\xFF'), messagesPerSecond, total);
}

// Stopping first joins any running stream; assigning to a joinable std::thread would call
// std::terminate. The flags are reset before the new thread can read them.
void BoxSimulator::StartStreamLoop(std::vector<std::string> items, std::string ending, double perSecond, size_t total) {
  StopStream();
  m_streamStop.store(false);
  m_streamDone.store(false);
  m_streamed.store(0);
  m_stream = std::thread(&BoxSimulator::StreamLoop, this, std::move(items), std::move(ending), perSecond, total);
}

// Pacing comes from elapsed time, not from sleep lengths, so late wake-ups send a larger batch
// instead of falling behind. An empty list ends the loop at once and only marks it done.
void BoxSimulator::StreamLoop(std::vector<std::string> items, std::string ending, double perSecond, size_t total) {
  CurrentThread::SetName("box-stream");
  const auto start = Clock::now();
  size_t due = 0;  // items taken from the list so far
  size_t next = 0;
  while (!m_streamStop.load() && due < total && !items.empty()) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // Example: at 1000 per second, 12.5 ms after the start gives 12 due; with 10 already taken,
    // two items go in one chunk.
    const size_t now = std::min(total, static_cast<size_t>(elapsed * perSecond));
    if (now > due) {
      const size_t count = now - due;
      std::string chunk;
      for (; due < now; ++due) {
        chunk += items[next];
        chunk += ending;
        next = (next + 1) % items.size();
      }
      // Due items count as taken even when the send fails, so they are skipped; m_streamed grows
      // only for chunks handed over whole.
      if (Send(chunk)) m_streamed.fetch_add(count);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Also set when StopStream ends the loop early.
  m_streamDone.store(true);
}

bool BoxSimulator::WaitStreamDone(std::chrono::milliseconds timeout) {
  return Eventually([this] { return m_streamDone.load(); }, timeout);
}

void BoxSimulator::StopStream() {
  m_streamStop.store(true);
  if (m_stream.joinable()) m_stream.join();
}

// ---------------------------------------------------------------------------------------------
// Receiving

void BoxSimulator::AddReply(std::string trigger, std::string reply) {
  std::lock_guard lock(m_recordMutex);
  m_replies.push_back({std::move(trigger), std::move(reply), m_received.size()});
}

std::string BoxSimulator::Received() const {
  std::lock_guard lock(m_recordMutex);
  return m_received;
}

void BoxSimulator::ClearReceived() {
  std::lock_guard lock(m_recordMutex);
  m_received.clear();
  // The scan positions refer to the cleared text, so they go back to its start.
  for (Reply& r : m_replies) r.scanned = 0;
}

bool BoxSimulator::WaitForReceived(std::string_view text, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_recordMutex);
  // Record notifies after every append; the predicate is checked under the lock, so no arrival is
  // missed between checks.
  return m_recordWake.wait_for(lock, timeout, [&] { return m_received.find(text) != std::string::npos; });
}

bool BoxSimulator::WaitForReceivedCount(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_recordMutex);
  return m_recordWake.wait_for(lock, timeout, [&] { return m_received.size() >= count; });
}

// Each reply's scan position moves past every match, so every occurrence is answered once, even
// when several arrive in one read. Answers are sent after the record lock is released, because
// Send takes m_ioMutex and may wait up to seconds.
void BoxSimulator::Record(const char* bytes, size_t count) {
  std::vector<std::string> answers;
  {
    std::lock_guard lock(m_recordMutex);
    m_received.append(bytes, count);
    for (Reply& r : m_replies) {
      for (;;) {
        const size_t at = m_received.find(r.trigger, r.scanned);
        if (at == std::string::npos) break;
        r.scanned = at + r.trigger.size();
        answers.push_back(r.reply);
      }
    }
  }
  m_recordWake.notify_all();
  for (const std::string& answer : answers) Send(answer);
}

// Each pass holds m_ioMutex while it accepts and reads, so no descriptor is closed mid-call.
// Record runs after the lock is released. The thread sleeps 1 ms only after a pass that read
// nothing.
void BoxSimulator::IoLoop() {
  CurrentThread::SetName("box-io");
  std::vector<char> buffer(65536);
  while (!m_stop.load()) {
    size_t got = 0;
    {
      std::lock_guard lock(m_ioMutex);
      if (m_listener >= 0) {
        // A new client replaces the current connection, which is closed, and the count of
        // connections grows.
        const int accepted = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0) {
          CloseIfOpen(m_connection);
          m_connection = accepted;
          m_connections.fetch_add(1);
        }
      }
      if (m_connection >= 0) {
        const ssize_t n = ::recv(m_connection, buffer.data(), buffer.size(), 0);
        // A return of zero means the program closed its end; closing here lets
        // WaitForDisconnection see it.
        if (n > 0)
          got = static_cast<size_t>(n);
        else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
          CloseIfOpen(m_connection);  // the program closed its end
      } else if (m_master >= 0) {
        // A failed read on the master is ignored and tried again on the next pass.
        const ssize_t n = ::read(m_master, buffer.data(), buffer.size());
        if (n > 0) got = static_cast<size_t>(n);
      }
    }
    if (got > 0)
      Record(buffer.data(), got);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
