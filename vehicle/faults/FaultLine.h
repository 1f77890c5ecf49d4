#pragma once
// The line of one captured fault: exactly 79 characters, the one form in which faults are shown
// (the diagnostics panel, Recent Diagnostic Events) and recorded (DIAGNOSTICS.TXT). Columns,
// counted from 1:
//   1-3 source (ENG, TRN, ABS, or the MID as a number), 5-7 type (PID, SID or SPN), 9-13 the
//   PID, SID or SPN, 15-16 the FMI, 18-47 the component, 49-64 the failure mode, 66-79 the
//   capture's date and time "MM/DD/YY HH:MM" (month, day, year and hour blank-padded, the minute
//   zero-padded), or "** INACTIVE **" while no fault is active.
// Numbers stand right-aligned in their columns and keep only their last digits when longer (an
// SPN of six digits shows its last five). No state; any thread.

#include <cstddef>
#include <string>

#include "vehicle/faults/FaultRecords.h"

class FaultLine {
public:
  static constexpr size_t kWidth = 79;

  // A J1708 code: its MID, PID or SID (the code byte's 0x10 bit), FMI (the code byte's low four
  // bits); the component by SID and MID, or by PID.
  static std::string Of(const J1587FaultRecord& record, bool bActive);
  // A J1939 code: ENG SPN, the component by the SPN's low 16 bits.
  static std::string Of(const J1939FaultRecord& record, bool bActive);
};
