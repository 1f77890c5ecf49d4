/*
 * Reads four bytes least significant first, classifies the value by its top byte under the
 * one-byte rules and hands both to Accept.
 */
#include "vehicle/j1939/TSPNUint.h"

// 0xFE123456 >> 24 is 0xFE, so it reads as an error.
FieldState TSPNUint::ClassifyUint(uint32_t v) { return ClassifyByte(v >> 24); }

uint32_t TSPNUint::ReadUint(const uint8_t* data, unsigned start) {
  return static_cast<uint32_t>(data[start]) | static_cast<uint32_t>(data[start + 1]) << 8 |
         static_cast<uint32_t>(data[start + 2]) << 16 | static_cast<uint32_t>(data[start + 3]) << 24;
}

void TSPNUint::Parse(const uint8_t* data) {
  const uint32_t v = ReadUint(data, m_byStart);
  Accept(ClassifyUint(v), v);
}
