/*
 * Turns the link's status and cause into one line of advice for the main screen. Gather collects
 * the facts from the data source, the effective user and, for a refused port only, the group that
 * owns the port's device. Text then builds the words from those facts alone. A recorded drive is
 * handled first, then the link status. A port failure on a serial or USB link is split further by
 * the cause of the failure.
 */
#include "vehicle/link/LinkAdvice.h"

#include <cstring>
#include <unistd.h>

#include "platform/LocalAccounts.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"
#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

constexpr const char* kChoosePort = "choose its port in Advanced, Communications";
constexpr const char* kChooseAddress = "check its address in Advanced, Communications, Customize IP Settings";

std::string Where(const LinkAdvice::Facts& f) { return f.address + ":" + std::to_string(f.ipPort); }

// Denied checks the superuser first, since no group keeps that user out. If the group is unknown,
// is "root", or already includes the session, joining a group cannot help, so the advice is to ask
// for access. Otherwise the advice names the group to join and asks for a new login, because group
// membership counts only from the next login. An empty user name reads as "this user".
std::string Denied(const LinkAdvice::Facts& f) {
  if (f.bRoot) return f.port + " refuses even the superuser: " + std::string(kChoosePort);
  const std::string who = f.user.empty() ? std::string("this user") : f.user;
  if (f.group.empty() || f.group == "root" || f.bInGroup)
    return f.port + " is closed to " + who + ": ask an administrator for read and write access to it";
  return f.port + " is closed to " + who + ": join the " + f.group + " group (ask an administrator), then log in again";
}

std::string PortFailure(const LinkAdvice::Facts& f) {
  switch (f.cause) {
    case kCauseNoPortSet:
      return "No port is set for the box: " + std::string(kChoosePort);
    case kCausePortMissing:
      return f.port + " is not there: plug in the box, or " + kChoosePort;
    case kCausePortDenied:
      return Denied(f);
    case kCausePortBusy:
      return f.port + " is in use by another program: close it, and Tyrna opens the port by itself";
    case kCausePortNotSerial:
      return f.port + " is not a serial port: " + kChoosePort;
    case kCausePortSettings:
      return f.port + " does not take 9600 baud, 8N1: " + kChoosePort;
    // An nErrno of zero or below has no strerror text to show, so the word "error" stands in its
    // place.
    case kCausePortError:
      return f.port + " cannot be opened (" + (f.nErrno > 0 ? std::string(std::strerror(f.nErrno)) : "error") +
             "): " + kChoosePort;
    case kCausePortLost:
      return "The box on " + f.port + " went away: check its cable; Tyrna opens the port again by itself";
    default:
      return f.port + " cannot be opened: " + kChoosePort;
  }
}

}  // namespace

std::string LinkAdvice::Text(const Facts& f) {
  // For a recorded drive, a port failure means its file cannot be read. Every other status yields
  // an empty text, so no link advice is shown during a replay.
  if (f.bReplay)
    return f.status == kLinkPortFailure ? "The recorded drive " + f.port + " cannot be read: start Tyrna with another"
                                        : std::string();
  const bool bWifi = f.mode == kModeWifi;
  switch (f.status) {
    case kLinkEngineFailure:
      return "The box hears no vehicle data: check that it is plugged into the vehicle and the ignition is on";
    case kLinkBoxFailure:
      return bWifi ? "Nothing comes from the box at " + Where(f) + ": check that it is powered"
                   : "Nothing comes from the box on " + f.port +
                         ": check its power and its port (Advanced, Communications)";
    case kLinkPortFailure:
      // On Wi-Fi, a port failure means the socket read failed or the box closed the connection.
      // The reader thread then retries, so the words promise a reconnect instead of naming a
      // cause.
      if (bWifi) return "The box at " + Where(f) + " ended the connection: Tyrna connects again when it answers";
      return PortFailure(f);
    case kLinkWifiInitializing:
    case kLinkSocketInitializing:
    case kLinkFindingAddress:
    case kLinkConnecting:
      return "Connecting to the box at " + Where(f);
    case kLinkConnectFailed:
      return "No box answers at " + Where(f) + ": join its Wi-Fi, or check the address in Advanced, Communications";
    case kLinkAddressNotFound:
      return f.address.empty() ? "No address is set for the box: " + std::string(kChooseAddress)
                               : f.address + " cannot be found: " + kChooseAddress;
    case kLinkSocketFailed:
    case kLinkWifiFailed:
      return "No network connection can be made: check this PC's network";
    default:
      return std::string();
  }
}

// Gather runs on the user-interface thread and reads the source only through its getters.
LinkAdvice::Facts LinkAdvice::Gather(const J1708DataSource& source, int status, const QubConnection::Cause& cause) {
  Facts f;
  f.status = status;
  f.cause = cause.cause;
  f.nErrno = cause.nErrno;
  f.mode = source.GetMode();
  // A replay is recognised by the source's dynamic type. Its port name is then the recording's
  // file and is kept as set. A live port name is turned into its device path.
  f.bReplay = dynamic_cast<const DemoDataSource*>(&source) != nullptr;
  f.port = f.bReplay ? source.GetPortName() : SerialPort::DevicePathFor(source.GetPortName());
  f.address = source.GetIpAddress();
  f.ipPort = source.GetIpPort();
  // Gather uses the effective user ID, because that ID decides whether opening the device is
  // allowed.
  f.bRoot = ::geteuid() == 0;
  f.user = LocalAccounts::UserName(::geteuid());
  AddDeviceGroup(f);
  return f;
}

void LinkAdvice::AddDeviceGroup(Facts& f) {
  // AddDeviceGroup looks up the device's group only for a refused port; facts for any other cause
  // keep their empty group. When the group is unknown, bInGroup stays false.
  if (f.cause != kCausePortDenied) return;
  f.group = SerialDevices::GroupOf(f.port);
  f.bInGroup = !f.group.empty() && SerialDevices::IsMemberOf(f.group);
}
