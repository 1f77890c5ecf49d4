/*
 * One mutex guards the three flags. Pause and WaitEntered both wait on the same condition
 * variable, which Pause and Open both notify.
 */
#include "tests/support/PauseGate.h"

void PauseGate::Pause() {
  std::unique_lock lock(m_mutex);
  m_bEntered = true;
  m_wake.notify_all();
  // Open is permanent: once the gate is open, every later Pause returns at once.
  if (!m_wake.wait_for(lock, m_limit, [this] { return m_bOpen; })) m_bTimedOut = true;
}

void PauseGate::Open() {
  {
    std::lock_guard lock(m_mutex);
    m_bOpen = true;
  }
  m_wake.notify_all();
}

bool PauseGate::Entered() const {
  std::lock_guard lock(m_mutex);
  return m_bEntered;
}

bool PauseGate::TimedOut() const {
  std::lock_guard lock(m_mutex);
  return m_bTimedOut;
}

bool PauseGate::WaitEntered(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_mutex);
  return m_wake.wait_for(lock, timeout, [this] { return m_bEntered; });
}
