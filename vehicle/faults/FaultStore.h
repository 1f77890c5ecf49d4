#pragma once
// The recent faults of both buses: a list of captured J1587 codes (J1708) and a list of captured
// J1939 codes, 20 entries each, filled on the reader thread and read from any thread. A capture
// takes the local time, goes into the next entry of its list (the 21st starts the list again) and
// is appended as its line to DIAGNOSTICS.TXT when that file exists.
//
// One count of listed entries serves both lists, and the list read as text is the one of the bus
// heard last (cfg_databus). Every list operation goes through the private helpers below, which
// take the list they work on.

#include <array>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>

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
  // Entry index of a list; an empty record outside 0-19.
  J1939FaultRecord J1939At(int index) const;
  J1587FaultRecord J1587At(int index) const;
  // The line of entry index (FaultLine) of the list the bus heard last selects: J1587 when
  // cfg_databus is 1, J1939 when it is 0, else "Invalid cfg_databus"; its date and time while a
  // fault is active, "** INACTIVE **" while none is.
  std::string TextAt(int index) const;

  // --- Clearing ---
  // No entry listed and no fault active; the records stay where they are.
  void Clear();
  // Back to an empty store: no entry listed, the first entry of each list empty.
  void Reset();

private:
  template <typename Record>
  using List = std::array<Record, kMaxFaults>;

  // Stamps the record with the local time now and stores it in the next entry of the list, then
  // appends its line to the history file.
  template <typename Record>
  void Store(List<Record>& list, Record record);
  // Whether a listed entry of the list matches.
  template <typename Record, typename Match>
  bool Lists(const List<Record>& list, Match match) const;
  template <typename Record>
  Record At(const List<Record>& list, int index) const;

  List<J1587FaultRecord> m_j1587{};
  List<J1939FaultRecord> m_j1939{};
  // Written under m_mutex; read without it by Count.
  std::atomic<int> m_nCount{0};
  mutable std::mutex m_mutex;
  std::function<std::time_t()> m_clock;
};
