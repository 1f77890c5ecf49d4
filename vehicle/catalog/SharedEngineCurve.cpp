/*
 * Guards the single global curve with a mutex; Set bumps the version after copying the curve in.
 */
#include "vehicle/catalog/SharedEngineCurve.h"

SharedEngineCurve g_engineCurve;

void SharedEngineCurve::Set(const EngineCurve& curve) {
  std::lock_guard lock(m_mutex);
  m_curve = curve;
  m_version.fetch_add(1, std::memory_order_release);
}

EngineCurve SharedEngineCurve::Get() const {
  std::lock_guard lock(m_mutex);
  return m_curve;
}
