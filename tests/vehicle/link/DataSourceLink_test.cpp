// The data source on real links against the box simulator: the USB box on a pseudo-terminal, the
// Wi-Fi box on loopback TCP. The poll cycle, keep-alives, the no-data rule, opening and closing,
// and a box that goes away; checking a port without disturbing the link that has it open.

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "generators/BoxLines.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/Eventually.h"
#include "tests/support/LinkGlobals.h"
#include "tests/support/LinkRig.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "tests/support/RefusingPort.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/QubCommands.h"

namespace {

using namespace std::chrono_literals;

const char* const kFrameLine = "R0000F0040011223344556677";

// The descriptors this process holds now.
std::vector<int> OwnDescriptors() {
  std::vector<int> descriptors;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(d))
      if (entry->d_name[0] != '.') descriptors.push_back(std::atoi(entry->d_name));
    closedir(d);
  }
  return descriptors;
}

// Whether this process still holds a file or device that was taken away.
bool HoldsADeviceThatWentAway() {
  for (const int fd : OwnDescriptors()) {
    char target[512] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string_view(target, static_cast<size_t>(n)).ends_with(" (deleted)")) return true;
  }
  return false;
}

// The port of a socket's own end (peer false) or of the end it is connected to (peer true); none
// for a descriptor that is no socket, is gone, or (peer) is not connected.
std::optional<uint16_t> SocketPort(int fd, bool peer) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  auto* a = reinterpret_cast<sockaddr*>(&address);
  if ((peer ? ::getpeername(fd, a, &length) : ::getsockname(fd, a, &length)) != 0) return std::nullopt;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(a)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(a)->sin6_port);
  return std::nullopt;
}

// The states of this process's connections to the box's port: the data source's ends (the box's
// own ends have that port as their local port). A connection that the box has reset is no longer
// connected and is not among them.
std::vector<int> ConnectionStatesTo(uint16_t boxPort) {
  std::vector<int> states;
  for (const int fd : OwnDescriptors()) {
    if (SocketPort(fd, true) != boxPort) continue;
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0) states.push_back(info.tcpi_state);
  }
  return states;
}

// How many descriptors this process holds apart from the box's own sockets, which the box's
// thread accepts and closes in its own time.
size_t DescriptorsBesideTheBox(uint16_t boxPort) {
  size_t count = 0;
  for (const int fd : OwnDescriptors())
    if (::fcntl(fd, F_GETFD) != -1 && SocketPort(fd, false) != boxPort) ++count;
  return count;
}

// A frame line that carries its number in its first four data bytes, and that number read back.
std::string NumberedFrameLine(uint32_t n) {
  return BoxLines::J1939Frame(0, 0xF004, {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), 0, 0, 0, 0});
}
uint32_t NumberOf(const RecordingVehicleObjects::Frame& frame) {
  return uint32_t(frame.data[0]) << 24 | uint32_t(frame.data[1]) << 16 | uint32_t(frame.data[2]) << 8 | frame.data[3];
}
// The numbered lines from..to-1, each with its CR LF.
std::string NumberedFrameLines(uint32_t from, uint32_t to) {
  std::string lines;
  for (uint32_t n = from; n < to; ++n) lines += NumberedFrameLine(n) + "\r\n";
  return lines;
}
// Whether the store holds the frames numbered 0..count-1, each once and in order.
bool HoldsNumberedFrames(const RecordingVehicleObjects& vehicle, uint32_t count) {
  const auto frames = vehicle.store.Frames();
  if (frames.size() != count) return false;
  for (uint32_t n = 0; n < count; ++n)
    if (NumberOf(frames[n]) != n) return false;
  return true;
}

// Asks for polls at a steady pace, as the main view's tick does, until it goes.
class Ticker {
public:
  explicit Ticker(J1708DataSource& source, std::chrono::milliseconds period = 20ms)
      : m_thread([this, &source, period] {
          while (m_run) {
            source.RequestPoll();
            std::this_thread::sleep_for(period);
          }
        }) {}
  ~Ticker() {
    m_run = false;
    m_thread.join();
  }

private:
  std::atomic<bool> m_run{true};
  std::thread m_thread;
};

class DataSourceLink : public ::testing::Test, public LinkGlobals, public LinkRig {};

// --- The poll cycle -------------------------------------------------------------------------------

