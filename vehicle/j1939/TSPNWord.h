#pragma once
// A decoder of a 16-bit field (least significant byte first). J1939 ranges: up to 0xFAFF valid,
// 0xFB00-0xFDFF indicators (no value), 0xFE00-0xFEFF error (taken as 0), 0xFF00-0xFFFF not available.

#include "vehicle/j1939/TSPNByte.h"

class TSPNWord : public TSPNByte {
public:
  using TSPNByte::TSPNByte;

  void Parse(const uint8_t* data) override;

  static FieldState ClassifyWord(uint32_t v);
};
