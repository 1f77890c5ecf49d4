#pragma once
// A text message: a rule on one parameter that, while it holds, puts a coloured line of text on
// every message panel. Besides over and under it tests a value for equality or tests its bits,
// which suits status words. The messages are evaluated once a second (MessageList).
// User-interface thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ColorRef.h"

class VParameter;

class VMessage {
public:
  enum Relation : uint8_t { kOver = 0, kUnder = 1, kEqual = 2, kBitMatch = 3, kBitZero = 4 };

  // A new message: "Cruise Active" in green while the cruise state (85) matches the bits 129.
  VMessage();
  virtual ~VMessage() = default;

  // One evaluation: the result on the parameter's current value (false without a definition, and
  // while the value is not there: the value store has none); a change of it sets m_bChanged and
  // counts in the list's change counter.
  virtual void Evaluate();

  // Whether the rule holds for the value x.
  bool Holds(float x) const;
  // x truncated toward zero to an integer, its low 16 bits (two's complement for a negative
  // number, whatever its size); none for inf or NaN.
  static std::optional<uint16_t> Low16Bits(float x);

  uint16_t m_wPid = 85;
  // Its definition as the last evaluation found it; none when the catalogue has none. Written
  // only: a catalogue reload deletes what it points at, so readers look the PID up.
  VParameter* m_pParameter = nullptr;
  uint8_t m_byRelation = kBitMatch;
  float m_fValue = 129.0f;  // the trigger value, or the bit mask
  std::string m_strText = "Cruise Active";
  ColorRef m_crColor = ColorRef::FromRgb(0, 191, 0);
  bool m_bActive = false;   // the rule held at the last evaluation
  bool m_bChanged = false;  // m_bActive changed since AnyMessageChanged last asked
};
