// The serial port layer against pseudo-terminals: port names, line settings, bytes passed as they
// are, devices refused, exclusive hold and hang-up.

#include "platform/SerialPort.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/SerialDevices.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

// COMn maps to /dev/ttyS(n-1) whatever the letter case, so "COM10" gives ttyS9. Every other
// setting comes back unchanged: COM0, a bare or non-numeric suffix, a trailing blank, an oversized
// number, device paths and the empty string.
TEST(SerialPort, WindowsPortNamesMapToSerialDevices) {
  const struct {
    const char* setting;
    const char* path;
  } cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"com3", "/dev/ttyS2"},
      {"COM10", "/dev/ttyS9"},
      {"COM0", "COM0"},
      {"COM", "COM"},
      {"COMX", "COMX"},
      {"COM1 ", "COM1 "},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/serial/by-id/usb-QUB", "/dev/serial/by-id/usb-QUB"},
      {"COM99999", "COM99999"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SerialPort::DevicePathFor(c.setting), c.path) << c.setting;
}

// The test checks that Open turns a device that starts cooked into a raw line at 9600 baud, 8 data
// bits, no parity, one stop bit, with neither hardware nor software flow control.
TEST(SerialPort, OpenSetsRawNineSixHundredEightNoneOne) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  termios before{};
  ASSERT_TRUE(box.LineSettings(before));
  ASSERT_TRUE(before.c_lflag & ICANON) << "the device must start cooked for this test to mean anything";

  SerialPort port;
  ASSERT_TRUE(port.Open(box.PortPath()));
  termios t{};
  ASSERT_TRUE(box.LineSettings(t));
  EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_cflag & PARENB);
  EXPECT_FALSE(t.c_cflag & CSTOPB);
  EXPECT_FALSE(t.c_cflag & CRTSCTS);
  EXPECT_TRUE(t.c_cflag & CREAD);
  // These input flags must be clear so that XON/XOFF and CR/LF bytes reach the reader as sent
  // instead of being acted on or translated.
  EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP));
  EXPECT_FALSE(t.c_oflag & OPOST);
  EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
}

// Check Device Manager tries a port another program may share (one that holds it without the
// exclusive hold, as terminal programs do): the try says it opens, and leaves that program's line
// settings and the device unheld as they were.
TEST(SerialPort, ATryLeavesASharedPortAsItWas) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  // The other holder opens without taking the exclusive hold, and O_NONBLOCK keeps the open from
  // waiting on the line.
  const int other = ::open(box.PortPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(other, 0);
  termios theirs{};
  ASSERT_EQ(::tcgetattr(other, &theirs), 0);
  // 115200 differs from the 9600 that Open sets, so a try that applied its own line settings would
  // show up in the speeds read back below.
  ASSERT_EQ(::cfsetispeed(&theirs, B115200), 0);
  ASSERT_EQ(::cfsetospeed(&theirs, B115200), 0);
  ASSERT_EQ(::tcsetattr(other, TCSANOW, &theirs), 0);
  ASSERT_TRUE(theirs.c_lflag & ICANON);

  SerialPort::OpenFailure why;
  EXPECT_TRUE(SerialPort::Try(box.PortPath(), &why));
  EXPECT_EQ(why.error, SerialPort::OpenError::None);

  termios after{};
  ASSERT_EQ(::tcgetattr(other, &after), 0);
  EXPECT_EQ(cfgetispeed(&after), static_cast<speed_t>(B115200));
  EXPECT_EQ(cfgetospeed(&after), static_cast<speed_t>(B115200));
  EXPECT_EQ(after.c_lflag, theirs.c_lflag);
  EXPECT_EQ(after.c_iflag, theirs.c_iflag);
  EXPECT_EQ(after.c_cflag, theirs.c_cflag);
  // held starts at 1 so that an ioctl that wrote nothing could not pass as "not held".
  int held = 1;
  ASSERT_EQ(::ioctl(other, TIOCGEXCL, &held), 0);
  EXPECT_EQ(held, 0) << "the try left the device held";
  ::close(other);

  // What does not open is said as Open says it.
  EXPECT_FALSE(SerialPort::Try("/dev/null", &why));
  // /dev/null opens but is not a terminal, so Try reports NotSerial, the same refusal Open gives
  // it.
  EXPECT_EQ(why.error, SerialPort::OpenError::NotSerial);
}

