/*
 * Parses the text lines the box sends into records. KindOf sorts a line by its first character,
 * and by its second for 'J'. The matching reader then takes fixed columns through HexByte and the
 * two word readers built on it. Each reader that returns an optional gives nothing as soon as a
 * column it reads lies past the line's end or holds a non-digit, so a caller checks KindOf first
 * and then the optional. No state is kept between calls.
 */
#include "vehicle/link/QubTextLines.h"

QubTextLines::Kind QubTextLines::KindOf(std::string_view line) {
  if (line.empty()) return Kind::kOther;
  switch (line[0]) {
    case 'J':
      // A lone "J" counts as a message line, and ReadJ1708Message then refuses it as too short.
      return line.size() > 1 && line[1] == 'S' ? Kind::kJ1708Statistics : Kind::kJ1708Message;
    case 'R':
      return Kind::kJ1939Frame;
    case 'V':
      return Kind::kVersion;
    case 'H':
      return Kind::kHello;
    case 'I':
      return Kind::kJ1939Statistics;
    case '!':
      return Kind::kRegisterReport;
    default:
      return Kind::kOther;
  }
}

// ---------------------------------------------------------------------------------------------
// Hexadecimal digits

int QubTextLines::HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Lower-case digits are no digits here: 'a' gives -1, so a line written with them fails to read.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool QubTextLines::HexByte(std::string_view line, size_t column, uint8_t& value) {
  // The first test stops size() - column from wrapping when column is past the end. For example,
  // size 10 and column 9 leave one character, which is refused.
  if (column >= line.size() || line.size() - column < 2) return false;
  const int high = HexDigit(line[column]);
  const int low = HexDigit(line[column + 1]);
  if (high < 0 || low < 0) return false;
  value = static_cast<uint8_t>(high * 16 + low);
  return true;
}

bool QubTextLines::HexWordBigEndian(std::string_view line, size_t column, uint16_t& value) {
  uint8_t high = 0, low = 0;
  if (!HexByte(line, column, high) || !HexByte(line, column + 2, low)) return false;
  // The first pair is the high byte: "12AB" gives 0x12AB. The little-endian reader below turns the
  // same text into 0xAB12.
  value = static_cast<uint16_t>(high << 8 | low);
  return true;
}

bool QubTextLines::HexWordLittleEndian(std::string_view line, size_t column, uint16_t& value) {
  uint8_t low = 0, high = 0;
  if (!HexByte(line, column, low) || !HexByte(line, column + 2, high)) return false;
  value = static_cast<uint16_t>(high << 8 | low);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The lines

bool QubTextLines::IsOverlongJ1939Frame(std::string_view line) { return line.size() > kJ1939LongestLine; }

std::optional<QubTextLines::J1939Frame> QubTextLines::ReadJ1939Frame(std::string_view line) {
  // A line of exactly 9 characters is a frame with no data, and all eight bytes are 0xFF. The
  // longest accepted line is 9 + 16 = 25 characters.
  if (line.size() < kJ1939FirstDataColumn || line.size() > kJ1939LongestLine) return std::nullopt;
  if ((line.size() - kJ1939FirstDataColumn) % 2 != 0) return std::nullopt;  // ends in half a pair
  J1939Frame frame;
  uint8_t pgnHigh = 0, pgnMiddle = 0, pgnLow = 0;
  if (!HexByte(line, 1, frame.source) || !HexByte(line, 3, pgnHigh) || !HexByte(line, 5, pgnMiddle) ||
      !HexByte(line, 7, pgnLow))
    return std::nullopt;
  // The three bytes are joined most significant first: "01", "FE", "CA" give 0x01FECA.
  frame.pgn = static_cast<uint32_t>(pgnHigh) << 16 | static_cast<uint32_t>(pgnMiddle) << 8 | pgnLow;
  // Every data byte the line does not carry reads as 0xFF.
  frame.data.fill(0xFF);
  // The length checks above keep count between 0 and 8, so data[i] stays in range.
  const size_t count = (line.size() - kJ1939FirstDataColumn) / 2;
  for (size_t i = 0; i < count; ++i)
    if (!HexByte(line, kJ1939FirstDataColumn + 2 * i, frame.data[i])) return std::nullopt;
  return frame;
}

std::optional<QubTextLines::J1708Message> QubTextLines::ReadJ1708Message(std::string_view line) {
  // A message line is 'J' plus whole pairs, so its length is odd. For example, 7 characters give 3
  // bytes.
  if (line.size() < 3 || line.size() % 2 == 0) return std::nullopt;
  J1708Message message;
  message.count = (line.size() - 1) / 2;
  // With 51 bytes, the longest accepted line is 103 characters.
  if (message.count > kMaxJ1708MessageBytes) return std::nullopt;
  for (size_t i = 0; i < message.count; ++i)
    if (!HexByte(line, 1 + 2 * i, message.bytes[i])) return std::nullopt;
  return message;
}

std::optional<QubTextLines::J1708Statistics> QubTextLines::ReadJ1708Statistics(std::string_view line) {
  J1708Statistics s;
  // Only the digit columns are checked; the characters between the fields may be anything.
  if (!HexByte(line, 7, s.bitGap) || !HexWordBigEndian(line, 10, s.bytesRead) ||
      !HexWordBigEndian(line, 15, s.bytesDiscarded) || !HexWordBigEndian(line, 20, s.goodPackets) ||
      !HexWordBigEndian(line, 25, s.errors))
    return std::nullopt;
  return s;
}

std::optional<QubTextLines::J1939Statistics> QubTextLines::ReadJ1939Statistics(std::string_view line) {
  J1939Statistics s;
  // The three words lie back to back in columns 1 to 12, so the line needs at least 13 characters.
  if (!HexWordLittleEndian(line, 1, s.received) || !HexWordLittleEndian(line, 5, s.missed) ||
      !HexWordLittleEndian(line, 9, s.usbOverflows))
    return std::nullopt;
  return s;
}

std::optional<QubTextLines::RegisterReport> QubTextLines::ReadRegisterReport(std::string_view line) {
  RegisterReport r;
  // The size test covers column 19, the last digit read, and it runs before the character tests at
  // columns 1 and 9 index the line.
  if (line.size() < 20 || line[1] != 'R' || line[9] != 'F' || !HexWordBigEndian(line, 14, r.reg) ||
      !HexByte(line, 18, r.value))
    return std::nullopt;
  return r;
}

std::string_view QubTextLines::ReadVersion(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && static_cast<unsigned char>(line[end]) >= 0x20) ++end;
  return line.substr(0, end);
}

// The view points into the caller's buffer and is valid only as long as that buffer is.
std::string_view QubTextLines::ReadHello(std::string_view line) { return line; }
