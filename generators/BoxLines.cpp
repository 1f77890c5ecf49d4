/*
 * Builds the boxes' text lines from values. Every byte goes through Hex as two upper-case digits;
 * a J1708 line is 'J' plus the hex of bytes SerialBoxStream frames, and a J1939 line is 'R' plus
 * source, PGN and data. The tire functions return bytes instead, for J1708Message to wrap.
 */
#include "generators/BoxLines.h"

#include "generators/SerialBoxStream.h"

namespace {

std::string HexWord(uint16_t value) {
  // High byte first: 0x1234 gives "1234".
  return BoxLines::Hex({static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

}  // namespace

std::string BoxLines::Hex(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

std::string BoxLines::J1939Frame(uint8_t source, uint32_t pgn, const std::vector<uint8_t>& data) {
  // Source, then the PGN's three low bytes, most significant first: source 0 with PGN 61444
  // (0x00F004) gives "R0000F004".
  return "R" +
         Hex({source, static_cast<uint8_t>(pgn >> 16), static_cast<uint8_t>(pgn >> 8), static_cast<uint8_t>(pgn)}) +
         Hex(data);
}

std::string BoxLines::J1708Message(const std::vector<uint8_t>& midAndData) {
  return J1708Raw(SerialBoxStream::Message(midAndData));
}

std::string BoxLines::J1708Raw(const std::vector<uint8_t>& bytes) { return "J" + Hex(bytes); }

std::string BoxLines::J1708Statistics(uint8_t bitGap, uint16_t bytesRead, uint16_t bytesDiscarded, uint16_t good,
                                      uint16_t errors) {
  // Columns 7, 10, 15, 20 and 25 carry the values; the box fills the columns between.
  return "JS GAP " + Hex({bitGap}) + " " + HexWord(bytesRead) + " " + HexWord(bytesDiscarded) + " " + HexWord(good) +
         " " + HexWord(errors);
}

std::string BoxLines::J1939Statistics(uint16_t received, uint16_t missed, uint16_t usbOverflows) {
  // Three counts, each low byte first: received 0x0102 with missed and overflows 0 gives
  // "I020100000000".
  std::string line = "I";
  for (const uint16_t v : {received, missed, usbOverflows})
    line += Hex({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});  // least significant byte first
  return line;
}

std::string BoxLines::BoxStatus(uint32_t good, uint32_t errors, uint8_t engineFailure) {
  return J1708Raw(SerialBoxStream::BoxStatus(good, errors, engineFailure));
}

std::string BoxLines::EngineSpeedLine(unsigned rpm) {
  // Eight raw steps per rpm, low byte first in data bytes 3 and 4: 1500 rpm gives 12000 = 0x2EE0,
  // written E0 then 2E; above 8191 rpm the value no longer fits in the two bytes and only its low
  // 16 bits are kept.
  const unsigned raw = rpm * 8;
  return J1939Frame(0, 61444, {0xF0, 0x7D, 150, uint8_t(raw), uint8_t(raw >> 8), 0, 0xFF, 0xFF}) + "\r\n";
}

std::string BoxLines::Version(const std::string& text) { return "V" + text; }

std::string BoxLines::Hello(const std::string& text) { return "H" + text; }

std::string BoxLines::RegisterReport(uint16_t reg, uint8_t value) {
  // Column 1 'R', column 9 'F', the register at 14, its value at 18.
  return "!R" + std::string(7, ' ') + "F" + std::string(4, ' ') + HexWord(reg) + Hex({value});
}

std::vector<uint8_t> BoxLines::TireSlotBytes(uint8_t mid, uint8_t pid, const std::vector<uint8_t>& perSlot) {
  std::vector<uint8_t> bytes;
  bytes.reserve(3 + perSlot.size());
  // The count byte is the number of slots taken modulo 256.
  for (const uint8_t b : {mid, pid, static_cast<uint8_t>(perSlot.size())}) bytes.push_back(b);
  for (const uint8_t b : perSlot) bytes.push_back(b);
  return bytes;
}

std::vector<uint8_t> BoxLines::TireStatusPairs(uint8_t mid, const std::vector<TireStatusPair>& pairs) {
  // Two bytes counted per pair: three pairs give a count of 6.
  std::vector<uint8_t> bytes = {mid, 194, static_cast<uint8_t>(2 * pairs.size())};
  for (const TireStatusPair& pair : pairs) {
    bytes.push_back(pair.code);
    bytes.push_back(pair.flags);
  }
  return bytes;
}

std::vector<uint8_t> BoxLines::TireSensorReport(uint8_t mid, const TireReport& r) {
  // Byte 2 counts the bytes after it; bytes 9 and 10 carry nothing the program reads.
  return {mid,        254,  12,   1,       r.slot,     r.id[0],   r.id[1], r.id[2],
          r.pressure, 0xFF, 0xFF, r.state, r.position, r.percent, r.count};
}