TEST_F(DataSourceLink, PollAssemblesLinesThatArriveInPieces) {
  Connect(kModeUsb);
  EXPECT_EQ(source.GetLinkStatus(), kLinkStarting);

  BoxSends("R0000F00400112233");
  source.Poll();
  EXPECT_TRUE(vehicle.store.Frames().empty());
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk) << "data arrived";
  EXPECT_EQ(source.Snapshot().m_nBytesReceived, 17u);

  BoxSends("44556677\r\nR0300F004\r\nI1000020000FF\r\nVQX2");
  source.Poll();
  const auto frames = vehicle.store.Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].data[7], 0x77);
  EXPECT_TRUE(frames[1].fromSource3or22);
  EXPECT_EQ(source.Snapshot().m_nMessageRate, 20) << "two frames in a 100 ms poll";
  EXPECT_EQ(source.Snapshot().m_wJ1939Received, 16);
  EXPECT_EQ(source.GetVersion(), "Unknown");

  BoxSends("01\r\n");
  source.Poll();
  EXPECT_EQ(source.GetVersion(), "VQX201");
  EXPECT_EQ(source.Snapshot().m_nMessageRate, 0);
  EXPECT_EQ(source.Snapshot().m_nBytesReceived, 17u + 40u + 4u);
}

TEST(DataSourceLinks, KeepAlivesGoOutOnTheSecondPollThenAtTheLinksPace) {
  LinkGlobals globals;
  const struct {
    uint8_t mode;
    std::vector<uint32_t> polls;
    std::string received;
  } cases[] = {
      {kModeUsb, {2, 13, 24, 35, 46, 57, 68}, "VVVVVVV"},
      {kModeWifi, {2, 33, 64}, "V\r\nV\rV\rV\r"},  // after the hello
      {kModeSerial, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    LinkRig rig;
    rig.Connect(c.mode);
    rig.BoxSends(std::string(kFrameLine) + "\r\n");  // data first: Wi-Fi leaves "Wifi Connected"

    std::vector<uint32_t> polls;
    for (uint32_t poll = 1; poll <= 70; ++poll) {
      rig.source.Poll();
      if (rig.source.TxPendingCount() > 0) polls.push_back(poll);
      rig.Drain();
    }
    EXPECT_EQ(polls, c.polls);
    EXPECT_EQ(rig.source.GetLinkStatus(), kLinkBoxFailure) << "keep-alives go on while the box is silent";
    if (!c.received.empty()) {
      EXPECT_TRUE(rig.box.WaitForReceivedCount(c.received.size()));
    }
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(rig.box.Received(), c.received);
  }
}

TEST_F(DataSourceLink, SilenceCountsAsLostBoxAfterItsNumberOfPolls) {
  const struct {
    bool autoRestart;
    uint32_t silentPolls;
  } cases[] = {{false, 61}, {true, 6}};
  for (const auto& c : cases) {
    g_bAutoRestart = c.autoRestart;
    Connect(kModeUsb);
    BoxSends(std::string(kFrameLine) + "\r\n");
    source.Poll();
    ASSERT_EQ(source.GetLinkStatus(), kLinkOk);
    for (uint32_t i = 1; i < c.silentPolls; ++i) source.Poll();
    EXPECT_EQ(source.GetLinkStatus(), kLinkOk) << c.autoRestart;
    source.Poll();
    EXPECT_EQ(source.GetLinkStatus(), kLinkBoxFailure) << c.autoRestart;
    BoxSends("VQX201\r\n");
    source.Poll();
    EXPECT_EQ(source.GetLinkStatus(), kLinkOk) << "data ends the failure";
  }
}

// A line too long for the buffer is thrown away and counted with the rest of it up to its line
// feed, and the link goes on: the connection or the port stays open, and the lines after it are
// read. A box that keeps sending them is still the one connection.
TEST(DataSourceLinks, ALineTooLongIsDroppedAndCountedAndTheLinkStays) {
  LinkGlobals globals;
  const std::string tooLong(J1708DataSource::kBufferSize + 500, 'H');  // no line feed in it
  for (const uint8_t mode : {kModeUsb, kModeWifi}) {
    SCOPED_TRACE(static_cast<int>(mode));
    LinkRig rig;
    rig.Connect(mode, LinkRig::WifiHello::kWaitAndClear);
    rig.source.StartThreads();
    Ticker tick(rig.source);
    for (uint32_t n = 0; n < 5; ++n) {
      // A frame glued to the end of the long line goes with it; the next line is whole.
      ASSERT_TRUE(rig.box.Send(tooLong + kFrameLine + "\r\n" + NumberedFrameLine(n) + "\r\n"));
      ASSERT_TRUE(Eventually([&] { return rig.vehicle.store.Frames().size() == n + 1; })) << n;
    }
    rig.source.StopThreads();
    EXPECT_TRUE(HoldsNumberedFrames(rig.vehicle, 5));
    EXPECT_EQ(rig.source.Snapshot().m_nDroppedLines, 5u);
    EXPECT_EQ(rig.source.GetHelloReply(), "") << "no piece of a long line is read as a line";
    EXPECT_EQ(rig.source.GetLinkStatus(), kLinkOk);
    EXPECT_TRUE(rig.source.IsOpen());
    if (mode == kModeWifi) {
      EXPECT_EQ(rig.box.ConnectionCount(), 1);
    }
  }
}

// A poll reads everything that has arrived, however much, unless its time runs out first; the
// lines come whole and in order. (On a slow machine, under a sanitizer, the poll may run out of
// time: the rest then comes with the next polls.)
TEST_F(DataSourceLink, PollReadsAllThatHasArrived) {
  Connect(kModeWifi, WifiHello::kWaitAndClear);
  constexpr uint32_t kLines = 3000;  // about 80 kB: twenty reads
  BoxSends(NumberedFrameLines(0, kLines));
  const auto started = std::chrono::steady_clock::now();
  source.Poll();
  if (std::chrono::steady_clock::now() - started < J1708DataSource::kPollTimeLimit) {
    EXPECT_TRUE(HoldsNumberedFrames(vehicle, kLines)) << "a poll that ended in its time left lines unread";
    EXPECT_EQ(source.Snapshot().m_nMessageRate, static_cast<int>(kLines * 10));
  } else {
    for (int poll = 0; poll < 100 && vehicle.store.Frames().size() < kLines; ++poll) source.Poll();
    EXPECT_TRUE(HoldsNumberedFrames(vehicle, kLines));
  }
}

// A box that floods the link faster than any poll reads never keeps a poll from its end: the
// poll stops after its time and the next one goes on where it stopped.
TEST_F(DataSourceLink, APollEndsInAFloodThatNeverStops) {
  Connect(kModeWifi, WifiHello::kWaitAndClear);
  box.StartStream({kFrameLine}, 1e6, std::numeric_limits<size_t>::max());
  ASSERT_TRUE(Eventually([&] { return box.LinesStreamed() > 1000; }));
  bool ended = true;
  for (int poll = 0; poll < 3 && ended; ++poll) {
    auto polled = std::async(std::launch::async, [&] { source.Poll(); });
    ended = polled.wait_for(30s) == std::future_status::ready;
    if (!ended) box.StopStream();  // so that the poll can end after all
  }
  box.StopStream();
  EXPECT_TRUE(ended) << "a poll went on as long as the flood";
  EXPECT_GT(vehicle.store.Frames().size(), 1000u);
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
}

// A full 500 kbit/s J1939 bus (about 3900 frames a second) sent by the box tick by tick: each
// poll takes in everything one tick brings. Were it to take less, the box's buffer would fill
// (the pseudo-terminal takes about 14 kB) and the box would have to drop lines. (On a slow
// machine, under a sanitizer, a poll may run out of its time first: the next poll then takes in
// the rest before the box sends more.)
TEST(DataSourceLinks, EachPollTakesInATickOfAFullBus) {
  LinkGlobals globals;
  constexpr uint32_t kLinesPerTick = 400;
  constexpr uint32_t kTicks = 30;
  for (const uint8_t mode : {kModeUsb, kModeWifi}) {
    SCOPED_TRACE(static_cast<int>(mode));
    LinkRig rig;
    rig.Connect(mode, LinkRig::WifiHello::kWaitAndClear);
    for (uint32_t tick = 0; tick < kTicks; ++tick) {
      ASSERT_TRUE(rig.box.Send(NumberedFrameLines(tick * kLinesPerTick, (tick + 1) * kLinesPerTick))) << tick;
      ASSERT_TRUE(rig.box.WaitUntilDelivered());
      const size_t expected = (tick + 1) * kLinesPerTick;
      auto started = std::chrono::steady_clock::now();
      rig.source.Poll();
      for (int late = 0; late < 100 && rig.vehicle.store.Frames().size() < expected &&
                         std::chrono::steady_clock::now() - started >= J1708DataSource::kPollTimeLimit;
           ++late) {
        started = std::chrono::steady_clock::now();
        rig.source.Poll();
      }
      ASSERT_EQ(rig.vehicle.store.Frames().size(), expected) << tick;
    }
    EXPECT_TRUE(HoldsNumberedFrames(rig.vehicle, kTicks * kLinesPerTick));
    EXPECT_EQ(rig.source.GetLinkStatus(), kLinkOk);
  }
}

TEST_F(DataSourceLink, PollOnAClosedLinkOnlyCountsThePoll) {
  Connect(kModeUsb);
  BoxSends(std::string(kFrameLine) + "\r\n");
  source.Poll();
  source.Poll();
  ASSERT_EQ(source.Snapshot().m_nMessageRate, 0);
  Drain();
  source.Close();
  const uint32_t polls = source.Snapshot().m_nPollCount;
  for (int i = 0; i < 100; ++i) source.Poll();
  EXPECT_EQ(source.Snapshot().m_nPollCount, polls + 100);
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
  EXPECT_EQ(source.TxPendingCount(), 0u);
  EXPECT_FALSE(source.IsOpen());
}

// --- Serial and USB ports ------------------------------------------------------------------------

TEST_F(DataSourceLink, UsbPortIsRawAndPassesFlowControlBytes) {
  Connect(kModeUsb);
  termios t{};
  ASSERT_TRUE(box.LineSettings(t));
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO));

  const std::string bytes = std::string("\x11\x13") + kFrameLine + "\r\n\x13I1000020000FF\r\x11\n";
  BoxSends(bytes);
  source.Poll();
  EXPECT_EQ(source.Snapshot().m_nBytesReceived, bytes.size());
  EXPECT_EQ(vehicle.store.Frames().size(), 1u);
  EXPECT_EQ(source.Snapshot().m_wJ1939Received, 16);

  // And the other way: a J1708 line for the bus ends in CR LF and arrives so.
  source.QueueText("S80542C\r\n\x11\x13");
  Drain();
  EXPECT_TRUE(box.WaitForReceived("S80542C\r\n\x11\x13"));
}