TEST(SerialPort, EveryByteValuePassesUnchangedBothWays) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  SerialPort port;
  ASSERT_TRUE(port.Open(box.PortPath()));

  std::string all;
  // Appending char by char keeps the NUL and every value up to 255. With the 8 control bytes in
  // front, 264 bytes go each way.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Flow-control, line-ending and signal characters first, where a cooked line would act on them.
  const std::string bytes = std::string("\x11\x13\r\n\x03\x04\x1A\x7F", 8) + all;

  uint8_t buffer[1024];
  // An empty read returns 0. Only a failure returns -1, as the unplugged device below shows.
  EXPECT_EQ(port.Read(buffer, sizeof buffer), 0) << "nothing buffered reads as no data, not as a failure";
  ASSERT_TRUE(box.Send(bytes));
  std::string read;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Reads may deliver the bytes in several chunks, so this collects until all 264 arrive or 30 s
  // pass. It sleeps 1 ms after each empty read instead of spinning.
  while (read.size() < bytes.size() && std::chrono::steady_clock::now() < deadline) {
    const long n = port.Read(buffer, sizeof buffer);
    ASSERT_GE(n, 0);
    read.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
    if (n == 0) usleep(1000);
  }
  EXPECT_EQ(read, bytes);

  size_t written = 0;
  // Write may take fewer bytes than offered, so the offset advances by each count until everything
  // is sent.
  while (written < bytes.size()) {
    const long n = port.Write(reinterpret_cast<const uint8_t*>(bytes.data()) + written, bytes.size() - written);
    ASSERT_GE(n, 0);
    written += static_cast<size_t>(n);
  }
  // The box may receive the bytes after Write returns, so the comparison waits for the full count
  // first.
  ASSERT_TRUE(box.WaitForReceivedCount(bytes.size()));
  EXPECT_EQ(box.Received(), bytes);
}

// Paths that exist but are not terminals (a file, a folder, a FIFO, /dev/null) give NotSerial. A
// missing path, the empty string, and a path below a regular file give Missing. In every case the
// port stays closed and Read and Write return -1.
TEST(SerialPort, RefusesWhatIsNotATerminalAndSaysWhy) {
  TempWorkDir dir;
  WriteFileBytes("regular", "R0000F004\r\n");
  MakeFolder("folder");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  using E = SerialPort::OpenError;
  const struct {
    const char* path;
    E why;
  } cases[] = {{"regular", E::NotSerial},    {"folder", E::NotSerial}, {"fifo", E::NotSerial},
               {"/dev/null", E::NotSerial},  {"missing", E::Missing},  {"", E::Missing},
               {"regular/below", E::Missing}};
  for (const auto& k : cases) {
    SerialPort port;
    SerialPort::OpenFailure why;
    EXPECT_FALSE(port.Open(k.path, &why)) << k.path;
    EXPECT_EQ(why.error, k.why) << k.path;
    EXPECT_FALSE(port.IsOpen()) << k.path;
    uint8_t b = 0;
    EXPECT_EQ(port.Read(&b, 1), -1) << k.path;
    EXPECT_EQ(port.Write(&b, 1), -1) << k.path;
  }
}

