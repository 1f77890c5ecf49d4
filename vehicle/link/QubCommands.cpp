/*
 * Builds each command string for the box from a letter, fixed-width upper-case hexadecimal fields
 * written by AppendHex, and the ending that command takes.
 */
#include "vehicle/link/QubCommands.h"

namespace {

// Writes the low digits nibbles, most significant first; higher bits are dropped. For example,
// value 0x1A3 with 2 digits gives "A3", and register 1 with 4 digits gives "0001".
void AppendHex(std::string& text, uint32_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
}

constexpr const char* kLfCr = "\n\r";
constexpr const char* kCrLf = "\r\n";

}  // namespace

std::string QubCommands::WifiHello() { return std::string("V") + kCrLf; }

std::string QubCommands::UsbKeepAlive() { return "V"; }

std::string QubCommands::WifiKeepAlive() { return "V\r"; }

std::string QubCommands::J1708Message(const uint8_t* bytes, size_t count) {
  std::string text = "S";
  // Each byte gives two digits, so count bytes make 2*count characters. A count of zero gives
  // "S\r\n".
  for (size_t i = 0; i < count; ++i) AppendHex(text, bytes[i], 2);
  return text + kCrLf;
}

std::string QubCommands::J1939Request(uint32_t pgn) {
  std::string text = "T";
  AppendHex(text, 0xF9, 2);        // our source address
  AppendHex(text, 0x00EA00, 6);    // PGN 59904, the request
  // Only the low 24 bits of pgn are sent. For 65257, which is 0xFEE9, the three bytes are
  // "E9FE00".
  AppendHex(text, pgn & 0xFF, 2);  // the requested PGN, least significant byte first
  AppendHex(text, (pgn >> 8) & 0xFF, 2);
  AppendHex(text, (pgn >> 16) & 0xFF, 2);
  // The three PGN bytes plus these five fill eight data bytes.
  for (int i = 0; i < 5; ++i) AppendHex(text, 0xFF, 2);
  return text + kLfCr;
}

std::string QubCommands::FuelRequest() { return J1939Request(65257); }

std::string QubCommands::OdometerRequest() { return J1939Request(65248); }

std::string QubCommands::BoxQuery() { return "?"; }

std::string QubCommands::BoxQueryZ() { return "Z"; }

std::string QubCommands::ReadRegister(uint16_t reg) {
  std::string text = "R";
  AppendHex(text, reg, 4);
  return text + kLfCr;
}

std::string QubCommands::WriteRegister(uint16_t reg, uint8_t value) {
  std::string text = "M";
  AppendHex(text, reg, 4);
  // For example, WriteRegister(6, 0x0A) gives "M00060A\n\r".
  AppendHex(text, value, 2);
  return text + kLfCr;
}

std::string QubCommands::SetBitGap(uint8_t gap) {
  std::string text = "G";
  AppendHex(text, gap, 2);
  return text + kLfCr;
}

std::string QubCommands::ZeroFuelmeter() { return "O"; }

std::string QubCommands::HelloTest() { return "?VV"; }