TEST_F(DataSourceLink, PortThatIsNoTerminalGivesPortFailureWithItsCause) {
  TempWorkDir dir;
  WriteFileBytes("port", std::string(kFrameLine) + "\r\n");
  const struct {
    const char* name;
    int cause;
  } cases[] = {{"port", kCausePortNotSerial},
               {"missing", kCausePortMissing},
               {"/dev/null", kCausePortNotSerial},
               {"", kCauseNoPortSet}};
  for (const auto& k : cases) {
    source.SetPortName(k.name);
    source.SetMode(kModeUsb);
    EXPECT_FALSE(source.IsOpen()) << k.name;
    EXPECT_EQ(source.GetLinkStatus(), kLinkPortFailure) << k.name;
    EXPECT_EQ(source.GetLinkCause().cause, k.cause) << k.name;
    source.Poll();
    EXPECT_EQ(source.GetLinkStatus(), kLinkPortFailure) << k.name;
    EXPECT_EQ(source.Snapshot().m_nBytesReceived, 0u) << k.name;
  }
}

// Checking a port (Check Device Manager) finds the cause, and its errno, that the link's own
// open finds, for every way a port fails; a port that opens is let go again at once.
TEST_F(DataSourceLink, CheckingAPortFindsWhatOpeningItFinds) {
  TempWorkDir dir;
  WriteFileBytes("file", std::string(kFrameLine) + "\r\n");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  RefusingPort noDevice(RefusingPort::Way::NoDevice, dir.Path());
  RefusingPort locked(RefusingPort::Way::Locked, dir.Path());
  RefusingPort held(RefusingPort::Way::Held, dir.Path());
  RefusingPort slow(RefusingPort::Way::SlowOnly, dir.Path());
  BoxSimulator closed;
  ASSERT_TRUE(noDevice.Made() && locked.Made() && held.Made() && closed.OpenPty());
  ASSERT_EQ(::chmod(SerialDevices::DeviceOf(closed.PortPath()).c_str(), 0), 0);
  const struct {
    std::string port;
    int cause;
  } cases[] = {
      {"", kCauseNoPortSet},
      {"missing", kCausePortMissing},
      {noDevice.Path(), kCausePortMissing},
      {locked.Path(), kCausePortError},
      {"file", kCausePortNotSerial},
      {"fifo", kCausePortNotSerial},
      {"/dev/null", kCausePortNotSerial},
      {slow.Path(), kCausePortSettings},
      {held.Path(), kCausePortBusy},
      {closed.PortPath(), kCausePortDenied},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.port);
    if (k.port == slow.Path() && !slow.Made()) {
      std::printf("skipped %s: locking a terminal's settings needs CAP_SYS_ADMIN\n", k.port.c_str());
      continue;
    }
    std::optional<WithoutFileOverride> bits;  // held to the permission bits also as the superuser
    if (k.cause == kCausePortDenied) bits.emplace();
    source.SetPortName(k.port);
    source.SetMode(kModeUsb);
    ASSERT_FALSE(source.IsOpen());
    const QubConnection::Cause opened = source.GetLinkCause();
    EXPECT_EQ(opened.cause, k.cause);
    const QubConnection::PortCheck checked = source.CheckPort(k.port);
    EXPECT_FALSE(checked.bLinkHasIt);
    EXPECT_EQ(checked.cause.cause, opened.cause);
    EXPECT_EQ(checked.cause.nErrno, opened.nErrno);
  }

  // A port that opens is closed again: neither held nor kept.
  ASSERT_TRUE(box.OpenPty());
  const size_t withBox = OwnDescriptors().size();
  const QubConnection::PortCheck checked = source.CheckPort(box.PortPath());
  EXPECT_FALSE(checked.bLinkHasIt);
  EXPECT_EQ(checked.cause.cause, kCauseNone);
  EXPECT_EQ(OwnDescriptors().size(), withBox);
  SerialPort port;
  EXPECT_TRUE(port.Open(box.PortPath()));
}

