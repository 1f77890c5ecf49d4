#pragma once
// What the main screen says while the link delivers no vehicle data: the cause, as far as the
// link knows it, and the next step to take, in one line of the user's words, e.g.
//   "/dev/ttyUSB0 is not there: plug in the box, or choose its port in Advanced, Communications".
// The facts come from the data source, the user and the device (Gather, user-interface thread,
// when what the window shows changes); Text makes the words from them alone.
//
// A port this user may not open names the group that owns the device to join, and that it counts
// from the next login; never to the superuser, whom no group keeps out.

#include <cstdint>
#include <string>

#include "vehicle/link/QubConnection.h"

class J1708DataSource;

class LinkAdvice {
public:
  struct Facts {
    int status = kLinkPortFailure;  // the status the screen shows (LinkWatch::NoDataStatus)
    int cause = kCauseNone;         // LinkCause
    int nErrno = 0;                 // the errno behind kCausePortError
    uint8_t mode = kModeUsb;        // LinkMode
    bool bReplay = false;           // a recorded drive: port is its file
    std::string port;               // the port's device path
    std::string address;            // the Wi-Fi box's address
    uint16_t ipPort = 0;            // and its TCP port
    bool bRoot = false;             // the user is the superuser
    std::string user;               // the user's name
    std::string group;              // the group that owns the port's device; "" unknown
    bool bInGroup = false;          // this session belongs to that group
  };

  // The words for the facts; empty for a status that is no failure ("Ok", -1).
  static std::string Text(const Facts& facts);

  // The facts of the data source's link, the user and the port's device, for a status and cause
  // that LinkWatch shows.
  static Facts Gather(const J1708DataSource& source, int status, const QubConnection::Cause& cause);
  // For a port this user may not open (kCausePortDenied): the group that owns facts.port's device
  // and whether this session belongs to it. Nothing for any other cause.
  static void AddDeviceGroup(Facts& facts);
};
