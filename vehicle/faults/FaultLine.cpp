/*
 * Builds a fault line from a J1587 or J1939 fault record: a copy of the column template, with each
 * field written over its own columns. Each field has a fixed width, so the line always keeps
 * kWidth characters. Both record kinds pass through Line; the J1587 one first picks the source
 * name, PID or SID, and the component table from its MID and code byte.
 */
#include "vehicle/faults/FaultLine.h"

#include <string_view>

#include "vehicle/faults/DiagnosticTexts.h"

namespace {

constexpr std::string_view kTemplate =
    "SRC TPE  ID   MD COMPONENT                      MODE             MM/DD/YY HH:MM";
static_assert(kTemplate.size() == FaultLine::kWidth);
constexpr std::string_view kInactive = "** INACTIVE **";

// Overwrites nWidth columns from nColumn (counted from 1) with text, cut or blank-padded to fit.
void Put(std::string& line, size_t nColumn, size_t nWidth, std::string_view text) {
  // The field is exactly nWidth long, so replace never changes the line's length; columns count
  // from 1, so column 15 is index 14.
  std::string field(text.substr(0, nWidth));
  field.resize(nWidth, ' ');
  line.replace(nColumn - 1, nWidth, field);
}

// A number right-aligned in nWidth characters, padded with pad; only its last nWidth digits stay.
std::string RightAligned(unsigned long value, size_t nWidth, char pad = ' ') {
  std::string text = std::to_string(value);
  if (text.size() < nWidth) text.insert(0, nWidth - text.size(), pad);
  // A number wider than nWidth keeps its last digits: 12345 in width 3 gives 345, and a year of
  // 2024 in width 2 gives 24.
  return text.substr(text.size() - nWidth);
}

void PutNumber(std::string& line, size_t nColumn, size_t nWidth, unsigned long value, char pad = ' ') {
  Put(line, nColumn, nWidth, RightAligned(value, nWidth, pad));
}

// The columns every line shares: number, FMI, component, mode, and the date or the inactive mark.
template <typename Record>
std::string Line(std::string_view source, std::string_view type, unsigned long number, unsigned fmi,
                 std::string_view component, const Record& r, bool bActive) {
  std::string line(kTemplate);
  Put(line, 1, 3, source);
  Put(line, 5, 3, type);
  PutNumber(line, 9, 5, number);
  PutNumber(line, 15, 2, fmi);
  Put(line, 18, 30, component);
  Put(line, 49, 16, GetFmiText(static_cast<uint8_t>(fmi)));
  if (!bActive) {
    // The mark is as wide as MM/DD/YY HH:MM, so it covers the whole date and time.
    Put(line, 66, kInactive.size(), kInactive);
    return line;
  }
  PutNumber(line, 66, 2, r.month);
  PutNumber(line, 69, 2, r.day);
  PutNumber(line, 72, 2, r.year);
  PutNumber(line, 75, 2, r.hour);
  // Only the minutes pad with zeros: 9:05 shows as " 9:05".
  PutNumber(line, 78, 2, r.minute, '0');
  return line;
}

}  // namespace

std::string FaultLine::Of(const J1587FaultRecord& record, bool bActive) {
  std::string source;
  switch (record.mid) {
    case 128:
      source = "ENG";
      break;
    case 130:
      source = "TRN";
      break;
    case 136:
      source = "ABS";
      break;
    default:
      // Any other MID shows as its number, right-aligned in three columns.
      source = RightAligned(record.mid, 3);
      break;
  }
  // Bit 0x10 of the code picks SID over PID, and the low four bits are the FMI: code 0x13 is a SID
  // with FMI 3.
  const bool bSid = (record.code & 0x10) != 0;
  const std::string_view component =
      bSid ? GetSidComponentName(record.mid, record.pidOrSid) : GetComponentName(record.pidOrSid);
  return Line(source, bSid ? "SID" : "PID", record.pidOrSid, record.code & 0x0Fu, component, record, bActive);
}

std::string FaultLine::Of(const J1939FaultRecord& record, bool bActive) {
  // The table is searched by the SPN's low 16 bits, while the line prints the full number, cut to
  // its last five digits.
  return Line("ENG", "SPN", record.spn, record.fmi, GetComponentName(static_cast<uint16_t>(record.spn & 0xFFFF)),
              record, bActive);
}
