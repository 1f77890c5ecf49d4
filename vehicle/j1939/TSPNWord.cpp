/*
 * Reads two bytes least significant first and classifies by the high byte: 0xFF12 gives 0xFF, not
 * available.
 */
#include "vehicle/j1939/TSPNWord.h"

FieldState TSPNWord::ClassifyWord(uint32_t v) { return ClassifyByte(v >> 8); }

void TSPNWord::Parse(const uint8_t* data) {
  const uint32_t v = static_cast<uint32_t>(data[m_byStart]) | static_cast<uint32_t>(data[m_byStart + 1]) << 8;
  Accept(ClassifyWord(v), v);
}