// The port the link has open is never opened a second time, under any of its names, however
// often it is checked while the reader thread polls: the link keeps its hold and reads every line.
TEST(DataSourceLinks, CheckingTheLinksOwnPortLeavesTheRunningLinkAlone) {
  LinkGlobals globals;
  LinkRig rig;
  rig.Connect(kModeUsb);
  TempWorkDir dir;
  const std::string device = SerialDevices::DeviceOf(rig.box.PortPath());
  ASSERT_EQ(::symlink(device.c_str(), "stable"), 0);
  BoxSimulator other;
  ASSERT_TRUE(other.OpenPty());
  termios before{};
  ASSERT_TRUE(rig.box.LineSettings(before));
  rig.source.StartThreads();
  constexpr uint32_t kLines = 400;
  std::atomic<bool> running{true};
  std::thread tick([&] {
    for (uint32_t n = 0; running; ++n) {
      rig.source.RequestPoll();
      if (n < kLines) {
        EXPECT_TRUE(rig.box.SendLine(NumberedFrameLine(n)));
      }
      std::this_thread::sleep_for(1ms);
    }
  });
  for (int i = 0; i < 200; ++i) {
    for (const std::string& name : {rig.box.PortPath(), device, std::string("stable")}) {
      const QubConnection::PortCheck checked = rig.source.CheckPort(name);
      EXPECT_TRUE(checked.bLinkHasIt) << name;
      EXPECT_EQ(checked.cause.cause, kCauseNone) << name;
    }
    // Another port is opened and let go meanwhile.
    EXPECT_EQ(rig.source.CheckPort(other.PortPath()).cause.cause, kCauseNone);
  }
  EXPECT_TRUE(Eventually([&] { return rig.vehicle.store.Frames().size() >= kLines; }));
  running = false;
  tick.join();
  rig.source.StopThreads();
  EXPECT_TRUE(HoldsNumberedFrames(rig.vehicle, kLines));
  EXPECT_TRUE(rig.source.IsOpen());
  EXPECT_EQ(rig.source.GetLinkCause().cause, kCauseNone);
  termios after{};
  ASSERT_TRUE(rig.box.LineSettings(after));
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  // Still held: nobody else opens it (the superuser is kept out as well).
  SerialPort second;
  SerialPort::OpenFailure why;
  EXPECT_FALSE(second.Open(rig.box.PortPath(), &why));
  EXPECT_EQ(why.error, SerialPort::OpenError::Busy);
}

