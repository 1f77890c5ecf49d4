#pragma once
// A loopback TCP listener that never accepts, its queue filled, so that a further connection to
// Port() never stands: for connection time-outs without leaving the machine.

#include <cstdint>
#include <vector>

class StalledListener {
public:
  StalledListener();
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;
  ~StalledListener();

  uint16_t Port() const { return m_port; }
  // False when this kernel accepted every connection (the caller should skip).
  bool Stalled() const { return m_bStalled; }

  // A loopback port with nothing listening on it.
  static uint16_t ClosedPort();

private:
  int m_fd = -1;
  uint16_t m_port = 0;
  bool m_bStalled = false;
  std::vector<int> m_clients;
};
