#pragma once
// A decoder of a 32-bit field (least significant byte first). J1939 ranges, by the top byte: up
// to 0xFAFFFFFF valid, 0xFB-0xFD indicators (nothing changes), 0xFE error (no value), 0xFF not
// available (nothing changes).

#include "vehicle/j1939/TSPNByte.h"

class TSPNUint : public TSPNByte {
public:
  using TSPNByte::TSPNByte;

  void Parse(const uint8_t* data) override;

  static FieldState ClassifyUint(uint32_t v);
  static uint32_t ReadUint(const uint8_t* data, unsigned start);
};
