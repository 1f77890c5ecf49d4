#pragma once
// The constant texts behind the diagnostic lookups (DiagnosticTexts): 8-bit Windows-1252 strings,
// each padded with blanks to its column width: 16 for a failure mode, 30 for a component (four
// brake texts are 35 wide; a fault line shows their first 30 characters). The tables of numbered
// texts are sorted by number, each number once.

#include <cstddef>
#include <cstdint>
#include <span>

namespace DiagnosticTextTables {

struct NumberedText {
  uint16_t number;
  const char* text;
};

inline constexpr size_t kModeWidth = 16;
inline constexpr size_t kComponentWidth = 30;
inline constexpr size_t kFmiCount = 20;

extern const char* const kUnknownMode;
extern const char* const kUnknownComponent;
// FMI 0 to 19; every larger FMI has kUnknownMode.
extern const char* const kFmiTexts[kFmiCount];

// Components by parameter number (a J1587 PID up to 511, a J1939 SPN above).
std::span<const NumberedText> Components();
// Components by SID: the engine's (MID 128), the transmission's (MID 130), the brakes' (MIDs 136
// to 139), all of them up to SID 155, and the common one of every MID from SID 156 on.
std::span<const NumberedText> EngineSids();
std::span<const NumberedText> TransmissionSids();
std::span<const NumberedText> BrakeSids();
std::span<const NumberedText> CommonSids();

}  // namespace DiagnosticTextTables
