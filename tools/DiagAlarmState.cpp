/*
 * Turns each second's fault report into what the panel shows, and counts down the ignore time
 * chosen with OK.
 */
#include "tools/DiagAlarmState.h"

#include <cstddef>

namespace {

// The ignore time each choice sets; "Clear" (0) keeps the time there is.
constexpr std::array<int, DiagAlarmState::kChoices.size()> kIgnoreMs = {0, 300000, 1200000, 3600000,
                                                                        DiagAlarmState::kIgnoreTillRestart};

}  // namespace

DiagAlarmState::Shown DiagAlarmState::Tick(bool bFaultActive, int nFaultCount) {
  // Any ignore, timed or kIgnoreTillRestart (-1, which is nonzero), keeps the alarm hidden.
  m_bAlarmMode = bFaultActive && m_nIgnoreMs == 0;
  const Shown shown{m_bAlarmMode, m_bAlarmMode && nFaultCount >= kShowAllFrom};
  m_bBlinkOn = !m_bBlinkOn;
  // Only positive times run down, so -1 never changes. 1500 goes to 500, then to 0, and never
  // below 0.
  if (m_nIgnoreMs > 0) m_nIgnoreMs = m_nIgnoreMs > kTickMs ? m_nIgnoreMs - kTickMs : 0;
  return shown;
}

bool DiagAlarmState::Acknowledge(int nSelection) {
  // Out-of-range selections, including -1 for none, are refused.
  if (nSelection < 0 || nSelection >= static_cast<int>(kChoices.size())) return false;
  // Selection 0 ("Clear") leaves m_nIgnoreMs as it is; selection 2 sets 1200000, which is 20
  // minutes.
  if (nSelection > 0) m_nIgnoreMs = kIgnoreMs[static_cast<std::size_t>(nSelection)];
  return true;
}