// A box unplugged hangs its port up: the port is let go and, once the box is back at the same
// path, opened again, whether or not automatic restart is on.
TEST(DataSourceLinks, BoxUnpluggedAndPluggedBackIsReopenedByItsName) {
  LinkGlobals globals;
  for (const bool autoRestart : {false, true}) {
    SCOPED_TRACE(autoRestart);
    g_bAutoRestart = autoRestart;
    LinkRig rig;
    rig.Connect(kModeUsb);
    J1708DataSource& source = rig.source;
    BoxSimulator& box = rig.box;
    RecordingVehicleObjects& vehicle = rig.vehicle;
    source.StartThreads();
    std::atomic<bool> running{true};
    std::thread tick([&] {
      while (running) {
        source.RequestPoll();
        (void)box.SendLine(kFrameLine);  // fails while unplugged
        std::this_thread::sleep_for(5ms);
      }
    });
    ASSERT_TRUE(Eventually([&] { return source.GetLinkStatus() == kLinkOk && !vehicle.store.Frames().empty(); }));
    const size_t descriptors = OwnDescriptors().size();

    EXPECT_EQ(source.GetLinkCause().cause, kCauseNone);
    for (int plug = 0; plug < 5; ++plug) {
      SCOPED_TRACE(plug);
      box.Unplug();
      ASSERT_TRUE(Eventually([&] { return source.GetLinkStatus() == kLinkPortFailure && !source.IsOpen(); }));
      // Gone, then not there to open again.
      const int cause = source.GetLinkCause().cause;
      EXPECT_TRUE(cause == kCausePortLost || cause == kCausePortMissing) << cause;
      ASSERT_TRUE(Eventually([&] { return source.GetLinkCause().cause == kCausePortMissing; }));
      EXPECT_FALSE(HoldsADeviceThatWentAway());
      std::this_thread::sleep_for(50ms);  // opening fails while the device is gone
      ASSERT_TRUE(box.Replug());
      const size_t framesAtReplug = vehicle.store.Frames().size();
      ASSERT_TRUE(Eventually(
          [&] { return source.GetLinkStatus() == kLinkOk && vehicle.store.Frames().size() > framesAtReplug + 10; }));
      EXPECT_TRUE(source.IsOpen());
      EXPECT_EQ(source.GetLinkCause().cause, kCauseNone);
      EXPECT_EQ(OwnDescriptors().size(), descriptors);
    }
    running = false;
    tick.join();
    source.StopThreads();
  }
}

// --- Wi-Fi ----------------------------------------------------------------------------------------

