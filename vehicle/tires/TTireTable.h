#pragma once
// The live table of the tire-monitor sensors, filled from the tire monitors' J1708 messages.

#include <atomic>
#include <cstdint>

class TTireTable {
public:
  TTireTable();
  virtual ~TTireTable();

  // One tire-monitor message: its length (message length + 5) and its bytes from the MID on.
  virtual void ProcessPacket(int length, const uint8_t* bytes);

  // MID of the monitor that sent the last tire message; the data source sets it before each message.
  std::atomic<uint8_t> m_byMonitorMid{166};
  // Tire messages seen (the tire status dialog watches it change).
  std::atomic<int> m_nPacketCount{0};
};

extern TTireTable* g_pTireTable;
