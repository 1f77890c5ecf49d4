#pragma once
// The captured diagnostic trouble codes: one record per code, with the local time of capture.

#include <cstdint>
#include <variant>

struct J1587FaultRecord {
  uint8_t month = 0;   // 1-12
  uint8_t day = 0;     // 1-31
  uint8_t year = 0;    // years since 1900
  uint8_t hour = 0;    // 0-23
  uint8_t minute = 0;  // 0-59
  uint8_t pidOrSid = 0;
  uint8_t code = 0;  // bits 0-3 FMI, 0x10 set for a SID
  uint8_t mid = 0;
};

struct J1939FaultRecord {
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t year = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t fmi = 0;   // 0-31
  uint32_t spn = 0;  // 0-524287
};

// One listed fault: a code of either bus.
using FaultEntry = std::variant<J1587FaultRecord, J1939FaultRecord>;

inline constexpr int kMaxFaults = 20;
