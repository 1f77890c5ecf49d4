#pragma once
// What the tire table knows of one sensor slot: its status, pressures and temperature, and the
// details of the monitor's last sensor report for it.

#include <cstdint>

struct TireSensorRecord {
  // m_byStatus values.
  static constexpr uint8_t kNoReport = 0;
  static constexpr uint8_t kOk = 1;
  static constexpr uint8_t kCaution = 2;
  static constexpr uint8_t kAlarm = 3;
  static constexpr uint8_t kUnassigned = 255;

  uint8_t m_byStatus = kUnassigned;
  float m_fPressure = 0.0f;     // psi
  float m_fTemperature = 0.0f;  // as the monitor reports it
  uint8_t m_byPercent = 0;      // of the last sensor report
  uint8_t m_byCount = 0;        // of the last sensor report
  float m_fPressure2 = 0.0f;    // second pressure, psi
  uint8_t m_byPosition = 255;   // position byte of the last sensor report
  uint32_t m_dwTick = 0;        // tick count (ms) of the last status report for the slot
  // Whether the pressure and the temperature are readings the monitor sent, and when each, and
  // anything at all about the slot, last came (tick counts, ms). The table's current records
  // (TTireTable::CurrentRecords) take out what is older than its stale time.
  bool m_bHasPressure = false;
  bool m_bHasTemperature = false;
  uint32_t m_dwPressureTick = 0;
  uint32_t m_dwTemperatureTick = 0;
  uint32_t m_dwHeardTick = 0;

  bool operator==(const TireSensorRecord&) const = default;
};
