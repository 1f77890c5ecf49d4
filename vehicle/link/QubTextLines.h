#pragma once
// The lines the USB and Wi-Fi boxes send, read into records. Each reader takes one whole line
// (without its line feed) and either returns what the line says or nothing, when the line is too
// short for the columns it is read at, too long for its record, or holds anything but upper-case
// hexadecimal digits where digits belong. Nothing here keeps state or touches a global: what a
// record does to the link, the counters and the decoders is the data source's business.
//
// Columns are counted from 0, the line's first character, which names the kind of line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

class QubTextLines {
public:
  // A J1708 message from a line: the MID, its data bytes and the checksum, as many as the J1587
  // decoder's record holds (its 50 message bytes) plus the checksum.
  static constexpr size_t kMaxJ1708MessageBytes = 51;
  // An 'R' line: 'R', source address, PGN, then up to eight data pairs from this column on.
  static constexpr size_t kJ1939FirstDataColumn = 9;
  static constexpr size_t kJ1939LongestLine = kJ1939FirstDataColumn + 2 * 8;

  enum class Kind : uint8_t {
    kOther,            // any other first character (an empty line included): ignored
    kJ1708Statistics,  // "JS"
    kJ1708Message,     // 'J' followed by anything but 'S'
    kJ1939Frame,       // 'R'
    kVersion,          // 'V'
    kHello,            // 'H'
    kJ1939Statistics,  // 'I'
    kRegisterReport,   // '!'
  };
  static Kind KindOf(std::string_view line);

  // 'R', source address (columns 1-2), PGN (3-8, most significant byte first), then the data
  // bytes as pairs; the bytes the line does not carry are 0xFF.
  struct J1939Frame {
    uint8_t source = 0;
    uint32_t pgn = 0;
    std::array<uint8_t, 8> data{};
  };
  // A frame of up to eight data bytes. A line longer than that is an overlong frame (below), not a
  // frame; a line that ends in half a pair is nothing.
  static std::optional<J1939Frame> ReadJ1939Frame(std::string_view line);
  // More than eight data bytes: the box counts such a frame, nobody decodes it. Whatever its
  // characters are.
  static bool IsOverlongJ1939Frame(std::string_view line);

  // 'J' and the message as pairs from column 1: MID, data bytes, checksum. Whole pairs only, at
  // least the MID, at most kMaxJ1708MessageBytes.
  struct J1708Message {
    std::array<uint8_t, kMaxJ1708MessageBytes> bytes{};
    size_t count = 0;
  };
  static std::optional<J1708Message> ReadJ1708Message(std::string_view line);

  // "JS": the bit gap at column 7 (one byte), then bytes read, bytes discarded, good packets and
  // errors at columns 10, 15, 20 and 25, four digits each, most significant byte first.
  struct J1708Statistics {
    uint8_t bitGap = 0;
    uint16_t bytesRead = 0;
    uint16_t bytesDiscarded = 0;
    uint16_t goodPackets = 0;
    uint16_t errors = 0;
  };
  static std::optional<J1708Statistics> ReadJ1708Statistics(std::string_view line);

  // 'I': frames received, frames missed, USB overflows at columns 1, 5 and 9; four digits each,
  // least significant byte first.
  struct J1939Statistics {
    uint16_t received = 0;
    uint16_t missed = 0;
    uint16_t usbOverflows = 0;
  };
  static std::optional<J1939Statistics> ReadJ1939Statistics(std::string_view line);

  // '!' with 'R' at column 1 and 'F' at column 9: the register number at column 14 (most
  // significant byte first), its value at column 18. Any register number: the mirror decides.
  struct RegisterReport {
    uint16_t reg = 0;
    uint8_t value = 0;
  };
  static std::optional<RegisterReport> ReadRegisterReport(std::string_view line);

  // 'V': the line, its 'V' included, up to its first character below 0x20 (a replayed line may
  // hold control bytes).
  static std::string_view ReadVersion(std::string_view line);
  // 'H': the whole line, its 'H' included.
  static std::string_view ReadHello(std::string_view line);

  // The hexadecimal helpers. The box writes upper-case digits; anything else is no digit.
  // A digit's value, or -1.
  static int HexDigit(char c);
  // Two digits at the column, the first the high half. False when the line ends before them or
  // either is no digit; value is then left as it was.
  static bool HexByte(std::string_view line, size_t column, uint8_t& value);
  // Four digits at the column: most significant byte first, or least significant byte first.
  static bool HexWordBigEndian(std::string_view line, size_t column, uint16_t& value);
  static bool HexWordLittleEndian(std::string_view line, size_t column, uint16_t& value);
};
