#pragma once
// Every text the program sends to the USB and Wi-Fi boxes, each built by one function, with its
// ending. Hexadecimal digits are upper case. Register, bit-gap and J1939-request commands end in
// LF CR; J1708 messages and the Wi-Fi hello in CR LF; one-character commands have no ending.

#include <cstddef>
#include <cstdint>
#include <string>

class QubCommands {
public:
  // "V\r\n": sent on the socket once a Wi-Fi connection stands.
  static std::string WifiHello();
  // "V": the USB link's keep-alive.
  static std::string UsbKeepAlive();
  // "V\r": the Wi-Fi link's keep-alive.
  static std::string WifiKeepAlive();
  // "S", the message bytes as hexadecimal pairs, "\r\n": one J1708 message for the bus.
  static std::string J1708Message(const uint8_t* bytes, size_t count);
  // "T" + a J1939 request from source 0xF9 (PGN 59904) for the given PGN, least significant byte
  // first, five bytes of 0xFF, "\n\r".
  static std::string J1939Request(uint32_t pgn);
  // The two periodic requests: fuel consumption (65257) and vehicle distance (65248).
  static std::string FuelRequest();
  static std::string OdometerRequest();
  // "?" and "Z": polls of the box.
  static std::string BoxQuery();
  static std::string BoxQueryZ();
  // "R" + register number (four digits) + "\n\r".
  static std::string ReadRegister(uint16_t reg);
  // "M" + register number (four digits) + value (two digits) + "\n\r".
  static std::string WriteRegister(uint16_t reg, uint8_t value);
  // "G" + bit gap (two digits) + "\n\r".
  static std::string SetBitGap(uint8_t gap);
  // "O": zero the box's fuel meter.
  static std::string ZeroFuelmeter();
  // "?VV": the hello test; the box answers with an 'H' line.
  static std::string HelloTest();

  // Registers the program reads and writes.
  static constexpr uint16_t kFuelmeterRegister = 1;
  static constexpr uint16_t kCanCycleRegister = 6;
};
