#pragma once
// The lines the USB and Wi-Fi boxes send, built from their values: the demonstration drive is
// written with them, and the tests feed them to the program. Each function returns one line
// without its ending (BoxSimulator::SendLine adds CR LF), but for EngineSpeedLine. Hexadecimal
// digits are upper case.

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

  // --- Tire monitors (MIDs 166 to 169) ---
  // The bytes of a tire monitor's messages, MID first and without the checksum: J1708Message
  // makes a line of them, SerialBoxStream::Message a serial message.
  //
  // PID 210 (temperatures, 2.5 each), 211 (pressures, 0.6 psi each; 254 and 255: none) or 212
  // (second pressures): a count byte, then one byte per slot from slot 0.
  static std::vector<uint8_t> TireSlotBytes(uint8_t mid, uint8_t pid, const std::vector<uint8_t>& perSlot);
  // PID 194: a count byte (two per pair), then the pairs (code, flags). A code of slot + 18 with
  // flags 0 reports CAUTION, 1 ALARM and 2 no report; flags with bit 6 set are passed over.
  struct TireStatusPair {
    uint8_t code = 18;
    uint8_t flags = 0;
  };
  static std::vector<uint8_t> TireStatusPairs(uint8_t mid, const std::vector<TireStatusPair>& pairs);
  // PID 254, sub-code 1: the report of one sensor (a position of 255: not assigned).
  struct TireReport {
    uint8_t slot = 0;
    uint8_t id[3] = {0, 0, 0};
    uint8_t pressure = 255;  // x 0.6 psi; 254 and 255: none
    uint8_t state = 1;       // 1: OK
    uint8_t position = 255;
    uint8_t percent = 255;  // 255: 0
    uint8_t count = 255;    // 255: 0
  };
  static std::vector<uint8_t> TireSensorReport(uint8_t mid, const TireReport& report);

  // A whole line with its ending, as a recorded drive holds it: the engine's speed (PGN 61444
  // from the engine, source address 0) in a J1939 frame.
  static std::string EngineSpeedLine(unsigned rpm);

  // Two upper-case hexadecimal digits per byte.
  static std::string Hex(const std::vector<uint8_t>& bytes);
};
