// The reader of the box's text lines on its own: every kind of line, lines too short or too long
// for their columns, lower-case and other bad digits. No data source and no globals: each line is
// read by the reader its first characters pick, and the record is written out to compare.

#include "vehicle/link/QubTextLines.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generators/BoxLines.h"

namespace {

using Kind = QubTextLines::Kind;

std::string Bytes(const uint8_t* bytes, size_t count) {
  std::string text;
  char pair[4];
  for (size_t i = 0; i < count; ++i) {
    std::snprintf(pair, sizeof pair, " %02X", bytes[i]);
    text += pair;
  }
  return text;
}

// What the reader makes of a line.
std::string Read(std::string_view line) {
  switch (QubTextLines::KindOf(line)) {
    case Kind::kJ1939Frame: {
      if (QubTextLines::IsOverlongJ1939Frame(line)) return "overlong frame";
      const auto frame = QubTextLines::ReadJ1939Frame(line);
      if (!frame) return "unreadable frame";
      return "frame from " + std::to_string(frame->source) + " PGN " + std::to_string(frame->pgn) + ":" +
             Bytes(frame->data.data(), frame->data.size());
    }
    case Kind::kJ1708Message: {
      const auto message = QubTextLines::ReadJ1708Message(line);
      if (!message) return "unreadable message";
      return "message of " + std::to_string(message->count) + ":" + Bytes(message->bytes.data(), message->count);
    }
    case Kind::kJ1708Statistics: {
      const auto s = QubTextLines::ReadJ1708Statistics(line);
      if (!s) return "unreadable J1708 statistics";
      return "J1708 gap " + std::to_string(s->bitGap) + " read " + std::to_string(s->bytesRead) + " discarded " +
             std::to_string(s->bytesDiscarded) + " good " + std::to_string(s->goodPackets) + " errors " +
             std::to_string(s->errors);
    }
    case Kind::kJ1939Statistics: {
      const auto s = QubTextLines::ReadJ1939Statistics(line);
      if (!s) return "unreadable J1939 statistics";
      return "J1939 received " + std::to_string(s->received) + " missed " + std::to_string(s->missed) + " overflows " +
             std::to_string(s->usbOverflows);
    }
    case Kind::kRegisterReport: {
      const auto r = QubTextLines::ReadRegisterReport(line);
      if (!r) return "unreadable register report";
      return "register " + std::to_string(r->reg) + " = " + std::to_string(r->value);
    }
    case Kind::kVersion:
      return "version [" + std::string(QubTextLines::ReadVersion(line)) + "]";
    case Kind::kHello:
      return "hello [" + std::string(QubTextLines::ReadHello(line)) + "]";
    case Kind::kOther:
      return "other";
  }
  return "?";
}

TEST(QubTextLines, EachLineReadsIntoItsRecordOrNothing) {
  const std::string longestMessage = BoxLines::J1708Raw(std::vector<uint8_t>(51, 0x01));
  const std::string tooLongMessage = BoxLines::J1708Raw(std::vector<uint8_t>(52, 0x01));
  std::string longestRead = "message of 51:";
  for (int i = 0; i < 51; ++i) longestRead += " 01";
  const struct {
    std::string line, read;
  } cases[] = {
      // J1939 frames: eight data pairs at most; the bytes a line leaves out are 0xFF.
      {"R0000F0040011223344556677", "frame from 0 PGN 61444: 00 11 22 33 44 55 66 77"},
      {"R0000F004", "frame from 0 PGN 61444: FF FF FF FF FF FF FF FF"},
      {"R1600FECA2A", "frame from 22 PGN 65226: 2A FF FF FF FF FF FF FF"},
      {"RFF123456ABCDEF", "frame from 255 PGN 1193046: AB CD EF FF FF FF FF FF"},
      {"R0000F00", "unreadable frame"},                   // shorter than source and PGN
      {"R0000F0040", "unreadable frame"},                 // half a pair
      {"R0000F00400112233445566778", "overlong frame"},   // 26 characters
      {"R0000F004001122334455667788", "overlong frame"},  // nine pairs
      {"Rxx" + std::string(30, 'z'), "overlong frame"},   // counted whatever it holds
      {"R0000f004", "unreadable frame"},                  // lower case
      {"R0000F00G", "unreadable frame"},                  // bad digit in the PGN
      {"R0000F00400112233445566 7", "unreadable frame"},  // bad digit in the last pair
      {"R00\xC3\xA9"
       "F004",
       "unreadable frame"},  // bytes above 0x7F
      // J1708 messages: MID, data bytes, checksum as whole pairs.
      {"J80542C", "message of 3: 80 54 2C"},
      {"J80", "message of 1: 80"},
      {"J", "unreadable message"},
      {"J8", "unreadable message"},
      {"J805", "unreadable message"},
      {"J80542c", "unreadable message"},
      {"J80g42C", "unreadable message"},
      {longestMessage, longestRead},
      {tooLongMessage, "unreadable message"},
      // J1708 statistics: fixed columns, most significant byte first; other columns unread.
      {"JS GAP 3C 1234 0056 0789 000A", "J1708 gap 60 read 4660 discarded 86 good 1929 errors 10"},
      {"JSxxxxx3Cx1234x0056x0789x000Axxxx", "J1708 gap 60 read 4660 discarded 86 good 1929 errors 10"},
      {"JS", "unreadable J1708 statistics"},
      {"JS GAP 3C 1234 0056 0789 000", "unreadable J1708 statistics"},
      {"JS GAP 3c 1234 0056 0789 000A", "unreadable J1708 statistics"},
      {"JS GAP 0X 0001 0002 0003 0004", "unreadable J1708 statistics"},
      // J1939 statistics: least significant byte first.
      {"I1000020000FF", "J1939 received 16 missed 2 overflows 65280"},
      {"I1000020000FF99", "J1939 received 16 missed 2 overflows 65280"},
      {"I", "unreadable J1939 statistics"},
      {"I1000020000F", "unreadable J1939 statistics"},
      {"I1000020000Ff", "unreadable J1939 statistics"},
      // Register reports: any register number; the mirror decides what it keeps.
      {"!R       F    000601", "register 6 = 1"},
      {"!R       F    FFFF7F", "register 65535 = 127"},
      {"!RxxxxxxxFxxxx07FF10yyyy", "register 2047 = 16"},
      {"!", "unreadable register report"},
      {"!R       F    0006", "unreadable register report"},
      {"!R       F    00060", "unreadable register report"},
      {"!R       F    00X601", "unreadable register report"},
      {"!R       F    0006a1", "unreadable register report"},
      {"!X       F    000601", "unreadable register report"},
      {"!R       G    000601", "unreadable register report"},
      // Version and hello: texts, not digits.
      {"VQX201 2.10", "version [VQX201 2.10]"},
      {std::string("VQX201\x01 3.0", 11), "version [VQX201]"},
      {"V", "version [V]"},
      {"HHello from QX250 \xE9", "hello [HHello from QX250 \xE9]"},
      {std::string("H\x01x", 3), std::string("hello [H\x01x]", 11)},
      // Any other first character.
      {"", "other"},
      {"X0000F004", "other"},
      {"j80542C", "other"},
      {"r0000F004", "other"},
      {"\x80"
       "0000F004",
       "other"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.line), c.read) << "[" << c.line << "]";
}

TEST(QubTextLines, HexDigitsAreUpperCaseAndStayInsideTheLine) {
  constexpr size_t kFar = std::numeric_limits<size_t>::max();
  using Read = std::optional<unsigned>;
  const struct {
    std::string_view line;
    size_t column;
    Read byte, bigEndian, littleEndian;
  } cases[] = {
      {"09AF", 0, 0x09, 0x09AF, 0xAF09}, {"x09AF", 1, 0x09, 0x09AF, 0xAF09},
      {"0000", 0, 0x00, 0x0000, 0x0000}, {"FFFF", 0, 0xFF, 0xFFFF, 0xFFFF},
      {"09af", 0, 0x09, {}, {}},         {"a9AF", 0, {}, {}, {}},
      {"0G00", 0, {}, {}, {}},           {"09A", 0, 0x09, {}, {}},  // a whole byte, half a word
      {"09AF", 3, {}, {}, {}},           {"09AF", 4, {}, {}, {}},
      {"09AF", kFar, {}, {}, {}},        {"09AF", kFar - 1, {}, {}, {}},
  };
  for (const auto& c : cases) {
    uint8_t byte = 0;
    uint16_t big = 0, little = 0;
    const Read byteRead = QubTextLines::HexByte(c.line, c.column, byte) ? Read(byte) : Read();
    const Read bigRead = QubTextLines::HexWordBigEndian(c.line, c.column, big) ? Read(big) : Read();
    const Read littleRead = QubTextLines::HexWordLittleEndian(c.line, c.column, little) ? Read(little) : Read();
    EXPECT_EQ(byteRead, c.byte) << c.line << " at " << c.column;
    EXPECT_EQ(bigRead, c.bigEndian) << c.line << " at " << c.column;
    EXPECT_EQ(littleRead, c.littleEndian) << c.line << " at " << c.column;
  }
}

}  // namespace
