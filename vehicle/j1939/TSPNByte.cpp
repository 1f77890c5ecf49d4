/*
 * Decodes one byte of a frame at a fixed offset into English and metric values, by linear scale
 * and offset, or with a nonzero numerator as that numerator over the scaled English value for both
 * units. Parse classifies the byte and Accept stores and publishes a value, withdraws on error,
 * and ignores the rest.
 */
#include "vehicle/j1939/TSPNByte.h"

#include <cmath>

TSPNByte::TSPNByte(uint8_t start, float englishScale, float englishOffset, float metricScale, float metricOffset)
    : m_byStart(start),
      m_fEnglishScale(englishScale),
      m_fEnglishOffset(englishOffset),
      m_fMetricScale(metricScale),
      m_fMetricOffset(metricOffset) {}

// 0-250 are data and 254 an error; 251-253 and 255 count as not available.
FieldState TSPNByte::ClassifyByte(uint32_t v) {
  if (v <= 250) return FieldState::Value;
  if (v == 254) return FieldState::Error;
  return FieldState::NotAvailable;
}

void TSPNByte::Accept(FieldState state, uint32_t raw) {
  switch (state) {
    case FieldState::Value:
      SetRaw(raw);
      Update();
      break;
    case FieldState::Error:
      Withdraw();
      break;
    // Not available changes nothing: the stored value and its age stay.
    case FieldState::NotAvailable:
      break;
  }
}

void TSPNByte::Parse(const uint8_t* data) {
  const uint32_t v = data[m_byStart];
  Accept(ClassifyByte(v), v);
}

void TSPNByte::Update() {
  const float x = static_cast<float>(GetRaw());
  // A zero numerator selects the plain linear scaling of each unit.
  if (m_fNumerator == 0.0f) {
    Publish(m_fEnglishScale * x + m_fEnglishOffset, m_fMetricScale * x + m_fMetricOffset);
    return;
  }
  // A quotient with a zero divisor has no value (litres per 100 km at 0 mpg); what was there stays
  // stored.
  const float divisor = m_fEnglishScale * x + m_fEnglishOffset;
  const float value = divisor != 0.0f ? m_fNumerator / divisor : 0.0f;
  if (divisor == 0.0f || !std::isfinite(value)) {
    Withdraw();
    return;
  }
  Publish(value, value);
}
