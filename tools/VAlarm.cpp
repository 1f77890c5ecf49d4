#include "tools/VAlarm.h"

#include <optional>

#include "vehicle/catalog/VParameterList.h"

namespace {

// A repeating alarm's evaluations between two sounds while its condition holds.
uint16_t RepeatPasses(uint8_t byRepetition) {
  switch (byRepetition) {
    case VAlarm::kEvery15Seconds:
      return 15;
    case VAlarm::kEveryMinute:
      return 60;
    default:
      return 0;
  }
}

}  // namespace

VAlarm::VAlarm() : m_pParameter(FindParameter(84)) {}

bool VAlarm::Condition(float x) const {
  // Values below 0.1 (a parameter that reads nothing) never sound an alarm. NaN holds nothing.
  if (!(static_cast<double>(x) >= 0.1)) return false;
  switch (m_byRelation) {
    case kOver:
      return x > m_fValue;
    case kUnder:
      return x < m_fValue;
    default:
      return false;
  }
}

void VAlarm::Evaluate() {
  m_pParameter = FindParameter(m_wPid);
  const std::optional<float> value = m_pParameter ? m_pParameter->ReadValue() : std::nullopt;
  const bool bCondition = value && Condition(*value);
  const bool bKnownRepetition = m_byRepetition <= kRepeatContinuously;
  const uint16_t wRepeat = RepeatPasses(m_byRepetition);

  if (!m_bActive && bCondition) {
    if (wRepeat != 0) m_wCount = 0;
    if (bKnownRepetition) m_bPending = true;
    m_bActive = true;
  } else if (m_bActive && bCondition) {
    if (wRepeat != 0) {
      if (++m_wCount > wRepeat - 1) {
        m_bPending = true;
        m_wCount = 0;
      }
    } else if (m_byRepetition == kRepeatContinuously) {
      m_bPending = true;
    }
  } else if (m_bActive && !bCondition) {
    m_bActive = false;
    // A continuous alarm's unplayed request goes with its condition; the others still sound.
    if (m_byRepetition == kRepeatContinuously) m_bPending = false;
  }
}
