// What the main screen says while the link delivers nothing: each cause the link knows, with the
// next step, in the user's words; the group to join only for a user it keeps out, never for the
// superuser. And the facts as the data source and the device give them.

#include "vehicle/link/LinkAdvice.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "vehicle/link/J1708DataSource.h"

namespace {

// Facts for a box on a USB serial port, with a fixed port and user so the expected texts can quote
// them; the cause defaults to none, which the "failure, cause unknown" case relies on to get the
// plain cannot-be-opened text.
LinkAdvice::Facts Usb(int status, int cause = kCauseNone) {
  LinkAdvice::Facts f;
  f.status = status;
  f.cause = cause;
  f.mode = kModeUsb;
  f.port = "/dev/ttyUSB0";
  f.user = "driver";
  return f;
}

LinkAdvice::Facts Wifi(int status) {
  LinkAdvice::Facts f;
  f.status = status;
  f.mode = kModeWifi;
  f.address = "169.254.0.2";
  f.ipPort = 51966;
  return f;
}

TEST(LinkAdvice, EachCauseHasItsWordsAndItsNextStep) {
  // Each variant below is a copy of one base with a single fact changed, so a difference in the
  // expected text comes from that fact alone: being in the group, being the superuser, or the
  // device belonging to the root group.
  LinkAdvice::Facts denied = Usb(kLinkPortFailure, kCausePortDenied);
  denied.group = "dialout";
  LinkAdvice::Facts deniedInGroup = denied;
  deniedInGroup.bInGroup = true;
  LinkAdvice::Facts deniedRoot = denied;
  deniedRoot.bRoot = true;
  LinkAdvice::Facts deniedRootGroup = denied;
  deniedRootGroup.group = "root";
  // The text carries the system's message for the error number in parentheses, so EIO shows up as
  // "Input/output error".
  LinkAdvice::Facts ioError = Usb(kLinkPortFailure, kCausePortError);
  ioError.nErrno = EIO;
  // A silent box is reported with the port it sits on, so this case moves the facts onto a plain
  // serial port to show the text follows the port given.
  LinkAdvice::Facts serial = Usb(kLinkBoxFailure);
  serial.mode = kModeSerial;
  serial.port = "/dev/ttyS0";
  // With no address the text says none is set; with a host name it says the name cannot be found,
  // quoting the name.
  LinkAdvice::Facts noAddress = Wifi(kLinkAddressNotFound);
  noAddress.address.clear();
  LinkAdvice::Facts named = Wifi(kLinkAddressNotFound);
  named.address = "qub.local";
  // A replay that cannot be read names the recording file instead of a port; the same facts with
  // the link delivering give no text at all.
  LinkAdvice::Facts replay = Usb(kLinkPortFailure);
  replay.bReplay = true;
  replay.port = "drive.txt";
  LinkAdvice::Facts replayPlays = replay;
  replayPlays.status = kLinkOk;

  // The label names the case in a failure message, because the table is checked in one loop.
  const struct {
    const char* what;
    LinkAdvice::Facts facts;
    std::string text;
  } cases[] = {
      {"no port set", Usb(kLinkPortFailure, kCauseNoPortSet),
       "No port is set for the box: choose its port in Advanced, Communications"},
      {"port not there", Usb(kLinkPortFailure, kCausePortMissing),
       "/dev/ttyUSB0 is not there: plug in the box, or choose its port in Advanced, Communications"},
      {"denied", denied,
       "/dev/ttyUSB0 is closed to driver: join the dialout group (ask an administrator), then log in again"},
      {"denied though in the group", deniedInGroup,
       "/dev/ttyUSB0 is closed to driver: ask an administrator for read and write access to it"},
      {"denied, the device root's own", deniedRootGroup,
       "/dev/ttyUSB0 is closed to driver: ask an administrator for read and write access to it"},
      {"denied to the superuser", deniedRoot,
       "/dev/ttyUSB0 refuses even the superuser: choose its port in Advanced, Communications"},
      {"held by another program", Usb(kLinkPortFailure, kCausePortBusy),
       "/dev/ttyUSB0 is in use by another program: close it, and Tyrna opens the port by itself"},
      {"not a serial port", Usb(kLinkPortFailure, kCausePortNotSerial),
       "/dev/ttyUSB0 is not a serial port: choose its port in Advanced, Communications"},
      {"line settings refused", Usb(kLinkPortFailure, kCausePortSettings),
       "/dev/ttyUSB0 does not take 9600 baud, 8N1: choose its port in Advanced, Communications"},
      {"another error", ioError,
       "/dev/ttyUSB0 cannot be opened (Input/output error): choose its port in Advanced, Communications"},
      {"unplugged while open", Usb(kLinkPortFailure, kCausePortLost),
       "The box on /dev/ttyUSB0 went away: check its cable; Tyrna opens the port again by itself"},
      {"failure, cause unknown", Usb(kLinkPortFailure),
       "/dev/ttyUSB0 cannot be opened: choose its port in Advanced, Communications"},
      {"box silent", serial,
       "Nothing comes from the box on /dev/ttyS0: check its power and its port (Advanced, Communications)"},
      {"no vehicle data", Usb(kLinkEngineFailure),
       "The box hears no vehicle data: check that it is plugged into the vehicle and the ignition is on"},
      {"wi-fi: nothing answers", Wifi(kLinkConnectFailed),
       "No box answers at 169.254.0.2:51966: join its Wi-Fi, or check the address in Advanced, Communications"},
      {"wi-fi: name not found", named,
       "qub.local cannot be found: check its address in Advanced, Communications, Customize IP Settings"},
      {"wi-fi: no address", noAddress,
       "No address is set for the box: check its address in Advanced, Communications, Customize IP Settings"},
      {"wi-fi: connecting", Wifi(kLinkConnecting), "Connecting to the box at 169.254.0.2:51966"},
      {"wi-fi: connection ended", Wifi(kLinkPortFailure),
       "The box at 169.254.0.2:51966 ended the connection: Tyrna connects again when it answers"},
      {"wi-fi: box silent", Wifi(kLinkBoxFailure),
       "Nothing comes from the box at 169.254.0.2:51966: check that it is powered"},
      {"wi-fi: no socket", Wifi(kLinkSocketFailed), "No network connection can be made: check this PC's network"},
      {"wi-fi: no vehicle data", Wifi(kLinkEngineFailure),
       "The box hears no vehicle data: check that it is plugged into the vehicle and the ignition is on"},
      {"recording not readable", replay, "The recorded drive drive.txt cannot be read: start Tyrna with another"},
      {"recording plays", replayPlays, ""},
      {"delivering", Usb(kLinkOk), ""},
  };
  // An empty expected text means the main screen shows no advice, as for a recording that plays or
  // a link that delivers.
  for (const auto& k : cases) EXPECT_EQ(LinkAdvice::Text(k.facts), k.text) << k.what;
}

// Gather turns a Windows port name into its device path: "COM3" becomes "/dev/ttyS2". The address
// and IP port are copied from the source, the cause from the given pair, and bRoot from the
// effective user id.
TEST(LinkAdvice, TheFactsComeFromTheSourceAndTheDevice) {
  J1708DataSource source;
  source.SetPortName("COM3");
  source.SetIpAddress("qub.local");
  source.SetIpPort(51966);
  LinkAdvice::Facts f = LinkAdvice::Gather(source, kLinkPortFailure, {kCausePortDenied, EACCES});
  EXPECT_EQ(f.port, "/dev/ttyS2");
  EXPECT_EQ(f.address, "qub.local");
  EXPECT_EQ(f.ipPort, 51966);
  EXPECT_EQ(f.cause, kCausePortDenied);
  EXPECT_EQ(f.bRoot, ::geteuid() == 0);
  EXPECT_FALSE(f.user.empty());

  // The group comes from the device itself.
  source.SetPortName("/dev/null");
  // The group is read from the device file the port names, so this check needs a device that is
  // present, which /dev/null is.
  f = LinkAdvice::Gather(source, kLinkPortFailure, {kCausePortDenied, EACCES});
  EXPECT_FALSE(f.group.empty());
}

}  // namespace