TEST(SerialPort, ADeviceThisUserMayNotOpenIsDenied) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  const std::string device = SerialDevices::DeviceOf(box.PortPath());
  // The mode is cleared on the device behind the pty name. Restoring 0600 afterwards and opening
  // the same name again shows that the refusal came from those bits.
  ASSERT_EQ(::chmod(device.c_str(), 0), 0);
  {
    WithoutFileOverride bits;
    SerialPort port;
    SerialPort::OpenFailure why;
    EXPECT_FALSE(port.Open(box.PortPath(), &why));
    EXPECT_EQ(why.error, SerialPort::OpenError::Denied);
    // nErrno carries the system's reason alongside the classified error.
    EXPECT_EQ(why.nErrno, EACCES);
  }
  ASSERT_EQ(::chmod(device.c_str(), 0600), 0);
  SerialPort port;
  SerialPort::OpenFailure why;
  EXPECT_TRUE(port.Open(box.PortPath(), &why));
  EXPECT_EQ(why.error, SerialPort::OpenError::None);
}

TEST(SerialPort, HoldsTheDeviceExclusivelyUntilClosed) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  SerialPort port;
  ASSERT_TRUE(port.Open(box.PortPath()));

  // Another program cannot open the device (the superuser may, so ask the device itself there).
  const int other = ::open(box.PortPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (other < 0) {
    EXPECT_EQ(errno, EBUSY);
  } else {
    int exclusive = 0;
    EXPECT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
  }
  // Nor does another port, also for the superuser, and its failed open leaves the hold as it was.
  SerialPort second;
  SerialPort::OpenFailure why;
  EXPECT_FALSE(second.Open(box.PortPath(), &why));
  EXPECT_EQ(why.error, SerialPort::OpenError::Busy);
  EXPECT_EQ(why.nErrno, EBUSY);
  if (other >= 0) {
    int exclusive = 0;
    EXPECT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    ::close(other);
  }

  // Closing gives the hold up, so the port opens again.
  port.Close();
  const int again = ::open(box.PortPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(again, 0);
  // This starts at 1 for the same reason as held above: only a real answer of 0 proves the hold
  // was given up.
  int exclusive = 1;
  EXPECT_EQ(::ioctl(again, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  ::close(again);
  // The same object can open again after Close.
  EXPECT_TRUE(port.Open(box.PortPath()));
}

// IsOpenOn matches the device behind a name. The pty link and its /dev/pts device both match,
// while another pty, /dev/null, an empty name or a missing name do not. Once the box is unplugged
// the name resolves to nothing, so it no longer matches.
TEST(SerialPort, KnowsTheDeviceItHasOpenUnderEachOfItsNames) {
  BoxSimulator box, other;
  ASSERT_TRUE(box.OpenPty() && other.OpenPty());
  SerialPort port;
  EXPECT_FALSE(port.IsOpenOn(box.PortPath())) << "closed";
  ASSERT_TRUE(port.Open(box.PortPath()));
  EXPECT_TRUE(port.IsOpenOn(box.PortPath()));
  EXPECT_TRUE(port.IsOpenOn(SerialDevices::DeviceOf(box.PortPath())));
  EXPECT_FALSE(port.IsOpenOn(other.PortPath()));
  EXPECT_FALSE(port.IsOpenOn("/dev/null"));
  EXPECT_FALSE(port.IsOpenOn(""));
  EXPECT_FALSE(port.IsOpenOn("/dev/tyrna-test-no-such-port"));
  box.Unplug();
  EXPECT_FALSE(port.IsOpenOn(box.PortPath())) << "the name leads nowhere now";
}

// After the device goes away, the already open port fails reads and writes with -1 rather than
// reading 0, so a lost device stays distinguishable from no data.
TEST(SerialPort, DeviceThatGoesAwayReadsAndWritesAsFailure) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  SerialPort port;
  ASSERT_TRUE(port.Open(box.PortPath()));
  box.Unplug();
  uint8_t buffer[16] = {'V'};
  EXPECT_EQ(port.Read(buffer, sizeof buffer), -1);
  EXPECT_EQ(port.Write(buffer, 1), -1);
  // A fresh open fails while the device is gone. After Replug the same port object opens it again.
  EXPECT_FALSE(SerialPort().Open(box.PortPath()));
  ASSERT_TRUE(box.Replug());
  EXPECT_TRUE(port.Open(box.PortPath()));
}

}  // namespace