TEST_F(DataSourceLink, WifiSaysHelloAndIsConnectedUntilTheFirstData) {
  Connect(kModeWifi);
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiConnected);
  EXPECT_TRUE(box.WaitForReceived("V\r\n"));
  for (int i = 0; i < 3; ++i) source.Poll();
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiConnected);
  EXPECT_EQ(source.TxPendingCount(), 0u) << "no keep-alive before the first data";

  BoxSends(BoxLines::Version("QX250 1.4") + "\r\n" + kFrameLine + "\r\n");
  source.Poll();
  EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
  EXPECT_EQ(source.GetVersion(), "VQX250 1.4");
  EXPECT_EQ(vehicle.store.Frames().size(), 1u);
}

TEST_F(DataSourceLink, WifiOpenFailuresLeaveTheirStatus) {
  BoxSimulator listening;
  ASSERT_TRUE(listening.ListenTcp());
  StalledListener stalled;
  enum Port { kListening, kClosed, kStalled };
  const struct {
    const char* name;
    bool resolves;
    Port port;
    int status;
  } cases[] = {
      {"connected", true, kListening, kLinkWifiConnected},
      {"unresolvable name", false, kListening, kLinkAddressNotFound},
      {"refused port", true, kClosed, kLinkConnectFailed},
      {"connection never stands", true, kStalled, kLinkConnectFailed},
  };
  for (const auto& c : cases) {
    if (c.port == kStalled && !stalled.Stalled()) continue;
    std::vector<int> statusAtLookup;
    std::vector<std::string> hosts;
    source.SetIpAddress("qub.invalid");
    source.SetHostResolver([&, c](const std::string& host) -> std::optional<uint32_t> {
      statusAtLookup.push_back(source.GetLinkStatus());
      hosts.push_back(host);
      if (!c.resolves) return std::nullopt;
      return htonl(INADDR_LOOPBACK);
    });
    source.SetConnectTimeout(300ms);
    source.SetIpPort(c.port == kListening ? listening.Port()
                     : c.port == kClosed  ? StalledListener::ClosedPort()
                                          : stalled.Port());
    const auto start = std::chrono::steady_clock::now();
    source.SetMode(kModeWifi);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << c.name;
    EXPECT_EQ(source.GetLinkStatus(), c.status) << c.name;
    EXPECT_EQ(source.IsOpen(), c.status == kLinkWifiConnected) << c.name;
    EXPECT_EQ(statusAtLookup, std::vector<int>{kLinkFindingAddress}) << c.name;
    EXPECT_EQ(hosts, std::vector<std::string>{"qub.invalid"}) << c.name;
    source.Poll();
    EXPECT_EQ(source.GetLinkStatus(), c.status) << c.name << ": a poll changes nothing";
  }
}

// The name and the connection are waited for without the link's lock: a poll and a Close go
// through meanwhile, and the Close, coming later, has the last word.
TEST_F(DataSourceLink, WifiOpenWaitsWithoutTheLinksLockAndACloseMeanwhileWins) {
  ASSERT_TRUE(box.ListenTcp());
  std::promise<void> answer;
  const std::shared_future<void> answered = answer.get_future().share();
  std::atomic<bool> resolving{false};
  source.SetIpAddress("qub.invalid");
  source.SetIpPort(box.Port());
  source.SetHostResolver([&](const std::string&) -> std::optional<uint32_t> {
    resolving = true;
    answered.wait();
    return htonl(INADDR_LOOPBACK);
  });
  std::thread opening([&] { source.SetMode(kModeWifi); });
  ASSERT_TRUE(Eventually([&] { return resolving.load(); }));

  auto meanwhile = std::async(std::launch::async, [&] {
    source.Poll();
    source.Close();
  });
  const bool wentThrough = meanwhile.wait_for(30s) == std::future_status::ready;
  answer.set_value();
  opening.join();
  meanwhile.wait();
  ASSERT_TRUE(wentThrough) << "a poll or a close waited for the name";
  EXPECT_FALSE(source.IsOpen());

  source.SetHostResolver([](const std::string&) -> std::optional<uint32_t> { return htonl(INADDR_LOOPBACK); });
  source.Open();
  EXPECT_TRUE(source.IsOpen());
  EXPECT_EQ(source.GetLinkStatus(), kLinkWifiConnected);
  EXPECT_TRUE(box.WaitForReceived("V\r\n"));
}

