#pragma once
// A data source that replays a file instead of a box: every poll reads the next 50 bytes of the
// file and frames them as the box's bytes, so one poll per 100 ms tick replays 500 bytes a
// second whatever the timing of the recording. At the end of the file the values stand still: the
// value store and the tire table keep the age each value had then (StandStill), so what the
// recording left shows on, as the replay still counts as delivering (LinkWatch).
//
// The file is the port name (SetPortName, kept exactly as given) and is opened read-only, so a
// recording in a read-only folder plays. What the file holds follows the box type (SetMode):
//   1 (USB) and 2 (Wi-Fi): the box's text lines. A line feed ends a line; a byte of 0x80 or above
//     throws away the line read so far; other control characters are dropped.
//   0 (serial): the serial box's byte stream, cut into messages as the live serial link cuts it.
// A raw log recorded on a text link replays too: the line on which each time stamp begins is lost
// (it no longer starts with its type letter).
//
// The replay writes no raw log, queues no keep-alive and never reports a silent link. A file that
// cannot be opened gives "PC Port Failure", after which the reader thread tries it again before
// every poll (USB and serial; with the Wi-Fi box type, at the pace of its reconnects).

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "vehicle/link/J1708DataSource.h"

class DemoDataSource : public J1708DataSource {
public:
  static constexpr size_t kBytesPerPoll = 50;

  // Also empties the raw log's offered file name: a replay records nothing.
  DemoDataSource();
  // Stops the link threads before this object's part goes, then closes the file.
  ~DemoDataSource() override;

  // Whether the file is open.
  bool IsOpen() const override { return m_bFileOpen.load(); }

protected:
  // Opens the file named by the port name for reading: status "Starting", or "PC Port Failure"
  // when it cannot be opened. Zeroes the link counters.
  void OpenLocked(std::unique_lock<std::mutex>& link) override;
  void CloseLocked() override;
  // Reads up to kBytesPerPoll bytes and frames them; status "Ok" after data, "PC Port Failure"
  // when the file is not open or a line overflowed the buffer.
  void PollLocked() override;
  // Only while the file is not open (it may appear later). A recording is never opened again
  // once it plays: that would start it from the beginning after every overflow or replayed
  // failure.
  bool NeedsReopenLocked() const override;

private:
  void CloseFile();
  // Tells the value store and the tire table when the recording's end is met, and when it no
  // longer stands at it (its file closed).
  void StandStill(bool ended);

  int m_nFile = -1;       // under m_linkMutex
  bool m_bEnded = false;  // the last poll met the end of the file; under m_linkMutex
  std::atomic<bool> m_bFileOpen{false};
};
