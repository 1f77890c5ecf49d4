#pragma once
// A decoder of a 16-bit field (least significant byte first). J1939 ranges: up to 0xFAFF valid,
// 0xFB00-0xFDFF indicators (nothing changes), 0xFE00-0xFEFF error (no value), 0xFF00-0xFFFF not
// available (nothing changes).

#include "vehicle/j1939/TSPNByte.h"

class TSPNWord : public TSPNByte {
public:
  using TSPNByte::TSPNByte;

  void Parse(const uint8_t* data) override;

  static FieldState ClassifyWord(uint32_t v);
};
