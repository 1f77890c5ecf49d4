#pragma once
// Helpers for the J1939 tests: frames built from fields, and a snapshot of everything a frame can
// change (every known number, the gear characters, the cruise state and text, the fault capture),
// so a test can say exactly which numbers a frame changed.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

namespace j1939test {

// Eight data bytes, 0xFF (not available) unless set.
struct Frame {
  std::array<uint8_t, 8> bytes;

  Frame() { bytes.fill(0xFF); }
  // Puts the low `width` bytes of v at offset `start`, least significant first.
  Frame& Put(unsigned start, unsigned width, uint32_t v) {
    for (unsigned i = 0; i < width; ++i) bytes.at(start + i) = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  Frame& Byte(unsigned start, uint8_t v) { return Put(start, 1, v); }
  const uint8_t* data() const { return bytes.data(); }
};

struct Reading {
  float english;
  float metric;
  bool valid;
  bool withdrawn;  // the last report was an error
  bool operator==(const Reading&) const = default;
};

struct Snapshot {
  std::map<uint16_t, Reading> numbers;
  char selected = 0, attained = 0;
  uint8_t cruise = 0, cruiseText = 0, faultActive = 0;
  int faults = 0;

  static Snapshot Of(const J1939Parser& store) {
    Snapshot s;
    for (const uint16_t n : store.GetKnownNumbers())
      s.numbers[n] = {store.GetValue(n), store.GetMetricValue(n), store.IsValid(n), store.IsWithdrawn(n)};
    s.selected = g_chSelectedGear;
    s.attained = g_chAttainedGear;
    s.cruise = g_byCruiseState;
    s.cruiseText = g_byPid85Text;
    s.faultActive = g_bFaultActive;
    s.faults = store.Faults().Count();
    return s;
  }

  // The numbers whose value or flags differ between two snapshots.
  static std::set<uint16_t> ChangedNumbers(const Snapshot& before, const Snapshot& after) {
    std::set<uint16_t> changed;
    for (const auto& [n, r] : after.numbers) {
      const auto it = before.numbers.find(n);
      if (it == before.numbers.end() || !(it->second == r)) changed.insert(n);
    }
    return changed;
  }

  // True when nothing beside the numbers changed.
  bool SameStateBesideNumbers(const Snapshot& o) const {
    return selected == o.selected && attained == o.attained && cruise == o.cruise && cruiseText == o.cruiseText &&
           faultActive == o.faultActive && faults == o.faults;
  }
};

}  // namespace j1939test
