#include "gauges/ScanGaugeCycle.h"

#include <cmath>

bool ScanGaugeCycle::Tick(const std::vector<uint16_t>& pids, int nScanSpeed, uint16_t& wPid) {
  // The count stops at nScanSpeed, so with a scan speed of 0 or less every tick switches.
  if (m_nTicks < nScanSpeed) ++m_nTicks;
  if (m_nTicks < nScanSpeed) return false;
  m_nTicks = 0;
  if (pids.empty()) return false;
  ++m_nIndex;
  // An index past a shortened list, or a negative one, restarts at entry 0.
  if (m_nIndex < 0 || static_cast<size_t>(m_nIndex) >= pids.size()) m_nIndex = 0;
  wPid = pids[static_cast<size_t>(m_nIndex)];
  return true;
}
