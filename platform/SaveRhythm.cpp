/*
 * Time-based save throttling, held between ticks by two fields.
 */
#include "platform/SaveRhythm.h"

bool SaveRhythm::Due(bool changed, Clock::time_point now) {
  m_bHeldBack = m_bHeldBack || changed;
  if (!m_bHeldBack) return false;
  // Saved at 0 s, a change at 0.4 s waits until the first tick at 1 s or later.
  if (m_lastSave && now - *m_lastSave < kInterval) return false;
  m_lastSave = now;
  m_bHeldBack = false;
  return true;
}

bool SaveRhythm::TakeHeldBack() {
  const bool held = m_bHeldBack;
  m_bHeldBack = false;
  return held;
}