// A box that ends the connection, or aborts it, has gone: the link fails and its socket is closed
// at once, with no half-closed connection left behind.
TEST(DataSourceLinks, BoxThatEndsTheConnectionIsAPortFailure) {
  LinkGlobals globals;
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    LinkRig rig;
    rig.Connect(kModeWifi);
    // A box that closes with bytes unread resets the connection instead: it has read the greeting.
    ASSERT_TRUE(rig.box.WaitForReceived(QubCommands::WifiHello()));
    rig.BoxSends(std::string(kFrameLine) + "\r\n");
    rig.source.Poll();
    ASSERT_EQ(rig.source.GetLinkStatus(), kLinkOk);
    if (reset)
      rig.box.ResetConnection();
    else
      rig.box.DropConnection();
    ASSERT_TRUE(Eventually([&] {
      rig.source.Poll();
      return rig.source.GetLinkStatus() == kLinkPortFailure;
    }));
    EXPECT_FALSE(rig.source.IsOpen());
    EXPECT_EQ(rig.source.GetLinkCause().cause, kCauseConnectionLost);
    EXPECT_TRUE(ConnectionStatesTo(rig.box.Port()).empty());
    // Nothing is sent while the port has failed.
    rig.source.QueueText("V\r");
    EXPECT_FALSE(rig.source.SendQueuedByte());
  }
}

// --- Reconnecting a Wi-Fi box -----------------------------------------------------------------------

// A Wi-Fi box goes with the truck's ignition: switched off for a while and on again, it is
// reconnected every time, and the program holds no more descriptors than before.
TEST_F(DataSourceLink, WifiBoxSwitchedOffAndOnIsReconnectedEveryTime) {
  Connect(kModeWifi);
  source.SetReconnectDelays(50ms, 500ms);
  source.StartThreads();
  Ticker tick(source, 100ms);
  const uint16_t port = box.Port();
  ASSERT_TRUE(box.SendLine(NumberedFrameLine(0)));
  ASSERT_TRUE(Eventually([&] { return source.GetLinkStatus() == kLinkOk; }));
  const size_t descriptors = DescriptorsBesideTheBox(port);

  const std::chrono::milliseconds offFor[] = {200ms, 1000ms, 350ms, 700ms, 250ms};
  for (uint32_t drop = 1; drop <= 20; ++drop) {
    SCOPED_TRACE(drop);
    box.SwitchOff();
    ASSERT_TRUE(Eventually([&] { return !source.IsOpen(); }));
    std::this_thread::sleep_for(offFor[drop % std::size(offFor)]);
    ASSERT_TRUE(box.ListenTcp(port));
    ASSERT_TRUE(Eventually([&] { return box.ConnectionCount() == static_cast<int>(drop) + 1; }));
    ASSERT_TRUE(box.WaitForReceived(QubCommands::WifiHello()));
    box.ClearReceived();
    ASSERT_TRUE(box.SendLine(NumberedFrameLine(drop)));
    ASSERT_TRUE(Eventually([&] { return vehicle.store.Frames().size() == drop + 1; }));
    EXPECT_EQ(source.GetLinkStatus(), kLinkOk);
    EXPECT_EQ(DescriptorsBesideTheBox(port), descriptors);
  }
  EXPECT_TRUE(HoldsNumberedFrames(vehicle, 21));
  source.StopThreads();
}

// A box that comes up after the program has started (the PC booted before the ignition) is
// connected as soon as it listens, with or without automatic restart.
TEST(DataSourceLinks, WifiBoxThatStartsListeningLaterIsConnected) {
  LinkGlobals globals;
  for (const bool autoRestart : {false, true}) {
    SCOPED_TRACE(autoRestart);
    g_bAutoRestart = autoRestart;
    LinkRig rig;
    ASSERT_TRUE(rig.box.ListenTcp());
    const uint16_t port = rig.box.Port();
    rig.box.SwitchOff();
    rig.source.SetIpAddress("127.0.0.1");
    rig.source.SetIpPort(port);
    rig.source.SetReconnectDelays(50ms, 200ms);
    rig.source.SetMode(kModeWifi);
    EXPECT_EQ(rig.source.GetLinkStatus(), kLinkConnectFailed);
    rig.source.StartThreads();
    Ticker tick(rig.source, 100ms);
    std::this_thread::sleep_for(300ms);  // a few tries go unanswered
    ASSERT_TRUE(rig.box.ListenTcp(port));
    rig.box.StartStream({kFrameLine}, 50, 100000);
    ASSERT_TRUE(rig.box.WaitForConnection());
    EXPECT_TRUE(rig.box.WaitForReceived(QubCommands::WifiHello()));
    EXPECT_TRUE(Eventually([&] { return rig.source.GetLinkStatus() == kLinkOk; }));
    rig.source.StopThreads();
    rig.box.StopStream();
  }
}

