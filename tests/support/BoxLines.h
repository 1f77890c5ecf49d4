#pragma once
// The lines the USB and Wi-Fi boxes send, as test input: each function returns one line without
// its ending (BoxSimulator::SendLine adds CR LF), but for EngineSpeedLine. Hexadecimal digits are upper case.

#include <cstdint>
#include <string>
#include <vector>

class BoxLines {
public:
  // "R": a J1939 frame from a source address, PGN (three bytes, most significant first) and up to
  // eight data bytes (more are written as given, to make over-long lines).
  static std::string J1939Frame(uint8_t source, uint32_t pgn, const std::vector<uint8_t>& data);
  // "J": a J1708 message (MID and data bytes) followed by the checksum that makes its byte sum 0.
  static std::string J1708Message(const std::vector<uint8_t>& midAndData);
  // "J": the bytes exactly as given (to write a wrong checksum).
  static std::string J1708Raw(const std::vector<uint8_t>& bytes);
  // "JS": the box's J1708 statistics.
  static std::string J1708Statistics(uint8_t bitGap, uint16_t bytesRead, uint16_t bytesDiscarded, uint16_t good,
                                     uint16_t errors);
  // "I": the box's J1939 statistics.
  static std::string J1939Statistics(uint16_t received, uint16_t missed, uint16_t usbOverflows);
  // The box's own status message (MID 0xC4) as a J1708 message line with its checksum.
  static std::string BoxStatus(uint32_t good, uint32_t errors, uint8_t engineFailure);
  // "V" + text, "H" + text.
  static std::string Version(const std::string& text);
  static std::string Hello(const std::string& text);
  // "!R...F....": a register report.
  static std::string RegisterReport(uint16_t reg, uint8_t value);

  // A whole line with its ending, as a recorded drive holds it: the engine's speed (PGN 61444
  // from the engine, source address 0) in a J1939 frame.
  static std::string EngineSpeedLine(unsigned rpm);

  // Two upper-case hexadecimal digits per byte.
  static std::string Hex(const std::vector<uint8_t>& bytes);
};
