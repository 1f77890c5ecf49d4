// Arbitrary lines through every reader of the box's text lines alone, with no data source. Each
// reader either refuses a line or returns a record that, written back as the box writes it, gives
// exactly the columns it was read from.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vehicle/link/QubTextLines.h"

namespace {

// Writes exactly `digits` upper-case digits, keeping the low ones: Hex(0x1AB, 2) gives "AB".
std::string Hex(unsigned value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// Four digits, least significant byte first.
std::string HexLittleEndian(uint16_t value) { return Hex(value & 0xFFu, 2) + Hex(value >> 8, 2); }

// abort() makes the fuzzer report the input.
void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  (void)QubTextLines::KindOf(line);

  const auto frame = QubTextLines::ReadJ1939Frame(line);
  // An overlong frame line must be refused.
  if (QubTextLines::IsOverlongJ1939Frame(line)) Check(!frame);
  if (frame) {
    // The number of data bytes the line spells out. Bytes past that count must read 0xFF.
    const size_t count = (line.size() - QubTextLines::kJ1939FirstDataColumn) / 2;
    std::string written = Hex(frame->source, 2) + Hex(frame->pgn, 6);
    for (size_t i = 0; i < frame->data.size(); ++i) {
      if (i < count)
        written += Hex(frame->data[i], 2);
      else
        Check(frame->data[i] == 0xFF);
    }
    // Column 0 is not compared. The PGN must fit six digits, since Hex would silently drop a
    // higher digit.
    Check(frame->pgn <= 0xFFFFFF && written == line.substr(1));
  }

  if (const auto message = QubTextLines::ReadJ1708Message(line)) {
    Check(message->count >= 1 && message->count <= QubTextLines::kMaxJ1708MessageBytes);
    std::string written;
    for (size_t i = 0; i < message->count; ++i) written += Hex(message->bytes[i], 2);
    Check(written == line.substr(1));
  }

  if (const auto s = QubTextLines::ReadJ1708Statistics(line)) {
    // Each field at columns 7, 10, 15, 20 and 25 must print back exactly as it was read.
    Check(line.substr(7, 2) == Hex(s->bitGap, 2) && line.substr(10, 4) == Hex(s->bytesRead, 4) &&
          line.substr(15, 4) == Hex(s->bytesDiscarded, 4) && line.substr(20, 4) == Hex(s->goodPackets, 4) &&
          line.substr(25, 4) == Hex(s->errors, 4));
  }

  if (const auto s = QubTextLines::ReadJ1939Statistics(line)) {
    // Little-endian: 0x1234 prints as "3412".
    Check(line.substr(1, 4) == HexLittleEndian(s->received) && line.substr(5, 4) == HexLittleEndian(s->missed) &&
          line.substr(9, 4) == HexLittleEndian(s->usbOverflows));
  }

  if (const auto r = QubTextLines::ReadRegisterReport(line)) {
    Check(line[1] == 'R' && line[9] == 'F' && line.substr(14, 4) == Hex(r->reg, 4) &&
          line.substr(18, 2) == Hex(r->value, 2));
  }

  // The version must be the line's own prefix, made only of characters from 0x20 up. It must end
  // at a control character or at the line's end.
  const std::string_view version = QubTextLines::ReadVersion(line);
  Check(line.substr(0, version.size()) == version);
  for (const char c : version) Check(static_cast<unsigned char>(c) >= 0x20);
  Check(version.size() == line.size() || static_cast<unsigned char>(line[version.size()]) < 0x20);
  Check(QubTextLines::ReadHello(line) == line);
  return 0;
}