// The tries to reach a box that is away come further and further apart, up to the longest wait;
// once the box has answered, the next loss is tried again at once.
TEST_F(DataSourceLink, WifiReconnectsBackOffAndStartAgainAfterData) {
  using Clock = std::chrono::steady_clock;
  std::mutex mutex;
  std::vector<Clock::time_point> tries;
  source.SetHostResolver([&](const std::string&) -> std::optional<uint32_t> {
    std::lock_guard lock(mutex);
    tries.push_back(Clock::now());
    return htonl(INADDR_LOOPBACK);
  });
  source.SetIpAddress("qub.invalid");
  source.SetIpPort(StalledListener::ClosedPort());
  source.SetReconnectDelays(100ms, 400ms);
  source.SetMode(kModeWifi);
  source.StartThreads();
  {
    Ticker tick(source, 10ms);
    ASSERT_TRUE(Eventually([&] {
      std::lock_guard lock(mutex);
      return tries.size() >= 7;
    }));
  }
  source.StopThreads();
  {
    std::lock_guard lock(mutex);
    // The first try is the Open's, the second the reader's at once; then the waits. Were they
    // to go on doubling, the last would be 1600 ms.
    const std::chrono::milliseconds least[] = {0ms, 100ms, 200ms, 400ms, 400ms, 400ms};
    for (size_t i = 1; i < 6; ++i) {
      const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(tries[i + 1] - tries[i]);
      EXPECT_GE(gap, least[i]) << "between tries " << i << " and " << i + 1;
      EXPECT_LT(gap, least[i] + 1000ms) << "between tries " << i << " and " << i + 1;
    }
  }

  // Now with waits far longer than a test: after data, a lost connection is tried again at once.
  ASSERT_TRUE(box.ListenTcp());
  source.SetIpPort(box.Port());
  source.SetReconnectDelays(60s, 60s);
  source.Open();
  ASSERT_TRUE(box.WaitForConnection());
  source.StartThreads();
  Ticker tick(source);
  for (int drop = 1; drop <= 3; ++drop) {
    ASSERT_TRUE(box.SendLine(kFrameLine));
    ASSERT_TRUE(Eventually([&] { return source.GetLinkStatus() == kLinkOk; }));
    box.DropConnection();
    EXPECT_TRUE(Eventually([&] { return box.ConnectionCount() == drop + 1; }, 30s)) << drop;
  }
  source.StopThreads();
}

// While the reader thread waits for a connection that never stands, the window's calls go
// through at once, a Close wins over the connection, and the threads stop without waiting it out.
TEST_F(DataSourceLink, ReaderWaitingForAConnectionHoldsUpNeitherTheWindowNorTheEnd) {
  StalledListener stalled;
  if (!stalled.Stalled()) GTEST_SKIP() << "this kernel accepts beyond the listen queue";
  std::atomic<int> lookups{0};
  source.SetHostResolver([&](const std::string&) -> std::optional<uint32_t> {
    ++lookups;
    return htonl(INADDR_LOOPBACK);
  });
  source.SetIpAddress("qub.invalid");
  source.SetIpPort(StalledListener::ClosedPort());
  source.SetMode(kModeWifi);
  ASSERT_EQ(source.GetLinkStatus(), kLinkConnectFailed);
  source.SetIpPort(stalled.Port());
  source.SetConnectTimeout(60s);
  source.StartThreads();
  source.RequestPoll();
  ASSERT_TRUE(Eventually([&] { return lookups == 2 && source.GetLinkStatus() == kLinkConnecting; }));

  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  source.Close();
  source.RequestPoll();
  (void)source.Snapshot();
  source.QueueText("V");
  EXPECT_LT(Clock::now() - start, 1s) << "the window waited for the connection";

  start = Clock::now();
  source.StopThreads();
  EXPECT_LT(Clock::now() - start, 1s) << "the end waited for the connection";
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(lookups, 2) << "the Close had the last word";
}

TEST_F(DataSourceLink, CloseAndEveryOpenLetTheEarlierConnectionGo) {
  Connect(kModeWifi);
  const size_t descriptors = DescriptorsBesideTheBox(box.Port());
  for (int i = 0; i < 5; ++i) source.Open();
  // One connection to the box, and nothing else left behind by the Opens.
  EXPECT_EQ(ConnectionStatesTo(box.Port()), std::vector<int>{TCP_ESTABLISHED});
  EXPECT_EQ(DescriptorsBesideTheBox(box.Port()), descriptors);
  EXPECT_TRUE(Eventually([&] { return box.ConnectionCount() == 6; }));
  source.Close();
  EXPECT_TRUE(ConnectionStatesTo(box.Port()).empty());
  EXPECT_EQ(DescriptorsBesideTheBox(box.Port()), descriptors - 1);
  EXPECT_TRUE(box.WaitForDisconnection());
  EXPECT_FALSE(source.IsOpen());

  // Changing to the USB box closes the socket too.
  source.Open();
  ASSERT_TRUE(box.WaitForConnection());
  BoxSimulator usb;
  ASSERT_TRUE(usb.OpenPty());
  source.SetPortName(usb.PortPath());
  source.SetMode(kModeUsb);
  EXPECT_TRUE(ConnectionStatesTo(box.Port()).empty());
  EXPECT_TRUE(box.WaitForDisconnection());
  EXPECT_EQ(source.GetLinkStatus(), kLinkStarting);
}

}  // namespace
