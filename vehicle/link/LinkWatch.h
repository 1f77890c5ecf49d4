#pragma once
// Whether the link delivers vehicle data, as the main window shows it, and while it delivers none
// the link status text that says why. The main tick feeds it the data source's status and counters
// once per tick; what it answers changes only when what the window shows must change, so a link
// that delivers costs the window nothing.
//
// The link delivers nothing:
//  - at once while its status is a failure or a connection under way ("PC Port Failure",
//    "Failure Between QUB and PC", "Creating Connection", "Failed to Create Connection", ...):
//    that status's text;
//  - while it stands ("Starting", "Ok", "Failure Between Engine and QUB", "Wifi Connected") but no
//    vehicle message has reached the decoders for kNoTrafficMs: "Failure Between Engine and QUB"
//    when the box reports so or its bytes still arrive, else "Failure Between QUB and PC" (what the
//    link itself says a little later). A link just opened or connected has kNoTrafficMs to
//    deliver; until its first message, or that time, what was shown stays (nothing at the start,
//    the failure it came from after a reopen), so a link reopened again and again does not flicker.
// A recorded drive that plays counts as delivering, also once its recording has ended and its
// values stand still; only a recording that cannot be opened delivers nothing.
//
// With the status shown goes what the link knows of its cause while it fails (why the port did
// not open, QubConnection::GetCause), which LinkAdvice words with the next step to take.
//
// User-interface thread only.

#include <cstdint>
#include <string>

#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/QubConnection.h"

class J1708DataSource;

class LinkWatch {
public:
  // How long a standing link may deliver no vehicle message before it counts as delivering
  // nothing: the value store's stale time, so the values a silent link leaves go as the main
  // screen says why. The panels' values come at least once a second (most ten or twenty times),
  // so five seconds are several broadcasts missed in a row, and a link that stalls is seen before
  // the link's own no-data rule (about six seconds) says so.
  static constexpr unsigned kNoTrafficMs = static_cast<unsigned>(J1939Parser::kStaleMs);

  // What the data source shows at one tick.
  struct Reading {
    int status = 0;              // LinkStatus
    uint32_t nMessages = 0;      // vehicle messages delivered so far (never zeroed)
    uint32_t nBytes = 0;         // bytes read since the link was last opened
    bool bReplay = false;        // a recorded drive, not a box
    QubConnection::Cause cause;  // why it fails, where the link knows
  };
  static Reading Read(const J1708DataSource& source);

  // One tick of elapsedMs with the link as it stands. True when what the window shows changed:
  // NoDataText, or the cause that goes with it.
  bool Update(const Reading& reading, unsigned elapsedMs);
  // Empty while the link delivers; else the status text that says why it does not.
  const std::string& NoDataText() const { return m_strNoData; }
  // The status whose text that is; -1 while the link delivers.
  int NoDataStatus() const { return m_nNoDataStatus; }
  // What the link knew of the cause when it last failed; none while it stands or delivers.
  const QubConnection::Cause& NoDataCause() const { return m_cause; }

private:
  static unsigned Later(unsigned ms, unsigned elapsedMs);

  std::string m_strNoData;
  int m_nNoDataStatus = -1;
  QubConnection::Cause m_cause;
  uint32_t m_nLastMessages = 0;
  uint32_t m_nLastBytes = 0;
  // Since the last vehicle message (or the open) and the last bytes, up to kNoTrafficMs.
  unsigned m_nSinceMessageMs = 0;
  unsigned m_nSinceBytesMs = 0;
  // The last reading's link stood; a message came since it last began to stand.
  bool m_bStood = false;
  bool m_bHeardSinceOpen = false;
};
