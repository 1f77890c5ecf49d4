#pragma once
// The scan gauge's walk through its parameter list, one 500 ms tick at a time: after Scan-Speed
// ticks it switches to the next entry of the list, back to the first after the last. The index
// is advanced before it is used, so a gauge shows its own PID (a new gauge's 84, a loaded one's
// saved PID) until the first switch, which goes to the second entry. A list shortened meanwhile
// starts again at its first entry at the next switch.

#include <cstdint>
#include <vector>

class ScanGaugeCycle {
public:
  // One tick. True when the gauge switches now: wPid is then the entry to show. False between
  // switches (wPid unchanged), and on every tick while the list is empty.
  bool Tick(const std::vector<uint16_t>& pids, int nScanSpeed, uint16_t& wPid);

  int m_nIndex = 0;  // the entry shown since the last switch
  int m_nTicks = 0;  // ticks since the last switch
};
