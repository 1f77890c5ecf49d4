#pragma once
// The fixed-width texts that name a diagnostic trouble code in the fault lines: its failure mode,
// the component a parameter number names (a J1587 PID or a J1939 SPN), and the component a J1587
// subsystem identifier (SID) names, which depends on the sending MID. Each text is Windows-1252
// and has its column's full width, trailing blanks included: 16 characters for a failure mode, 30
// for a component (35 for four brake SID texts). Numbers without a text give "UNKNOWN MODE" or
// "UNKNOWN COMPONENT", padded alike. No state; any thread.

#include <cstdint>
#include <string_view>

// The failure mode identifier's text; FMI 20 and above are unknown.
std::string_view GetFmiText(uint8_t fmi);
// The component of a parameter number; a J1939 SPN wider than 16 bits is passed as its low 16.
std::string_view GetComponentName(uint16_t number);
// The component of a SID: up to SID 155 from the table of the MID (128 engine, 130 transmission,
// 136 to 139 brakes; unknown for any other MID), from SID 156 on from the one table every MID
// shares.
std::string_view GetSidComponentName(uint8_t mid, uint16_t sid);
