#pragma once
// The recent faults of both buses: one list of 20 entries, each a captured J1587 code (J1708) or a
// captured J1939 code, filled on the reader thread and read from any thread. A capture takes the
// local time, goes into the next entry (the 21st starts the list again) and adds its line to the
// fault history DIAGNOSTICS.TXT, unless the user deleted that file (FaultHistory, which keeps the
// lines the file refuses, or that wait for the file start-up could not make, until it takes them).
//
// Each entry keeps its bus and is shown with its own texts, whichever bus was heard last. The
// duplicate tests look at the listed entries of their own bus only.

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "vehicle/faults/FaultHistory.h"
#include "vehicle/faults/FaultRecords.h"

class FaultStore {
public:
  FaultStore() = default;
  FaultStore(const FaultStore&) = delete;
  FaultStore& operator=(const FaultStore&) = delete;

  // --- Capture (reader thread) ---
  // The first trouble code of a single-frame DM1: its four bytes from offset 2 of the frame (SPN,
  // FMI, and the conversion method in the top bit of the fourth). A code of all ones or below 32
  // clears the active flag; any other sets it and is stored unless its SPN is listed.
  void RecordJ1939(const uint8_t* code);
  // Whether a listed J1587 entry has this PID or SID byte (the SID bit, FMI and MID are not
  // compared).
  bool IsJ1587Listed(uint8_t pidOrSid) const;
  // Stores a captured J1708 code in the next entry.
  void RecordJ1587(const J1587FaultRecord& record);
  // Where captures take their time from (the system clock unless a test sets another); set
  // before the reader thread runs.
  void SetClock(std::function<std::time_t()> clock);

  // --- Reading (any thread) ---
  // The number of listed entries, 0 to 20.
  int Count() const { return m_nCount.load(std::memory_order_acquire); }
  // Entry index when it holds a code of that bus; an empty record otherwise (another bus's code,
  // or outside 0-19).
  J1939FaultRecord J1939At(int index) const;
  J1587FaultRecord J1587At(int index) const;
  // The line (FaultLine) of listed entry index, by its own bus: its date and time while a fault is
  // active, "** INACTIVE **" while none is. Empty for an index that is not listed.
  std::string TextAt(int index) const;
  // The lines of every listed entry, oldest first, taken at one moment: a capture or a clearing
  // meanwhile never gives a line of an entry that is not listed.
  std::vector<std::string> Lines() const;

  // --- Clearing ---
  // No entry listed and no fault active; the records stay where they are.
  void Clear();
  // Back to an empty store: no entry listed, the first entry of each list empty. The history's
  // kept lines stay: they are faults captured before.
  void Reset();

  // The lines of the history file, and those it has not taken yet.
  FaultHistory& History() { return m_history; }

private:
  // Stamps the record with the local time now and stores it in the next entry, then adds its line
  // to the history.
  template <typename Record>
  void Store(Record record);
  // Whether a listed entry of the record's bus matches.
  template <typename Record, typename Match>
  bool Lists(Match match) const;
  template <typename Record>
  Record At(int index) const;
  // The line of an entry; under m_mutex.
  static std::string LineOf(const FaultEntry& entry, bool bActive);

  std::array<FaultEntry, kMaxFaults> m_entries{};
  // Written under m_mutex; read without it by Count.
  std::atomic<int> m_nCount{0};
  mutable std::mutex m_mutex;
  std::function<std::time_t()> m_clock;
  FaultHistory m_history;
};
