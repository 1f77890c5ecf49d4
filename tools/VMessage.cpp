/*
 * Evaluates a message rule by looking its parameter up anew, reading the current value and testing
 * it against the trigger value with the chosen relation. Only a change of the result is recorded:
 * m_bChanged is set and the message list is notified.
 */
#include "tools/VMessage.h"

#include <cmath>
#include <optional>

#include "tools/MessageList.h"
#include "vehicle/catalog/VParameterList.h"

VMessage::VMessage() : m_pParameter(FindParameter(85)) {}

// Reduced in double so any float fits: -1.0 gives 65535, and 70000.0 gives 4464.
std::optional<uint16_t> VMessage::Low16Bits(float x) {
  if (!std::isfinite(x)) return std::nullopt;
  double low = std::fmod(std::trunc(static_cast<double>(x)), 65536.0);
  if (low < 0) low += 65536.0;
  return static_cast<uint16_t>(low);
}

bool VMessage::Holds(float x) const {
  switch (m_byRelation) {
    case kOver:
      return x > m_fValue;
    case kUnder:
      return x < m_fValue;
    case kEqual:
      return std::fabs(static_cast<double>(x - m_fValue)) < 0.05;
    case kBitMatch:
    case kBitZero: {
      const auto a = Low16Bits(x);
      const auto b = Low16Bits(m_fValue);
      if (!a || !b) return false;
      const uint16_t both = *a & *b;
      // With mask 129, kBitMatch holds for 129 or 131 (both bits set) but not for 128; kBitZero
      // holds only when neither bit is set.
      return m_byRelation == kBitMatch ? both == *b : both == 0;
    }
    default:
      return false;
  }
}

void VMessage::Evaluate() {
  // Looked up at every evaluation, since a catalogue reload may delete the previous definition.
  m_pParameter = FindParameter(m_wPid);
  const std::optional<float> value = m_pParameter ? m_pParameter->ReadValue() : std::nullopt;
  const bool bResult = value && Holds(*value);
  if (bResult == m_bActive) return;
  m_bActive = bResult;
  m_bChanged = true;
  NoteMessageStateChanged();
}
